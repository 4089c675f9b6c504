/*
 * Loads state controllers from XML and runs them on game objects. Parse builds the states first
 * and then the triggers, which refer to states by index. On the Animator, EnsureState notices when
 * the controller has been set, swapped or removed and enters the default state or clears the old
 * one. SetTrigger and Play call it before they look up a target, and Enter then switches state and
 * restarts the clip playback. Update advances that playback by the scaled frame time.
 */
#include "platform/anim/animator.hpp"

#include <algorithm>

#include <pugixml.hpp>

#include "platform/assets/resources.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/core/xml_file.hpp"

namespace platform {

// ---- controller --------------------------------------------------------------------------------

const AnimatorController::State* AnimatorController::FindState(std::string_view n) const {
    for (const auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

const AnimatorController::Trigger* AnimatorController::FindTrigger(std::string_view n) const {
    for (const auto& t : triggers)
        if (t.name == n) return &t;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    const XmlResult res = ParseXmlText(xml, doc);
    auto lineOf = [&](std::ptrdiff_t offset) {
        offset = std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(xml.size()));
        return 1 + static_cast<int>(std::count(xml.begin(), xml.begin() + offset, '\n'));
    };
    if (!res) {
        error = "line " + std::to_string(lineOf(res.offset)) + ": " + res.error;
        return nullptr;
    }
    auto fail = [&](const pugi::xml_node& n, const std::string& what) {
        error = "line " + std::to_string(lineOf(n.offset_debug())) + ": " + what;
        return nullptr;
    };
    pugi::xml_node root = doc.child("controller");
    if (!root) return fail(doc.first_child(), "the root element must be <controller>");

    auto ctl = std::make_shared<AnimatorController>();
    bool haveDefault = false;
    // States first, so triggers may name a state written after them.
    for (pugi::xml_node s : root.children("state")) {
        State st;
        st.name = s.attribute("name").value();
        if (st.name.empty()) return fail(s, "a state needs a name");
        // Names must be unique because FindState returns the first match, so a second state of
        // that name could not be reached.
        if (ctl->FindState(st.name)) return fail(s, "state \"" + st.name + "\" is defined twice");
        // An absent or empty clip attribute makes a state without a clip. A clip that is named but
        // cannot be loaded fails the whole controller.
        if (auto c = s.attribute("clip"); c && *c.value()) {
            st.clip = Resources::Load<AnimationClip>(c.value());
            if (!st.clip) return fail(s, "no animation clip \"" + std::string(c.value()) + "\"");
        }
        if (s.attribute("default").as_bool()) {
            if (haveDefault) return fail(s, "only one state can be the default");
            haveDefault = true;
            // The state is not in the list yet, so the current size is the index it is about to
            // get. With no default marked, index 0 stays, the first state written.
            ctl->defaultState = ctl->states.size();
        }
        ctl->states.push_back(std::move(st));
    }
    // EnsureState indexes the list with defaultState unchecked and relies on there being at least
    // one state.
    if (ctl->states.empty()) return fail(root, "a controller needs at least one state");
    for (pugi::xml_node c : root.children()) {
        if (c.type() != pugi::node_element) continue;
        std::string_view tag = c.name();
        if (tag == "state") continue;
        if (tag != "trigger") return fail(c, "unknown element <" + std::string(tag) + ">");
        Trigger tr;
        tr.name = c.attribute("name").value();
        if (tr.name.empty()) return fail(c, "a trigger needs a name");
        if (ctl->FindTrigger(tr.name)) return fail(c, "trigger \"" + tr.name + "\" is defined twice");
        const State* target = ctl->FindState(c.attribute("state").value());
        // A missing state attribute ends up here too, since no state has an empty name.
        if (!target) return fail(c, "trigger \"" + tr.name + "\" names no state of this controller");
        // Turns the pointer into an index, which stays valid if the list is copied or moved.
        tr.state = static_cast<std::size_t>(target - ctl->states.data());
        ctl->triggers.push_back(std::move(tr));
    }
    return ctl;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadResource(const std::string& path) {
    auto file = Resources::FindFile(path, {".xml"});
    // No file at this path is not logged here, unlike a file that is unreadable or malformed.
    if (!file) return nullptr;
    auto text = Files::ReadText(*file);
    if (!text) {
        Debug::LogError("Cannot read animator controller " + file->string());
        return nullptr;
    }
    std::string error;
    auto ctl = Parse(*text, error);
    if (!ctl) Debug::LogError("Animator controller " + file->string() + ": " + error);
    return ctl;
}

// ---- animator ----------------------------------------------------------------------------------

void Animator::EnsureState() {
    // The controller is a plain public field, so a change to it is only noticed here. Removal is
    // handled first: an empty entered_ would compare equal to a null controller below, and the old
    // state would stay.
    if (!controller) {
        if (!state_.empty()) {
            state_.clear();
            playback_ = {};
        }
        // Forgetting the controller means that setting the same one again later starts it from its
        // default state.
        entered_.reset();
        return;
    }
    // A weak pointer does not keep a replaced controller alive, and once expired it locks to null,
    // so a new controller at a reused address is not mistaken for the old one.
    if (entered_.lock() == controller) return;
    // Recorded before Enter, so a nested call finds this controller already entered.
    entered_ = controller;
    Enter(controller->states[controller->defaultState]);
}

// Entering the current state again restarts its clip from 0.
void Animator::Enter(const AnimatorController::State& s) {
    state_ = s.name;
    playback_.clip = s.clip;
    if (s.clip)
        playback_.Start(gameObject());
    else
        playback_.Stop();
}

void Animator::SetTrigger(const std::string& name) {
    // Must come before the lookup. Otherwise a controller that was just assigned would enter its
    // default state on the next Update and undo this trigger.
    EnsureState();
    const AnimatorController::Trigger* tr = controller ? controller->FindTrigger(name) : nullptr;
    if (!tr) {
        Debug::LogWarning("Animator on \"" + gameObject().Path() + "\" has no trigger \"" + name + "\"");
        return;
    }
    Enter(controller->states[tr->state]);
}

void Animator::ResetTrigger(const std::string&) {}

void Animator::Play(const std::string& stateName) {
    EnsureState();
    const AnimatorController::State* s = controller ? controller->FindState(stateName) : nullptr;
    if (!s) {
        Debug::LogWarning("Animator on \"" + gameObject().Path() + "\" has no state \"" + stateName + "\"");
        return;
    }
    Enter(*s);
}

// Enabling again with the same controller keeps the current state and time; it does not go back to
// the default.
void Animator::OnEnable() { EnsureState(); }

void Animator::Update() {
    EnsureState();
    // The pose is written again on each call while playing, over changes made elsewhere. Once a
    // clip has ended or the state has none, Advance returns early and leaves the object alone.
    playback_.Advance(gameObject(), Time::deltaTime * speed);
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller);
    t.field("speed", &Animator::speed);
    t.property<std::string>(
        "state", [](const Animator& a) { return a.state(); }, nullptr);
    t.property<bool>(
        "isPlaying", [](const Animator& a) { return a.isPlaying(); }, nullptr);
    t.op("SetTrigger", &Animator::SetTrigger);
    t.op("ResetTrigger", &Animator::ResetTrigger);
    t.op("Play", &Animator::Play);
}

}  // namespace platform
