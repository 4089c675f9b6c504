#include "example_screen/example_screen.hpp"

#include "common/toggle.hpp"
#include "platform/io/prefs.hpp"
#include "platform/core/log.hpp"

// ---- dispatch (the table stands before its first use) ---------------------------------------

const screen::Row<ExampleScreen> ExampleScreen::kRows[] = {
    {"btnHello", &ExampleScreen::DialogClosed, &ExampleScreen::OnHello},
    {"btnClose", nullptr, &ExampleScreen::OnClose},
    {"btnMusicON", &ExampleScreen::DialogClosed, &ExampleScreen::OnMusic},
    {"btnMusicOFF", &ExampleScreen::DialogClosed, &ExampleScreen::OnMusic},
};

// ---- life cycle ----------------------------------------------------------------------------

void ExampleScreen::Start() {
    dialog->SetActive(false);
    // Show the stored setting; a missing key shows off, as every screen does.
    toggle::Show({toggle::kMusic, musicON, musicOFF, music.get(), true},
                 platform::Prefs::GetInt(toggle::kMusic, 0) == 1);
}

void ExampleScreen::Update() {
    // The release of a press on the same object acts; a release on the dim overlay does not.
    const screen::Release r = screen::PointerRelease();
    if (!r.released) return;
    rez = r.picked;
    if (!r.act) return;
    // Two stacked colliders of one name act twice, as on every screen.
    for (int n = screen::CountNamedOnRay(r.point, rez); n > 0; --n) screen::Dispatch<ExampleScreen>(*this, rez, kRows);
}

// ---- rows ----------------------------------------------------------------------------------

bool ExampleScreen::DialogClosed() { return !dialog->activeSelf(); }

void ExampleScreen::OnHello() {
    dialog->SetActive(true);
    screen::Send(sender.get(), "Example***btnHello");
}

void ExampleScreen::OnClose() { CloseDialog(); }

void ExampleScreen::OnMusic() {
    const toggle::Flip f = toggle::FlipAndShow({toggle::kMusic, musicON, musicOFF, music.get(), true});
    platform::Debug::Log("music " + std::to_string(f.was) + " -> " + std::to_string(f.on ? 1 : 0));
    screen::Send(sender.get(), "Example***btnMusic");
}

void ExampleScreen::CloseDialog() {
    dialog->SetActive(false);
    screen::Send(sender.get(), "Example***btnClose");
}

// ---- registration --------------------------------------------------------------------------

void ExampleScreen::Describe(platform::TypeBuilder<ExampleScreen>& t) {
    t.field("dialog", &ExampleScreen::dialog);
    t.field("musicON", &ExampleScreen::musicON);
    t.field("musicOFF", &ExampleScreen::musicOFF);
    t.field("music", &ExampleScreen::music);
    t.field("sender", &ExampleScreen::sender);
    t.field("rez", &ExampleScreen::rez);
    t.op("CloseDialog", &ExampleScreen::CloseDialog);
}
