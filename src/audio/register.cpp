/*
 * Registers the three audio components with the type registry, each under its own class name.
 */
#include "audio/register.hpp"
#include "platform/core/registry.hpp"
#include "audio/setting_menu.hpp"
#include "audio/sound.hpp"
#include "audio/voice.hpp"

void RegisterAudioGameTypes() {
    auto& r = platform::Registry::Get();
    r.Register<Sound>("Sound");
    r.Register<SettingMenu>("SettingMenu");
    r.Register<Voice>("Voice");
}
