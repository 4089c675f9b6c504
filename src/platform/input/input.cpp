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
    // As seen by the current frame and the one before it.
    bool down = false, wasDown = false;
    Vector2 position, lastPosition;
};

struct Key {
    bool rawDown = false;
    std::vector<bool> queue;
    bool down = false, wasDown = false;
};

struct State {
    std::array<Contact, Input::kMaxFingers> fingers;
    std::array<Key, kKeyCount> keys;
    std::vector<Touch> touches;
    State() { touches.reserve(Input::kMaxFingers); }
};

State& state() {
    static State s;
    return s;
}

bool validFinger(int id) { return id >= 0 && id < Input::kMaxFingers; }
bool validKey(KeyCode k) { return static_cast<int>(k) >= 0 && static_cast<int>(k) < kKeyCount; }
Key& key(KeyCode k) { return state().keys[static_cast<std::size_t>(k)]; }

// Applies queued moves up to and including the first change of the down state.
void drain(Contact& c) {
    std::size_t used = 0;
    while (used < c.queue.size()) {
        const ContactEvent& e = c.queue[used++];
        bool change = e.down != c.rawDown;
        c.rawDown = e.down;
        c.rawPosition = e.position;
        if (change) break;
    }
    c.queue.erase(c.queue.begin(), c.queue.begin() + static_cast<std::ptrdiff_t>(used));
}

void drain(Key& k) {
    std::size_t used = 0;
    while (used < k.queue.size()) {
        bool down = k.queue[used++];
        bool change = down != k.rawDown;
        k.rawDown = down;
        if (change) break;
    }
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

bool Input::GetMouseButtonDown(int button) {
    const Contact& c = state().fingers[0];
    return button == 0 && c.down && !c.wasDown;
}

bool Input::GetMouseButtonUp(int button) {
    const Contact& c = state().fingers[0];
    return button == 0 && !c.down && c.wasDown;
}

bool Input::GetMouseButton(int button) { return button == 0 && state().fingers[0].down; }

Vector3 Input::mousePosition() {
    Vector2 p = state().fingers[0].position;
    return {p.x, p.y, 0};
}

bool Input::GetKeyDown(KeyCode k) { return validKey(k) && key(k).down && !key(k).wasDown; }
bool Input::GetKeyUp(KeyCode k) { return validKey(k) && !key(k).down && key(k).wasDown; }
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

void Input::BeginFrame() {
    State& s = state();
    s.touches.clear();
    for (int id = 0; id < kMaxFingers; ++id) {
        Contact& c = s.fingers[static_cast<std::size_t>(id)];
        drain(c);
        c.wasDown = c.down;
        c.lastPosition = c.position;
        c.down = c.rawDown;
        c.position = c.rawPosition;
        if (!c.down && !c.wasDown) continue;
        Touch t;
        t.fingerId = id;
        t.position = c.position;
        if (c.down && !c.wasDown) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = c.position - c.lastPosition;
            if (!c.down)
                t.phase = TouchPhase::Ended;
            else
                t.phase = c.position == c.lastPosition ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        s.touches.push_back(t);
    }
    for (Key& k : s.keys) {
        drain(k);
        k.wasDown = k.down;
        k.down = k.rawDown;
    }
}

void Input::Reset() {
    State& s = state();
    for (Contact& c : s.fingers) c = Contact{};
    for (Key& k : s.keys) k = Key{};
    s.touches.clear();
}

}  // namespace platform
