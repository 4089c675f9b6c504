#pragma once
// The start-up screen: counts the launch, then opens the main menu. The more-games list loader
// starts on an object of this scene and goes on living after it.
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class Splash : public platform::Behaviour {
public:
    static inline std::string NextLevel;
    int brUlaza = 0;                                      // this start's launch count
    platform::Ref<platform::GameObject> ucitajSaServera;  // the banner list loader's object

    void OnEnable() override;
    void Start() override;
    // Host callback: the device's language, as a localisation resource name ("local_en").
    void Lokalizacija(std::string jezik);

    static void Describe(platform::TypeBuilder<Splash>& t);

private:
    platform::Routine LoadNext();
};
