#pragma once
// A pressable control: a release over the same button that took the press is a click.
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"

namespace platform {

template <class T>
class TypeBuilder;
class Graphic;

class Button : public Behaviour {
public:
    Event onClick;
    bool interactable = true;

    // The event system's side of a press: darken while held over the button.
    void SetPressed(bool pressed);
    bool pressed() const { return pressed_; }
    // Runs the click (bound calls by name, then code listeners).
    void Click();

    void OnDisable() override { SetPressed(false); }

    static void Describe(TypeBuilder<Button>& t);

private:
    Graphic* target() const;
    bool pressed_ = false;
};

}  // namespace platform
