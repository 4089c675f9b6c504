#pragma once
// A screen to copy when you start a new one: a controller that answers the names its pick
// returns through one table of rows, opens and closes a dialog, flips the music with the shared
// toggle helper and reports each press. It is complete and tested, and no scene of the game
// uses it. To start a screen: copy this file, example_screen.cpp and ExampleScreen.xml into the
// screen's folder of src/, rename, list them in the folder's CMakeLists.txt, and register the
// type in the folder's register.cpp.
#include <string>

#include "common/screen_kit.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class ExampleScreen : public platform::Behaviour {
public:
    // ---- scene references (set in the scene file, "@path") ----
    platform::Ref<platform::GameObject> dialog;             // opened by "btnHello"
    platform::Ref<platform::GameObject> musicON, musicOFF;  // the toggle's two faces
    platform::Ref<platform::GameObject> music;              // plays while the music is on
    platform::Ref<platform::GameObject> sender;             // the analytics sender

    // ---- state that scripts may read ----
    std::string rez;  // the name the last release picked

    void Start() override;
    void Update() override;

    // Bound in the scene file (a control's onClick) and reachable from scripts by name.
    void CloseDialog();

    static void Describe(platform::TypeBuilder<ExampleScreen>& t);

private:
    // The names the screen answers: name, condition (none: always), steps.
    static const screen::Row<ExampleScreen> kRows[];

    // Conditions: plain members, as they may ask the host.
    bool DialogClosed();

    // Steps, one per row.
    void OnHello();
    void OnClose();
    void OnMusic();
};
