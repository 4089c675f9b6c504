#pragma once
// What every screen controller does the same way: the pointer pick, a release that counts only on
// the object that was pressed, the press animation, host calls and their failures, analytics
// labels, the two faces of a toggle, the common part of closing a dialog, and colliders switched
// after a delay. Screens keep their own tables of names; the mechanics live here.
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace platform {
class Camera;
}

namespace screen {

// ---- scene lookups: a missing object or component is the scene's fault and ends the handler ----
platform::Camera& MainCamera();
platform::GameObject& Required(const std::string& path);
template <class T>
T& RequiredComponent(platform::GameObject& o) {
    T* c = o.GetComponent<T>();
    if (!c) throw platform::NullReference(o.Path() + " has no " + platform::ReadableTypeName(typeid(T)));
    return *c;
}

// ---- picking ----
// The dim overlay behind dialogs: a pick that lands on it runs nothing.
inline constexpr const char* kOverlay = "Zatamni";

// The screens' own ray pick: the nearest collider within 30 units of the camera through the screen
// point pushed 4.71 units into the view, or nullptr / "".
platform::GameObject* PickObject(platform::Vector3 screenPoint);
std::string PickName(platform::Vector3 screenPoint);

// The pointer's release this frame, if it ends a press on the same object. The press is picked
// once per press, for every screen at the same moment, so a control that closes its screen on
// release cannot hand that release to the control that lay beneath it, whichever screen's
// handler runs first and whether the press and the release arrive in one frame or in several.
// A press that an interface button took belongs to that button only.
// Call it every frame from the controller's update; it also records the press.
struct Release {
    bool released = false;  // the pointer went up this frame
    std::string picked;     // what lies under it ("" for nothing): the screens' last pick
    bool act = false;       // it ends a press on that same object, and not on the overlay
    platform::Vector3 point;
};
Release PointerRelease();

// Every collider named `name` on the whole ray through the point, nearest first: a release acts
// once for each of them (two stacked colliders of one name act twice).
int CountNamedOnRay(platform::Vector3 screenPoint, const std::string& name);

// ---- dispatch ----
// Every screen turns a picked name into its handler through one table of rows. A row's condition
// may ask the host (a permission), so it is a plain member, not a const one.
template <class Screen>
struct Row {
    const char* name;
    bool (Screen::*allowed)();  // none: always
    void (Screen::*run)();
};
// A numbered family of names ("dugmeElem1".."dugmeElem6"): the row runs with the number.
template <class Screen>
struct Family {
    const char* prefix;
    const char* suffix;
    int count;
    void (Screen::*run)(int n);
};

// Runs the family member or the row named `name` on `s` (families first), if its condition
// holds; true when a row or family has the name, whether or not its condition held.
template <class Screen>
bool Dispatch(Screen& s, const std::string& name, std::span<const Row<Screen>> rows,
              std::span<const Family<Screen>> families = {}) {
    for (const Family<Screen>& f : families)
        for (int n = 1; n <= f.count; ++n)
            if (name == f.prefix + std::to_string(n) + f.suffix) {
                (s.*f.run)(n);
                return true;
            }
    for (const Row<Screen>& row : rows) {
        if (name != row.name) continue;
        if (!row.allowed || (s.*row.allowed)()) (s.*row.run)();
        return true;
    }
    return false;
}

// Calls the operation `op` (no arguments) of `c` by its registered name: the fairy table names
// the players' operations for each fairy. A name the component's type lacks ends the handler, and
// so does what the operation throws, as when the member is called directly.
void CallByName(platform::Component& c, const char* op);

// ---- press animation ----
// Plays a button's press clip at a speed; a button without the clip's animation ends the handler.
void PlayPressClip(platform::GameObject& button, const char* clip, float speed);
inline constexpr const char* kPressClip = "DugmeAnim";
inline constexpr const char* kSmallPressClip = "DugmeAnim2";

// ---- host and analytics ----
// An operation of the host activity; a run without host skips it. A failure reaches the caller.
void CallHost(const std::string& op, const std::vector<std::string>& args = {});
// The same, reporting whether the host took the call instead of throwing.
bool HostTookCall(const std::string& op, const std::vector<std::string>& args = {});
// Whether a host runs the game (false in a run without host, where every call is skipped).
bool HostPresent();
// Whether the host can do op here at all; true without a host (there is nothing to refuse).
bool HostOffers(const std::string& op);
// A permission query; false without host. A failure reaches the caller.
bool QueryHost(const std::string& op);
// Sends an analytics label through the sender object of a screen.
void Send(platform::GameObject* sender, const std::string& label);

// ---- toggles and dialogs ----
// Shows a toggle's face for its state: `on` active and `off` inactive, or the reverse.
void ShowFaces(const platform::Ref<platform::GameObject>& on, const platform::Ref<platform::GameObject>& off,
               bool state);
// The part of closing a dialog that every screen shares: the about dialog gives the banner back
// and asks for an interstitial at `aboutPlace`, then the cancel label is sent.
void DialogClosing(const platform::GameObject& dialog, const char* aboutPlace, platform::GameObject* sender);

// Waits, then switches every box collider under `root` (inactive ones included) on or off.
// `root` is read after the wait, so a scene that has gone by then ends the routine quietly.
platform::Routine SwitchCollidersAfter(double seconds, platform::Ref<platform::GameObject> root, bool enabled);

}  // namespace screen
