#include "platform/input/input.hpp"

#include <array>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::F12) + 1;

struct ContactEvent {
    bool down;
    Vector2 position;
};

struct Contact {
    bool rawDown = false;
    Vector2 rawPosition;
    std::vector<ContactEvent> queue;
    // As the current frame sees it: the state at its end, and whether it went down or up during
    // the frame (both, for a press and its release within the frame).
    bool down = false, pressed = false, released = false;
    Vector2 position, lastPosition, pressPosition;
};

struct Key {
    bool rawDown = false;
    std::vector<bool> queue;
    bool down = false, pressed = false, released = false;
};

struct State {
    std::array<Contact, Input::kMaxFingers> fingers;
    Contact secondary;
    float rawScroll = 0, scroll = 0;
    std::array<Key, kKeyCount> keys;
    std::vector<Touch> touches;
    State() { touches.reserve(2 * Input::kMaxFingers); }
};

State& state() {
    static State s;
    return s;
}

bool validFinger(int id) { return id >= 0 && id < Input::kMaxFingers; }
bool validKey(KeyCode k) { return static_cast<int>(k) >= 0 && static_cast<int>(k) < kKeyCount; }
Key& key(KeyCode k) { return state().keys[static_cast<std::size_t>(k)]; }

bool isDown(const ContactEvent& e) { return e.down; }
bool isDown(bool down) { return down; }

// How many queued changes the frame takes, starting from the state `down`: up to and including
// the first release, so a press and its release within one frame are both seen. A press whose
// release is not queued yet ends the share, so the press is seen where it went down and the moves
// after it wait for the next frame. After a release made directly this frame, nothing.
template <class Event>
std::size_t shareOf(const std::vector<Event>& queue, bool down, bool releasedAlready) {
    if (releasedAlready) return 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (isDown(queue[i]) == down) continue;
        if (down) return i + 1;  // the release
        down = true;             // a press: its release may follow in this frame
        for (std::size_t j = i + 1; j < queue.size(); ++j)
            if (!isDown(queue[j])) return j + 1;
        return i + 1;
    }
    return queue.size();  // only moves
}

// Turns a contact's direct state and its share of the queue into what the frame sees.
void sample(Contact& c) {
    c.lastPosition = c.position;
    c.pressed = c.released = false;
    auto apply = [&c](bool down, Vector2 at) {
        if (down && !c.down) {
            c.pressed = true;
            c.pressPosition = at;
        } else if (!down && c.down) {
            c.released = true;
        }
        c.down = down;
        c.position = at;
    };
    apply(c.rawDown, c.rawPosition);  // set directly since the last frame
    const std::size_t used = shareOf(c.queue, c.rawDown, c.released);
    for (std::size_t i = 0; i < used; ++i) {
        c.rawDown = c.queue[i].down;
        c.rawPosition = c.queue[i].position;
        apply(c.rawDown, c.rawPosition);
    }
    c.queue.erase(c.queue.begin(), c.queue.begin() + static_cast<std::ptrdiff_t>(used));
}

void sample(Key& k) {
    k.pressed = k.released = false;
    auto apply = [&k](bool down) {
        k.pressed = k.pressed || (down && !k.down);
        k.released = k.released || (!down && k.down);
        k.down = down;
    };
    apply(k.rawDown);
    const std::size_t used = shareOf(k.queue, k.rawDown, k.released);
    for (std::size_t i = 0; i < used; ++i) apply(k.rawDown = k.queue[i]);
    k.queue.erase(k.queue.begin(), k.queue.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size()))
        throw std::out_of_range("Input::GetTouch(" + std::to_string(index) + ") with " + std::to_string(t.size()) +
                                " touches");
    return t[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return state().touches; }

namespace {
const Contact* button(int b) {
    if (b == 0) return &state().fingers[0];
    if (b == 1) return &state().secondary;
    return nullptr;
}
}  // namespace

bool Input::GetMouseButtonDown(int b) { return button(b) && button(b)->pressed; }
bool Input::GetMouseButtonUp(int b) { return button(b) && button(b)->released; }
bool Input::GetMouseButton(int b) { return button(b) && button(b)->down; }
Vector2 Input::secondaryPosition() { return state().secondary.position; }
float Input::mouseScrollDelta() { return state().scroll; }

Vector3 Input::mousePosition() {
    Vector2 p = state().fingers[0].position;
    return {p.x, p.y, 0};
}

Vector2 Input::pointerPressPosition() {
    const Contact& c = state().fingers[0];
    return c.pressed ? c.pressPosition : c.position;
}

bool Input::GetKeyDown(KeyCode k) { return validKey(k) && key(k).pressed; }
bool Input::GetKeyUp(KeyCode k) { return validKey(k) && key(k).released; }
bool Input::GetKey(KeyCode k) { return validKey(k) && key(k).down; }

void Input::SetPointer(bool down, Vector2 position) { SetFinger(0, down, position); }

void Input::SetFinger(int id, bool down, Vector2 position) {
    if (!validFinger(id)) return;
    Contact& c = state().fingers[static_cast<std::size_t>(id)];
    c.rawDown = down;
    c.rawPosition = position;
}

void Input::SetKey(KeyCode k, bool down) {
    if (validKey(k)) key(k).rawDown = down;
}

void Input::QueuePointer(bool down, Vector2 position) { QueueFinger(0, down, position); }

void Input::QueueFinger(int id, bool down, Vector2 position) {
    if (validFinger(id)) state().fingers[static_cast<std::size_t>(id)].queue.push_back({down, position});
}

void Input::QueueKey(KeyCode k, bool down) {
    if (validKey(k)) key(k).queue.push_back(down);
}

void Input::QueueSecondary(bool down, Vector2 position) { state().secondary.queue.push_back({down, position}); }

void Input::SetSecondary(bool down, Vector2 position) {
    state().secondary.rawDown = down;
    state().secondary.rawPosition = position;
}

void Input::QueueScroll(float steps) { state().rawScroll += steps; }

void Input::BeginFrame() {
    State& s = state();
    s.touches.clear();
    for (int id = 0; id < kMaxFingers; ++id) {
        Contact& c = s.fingers[static_cast<std::size_t>(id)];
        const bool wasDown = c.down;
        sample(c);
        if (c.pressed) {
            Touch t;
            t.fingerId = id;
            t.position = c.pressPosition;
            t.phase = TouchPhase::Began;
            s.touches.push_back(t);
            if (c.released) {
                // Down and up within the frame: the same finger ends right after it began.
                t.position = c.position;
                t.deltaPosition = c.position - c.pressPosition;
                t.phase = TouchPhase::Ended;
                s.touches.push_back(t);
            }
        } else if (c.down || wasDown) {
            Touch t;
            t.fingerId = id;
            t.position = c.position;
            t.deltaPosition = c.position - c.lastPosition;
            if (!c.down)
                t.phase = TouchPhase::Ended;
            else
                t.phase = c.position == c.lastPosition ? TouchPhase::Stationary : TouchPhase::Moved;
            s.touches.push_back(t);
        }
    }
    for (Key& k : s.keys) sample(k);
    sample(s.secondary);
    s.scroll = s.rawScroll;
    s.rawScroll = 0;
}

void Input::Reset() {
    State& s = state();
    for (Contact& c : s.fingers) c = Contact{};
    for (Key& k : s.keys) k = Key{};
    s.secondary = Contact{};
    s.rawScroll = s.scroll = 0;
    s.touches.clear();
}

}  // namespace platform
