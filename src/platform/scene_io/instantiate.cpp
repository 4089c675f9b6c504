/*
 * Clones a live object tree in two passes that share one CopyMap. CopyTree recreates objects and
 * components and records which copy stands for which original; CopyFields then walks the recorded
 * pairs and writes field values, sending references through Remap. The order matters because a
 * field may refer to an object that the tree walk reaches later, so remapping needs the finished
 * map. The clone stays detached through both passes, and attaching it is the last step.
 */
#include "platform/scene_io/instantiate.hpp"

#include <unordered_map>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace platform {

namespace {

struct CopyMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    std::vector<std::pair<const Component*, Component*>> pairs;  // in copy order

    // A reference into the copied subtree now points at the copy.
    Value Remap(const Value& v) const {
        // The maps are keyed by the addresses of copied originals, so a null reference matches no
        // entry and comes back unchanged.
        switch (v.kind) {
            case Value::Kind::Object:
                if (auto it = objects.find(v.obj.get()); it != objects.end()) return Value::Object(it->second->ref());
                return v;
            case Value::Kind::Component:
                if (auto it = components.find(v.comp.get()); it != components.end())
                    return Value::Comp(Ref<Component>::FromAliased(it->second->shared_from_this(), it->second));
                return v;
            case Value::Kind::List: {
                Value out = v;
                // Items are remapped one by one, so a list may mix references that move to the
                // copies with references that stay.
                for (auto& item : out.list) item = Remap(item);
                return out;
            }
            default: return v;
        }
    }
};

void CopyTree(const GameObject& from, GameObject& to, CopyMap& map) {
    // The caller places this object: Instantiate sets the root's transform and the loop below sets
    // each child's, so only flags, components and children are handled here.
    map.objects[&from] = &to;
    to.SetActive(from.activeSelf());
    for (const auto& c : from.components()) {
        // A skipped component gets no map entry, so a reference to it keeps pointing at the
        // original.
        if (c->destroyed()) continue;
        if (!c->type() || !c->type()->create) {
            Debug::LogWarning("Instantiate: " + c->TypeName() + " on \"" + from.Path() +
                              "\" is not a registered type and is not copied");
            continue;
        }
        Component* copy = to.AddComponent(*c->type());
        if (!copy) continue;
        map.components[c.get()] = copy;
        map.pairs.emplace_back(c.get(), copy);
    }
    for (const auto& ch : from.children()) {
        if (ch->destroyed()) continue;
        auto copy = GameObject::CreateChildDetached(ch->name, to);
        const Transform& t = ch->transform();
        copy->transform().SetLocalPosition(t.localPosition());
        copy->transform().SetLocalEulerAngles(t.localEulerAngles());
        copy->transform().SetLocalScale(t.localScale());
        CopyTree(*ch, *copy, map);
    }
}

void CopyFields(const CopyMap& map) {
    for (const auto& pair : map.pairs) {
        // Plain names, not a structured binding: the lambda below captures them.
        const Component* from = pair.first;
        Component* to = pair.second;
        for (const FieldInfo* f : from->type()->AllFields()) {
            if (f->event) {
                // Bound calls only: listeners added from code belong to the original's owner.
                Event* src = f->event(const_cast<Component*>(from));
                Event* dst = f->event(to);
                // Whatever the new component bound while being created is dropped first; otherwise
                // those calls would run beside the copied ones.
                dst->Clear();
                for (const EventCall& call : src->calls()) {
                    EventCall c = call;
                    if (auto it = map.objects.find(call.target.get()); it != map.objects.end())
                        c.target = it->second->ref();
                    c.arg = map.Remap(call.arg);
                    dst->AddCall(std::move(c));
                }
                continue;
            }
            if (!f->get || !f->set) continue;
            World::Guard(to, "Instantiate", [&] { f->set(to, map.Remap(f->get(from))); });
        }
        auto* fb = dynamic_cast<const Behaviour*>(from);
        // The enabled flag is set after the component's fields are written, and only when both
        // sides are Behaviours.
        if (auto* tb = dynamic_cast<Behaviour*>(to); fb && tb) tb->SetEnabled(fb->enabled());
    }
}

}  // namespace

std::shared_ptr<GameObject> Instantiate(GameObject& original, GameObject* parent) {
    auto copy = GameObject::CreateDetached(original.name);
    const Transform& t = original.transform();
    if (parent) {
        copy->transform().SetLocalPosition(t.localPosition());
        copy->transform().SetLocalEulerAngles(t.localEulerAngles());
        copy->transform().SetLocalScale(t.localScale());
    } else {
        // World values can go into the local setters here because the copy has no parent, so its
        // local space is world space.
        copy->transform().SetLocalPosition(t.position());
        copy->transform().SetLocalEulerAngles(t.eulerAngles());
        copy->transform().SetLocalScale(t.lossyScale());
    }
    CopyMap map;
    CopyTree(original, *copy, map);
    CopyFields(map);
    // Fields are all in place before the copy wakes up.
    if (parent)
        GameObject::AttachDetached(copy, *parent);
    else
        World::Get().AddRoot(copy);
    return copy;
}

}  // namespace platform
