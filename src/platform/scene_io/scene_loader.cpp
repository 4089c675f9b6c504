/*
 * Turns scene XML into detached object trees. Build checks the name and reads the file,
 * BuildFromText parses it, and a Builder walks the elements, creating objects and components as it
 * meets them and reading prefab files on demand. References and bound calls are queued during the
 * walk and filled in by a final resolve step, since their targets may come later in the document.
 * The first failure stops the walk and leaves one located message, and the caller's root list
 * changes only on success. The scene folder is process-wide state shared by scene and prefab
 * lookups.
 */
#include "platform/scene_io/scene_loader.hpp"

#include <algorithm>
#include <exception>
#include <map>

#include <pugixml.hpp>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/core/files.hpp"
#include "platform/core/xml_file.hpp"

namespace platform {

namespace {

// A function-local static is initialised on first use, so setting the folder works even before
// anything has read it. The mutable reference serves both the setter and the getter.
std::filesystem::path& folderSlot() {
    static std::filesystem::path folder = std::filesystem::path(DRESSUP_CONTENT_DIR) / "scenes";
    return folder;
}

// Prefabs that include each other would otherwise recurse forever.
constexpr int kMaxPrefabDepth = 16;

// The builder recurses once per nested object, so nesting is bounded per file (and, with the
// prefab limit, in all); the game's own scenes are under ten deep and a few dozen kilobytes.
XmlLimits sceneLimits() {
    XmlLimits limits;
    // 2 << 20 is 2,097,152 bytes, or 2 MiB. The same limits go to the file read and to the XML
    // parse, so text handed in directly is held to them as well.
    limits.maxBytes = std::size_t{2} << 20;
    limits.maxDepth = 64;
    return limits;
}

// Names are quoted in messages; they come from the command line and scripts.
std::string Printable(std::string_view text) {
    // substr clamps to the text's length, so short names pass whole and long ones are cut to 80
    // bytes. Control characters then become '?', which keeps the message on one line.
    std::string out(text.substr(0, 80));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// Reads a scene or prefab file; false with the reason when it is missing or not readable.
bool ReadSceneFile(const std::filesystem::path& file, std::string& text, Files::ReadResult& read) {
    // On failure the caller's read result holds the status and error text, which is how callers
    // tell a missing file from an unreadable one.
    auto bytes = Files::ReadText(file, sceneLimits().maxBytes, &read);
    if (!bytes) return false;
    text = std::move(*bytes);
    return true;
}

using Params = std::map<std::string, std::string, std::less<>>;

// One parsed file: its label for messages and where its lines start.
struct Source {
    std::string label;
    std::string text;
    std::vector<std::size_t> lineStarts{0};
    pugi::xml_document doc;

    // Appends to the table, so it must run once per Source, after text is set. For "ab\ncd" the
    // table becomes 0, 3.
    void IndexLines() {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') lineStarts.push_back(i + 1);
    }
    int LineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(it - lineStarts.begin());
    }
    std::string Where(const pugi::xml_node& n) const { return label + ":" + std::to_string(LineAt(n.offset_debug())); }
};

// A list is judged by its elements, so a list of objects waits for the resolve step just as a
// single object does.
bool IsRefKind(const FieldInfo& f) {
    auto k = f.kind == Value::Kind::List ? f.elemKind : f.kind;
    return k == Value::Kind::Object || k == Value::Kind::Component;
}

// A reference field, set once every object of the file exists.
struct PendingRef {
    // Not owned: the component lives as long as its object, which the root list keeps alive during
    // the build.
    Component* component;
    const FieldInfo* field;
    std::string text;
    std::string where;
};

// A bound call whose target (and maybe argument) is an object still to be found.
struct PendingCall {
    Event* event;
    // A position rather than a pointer, so it stays right when later elements add more calls to
    // the same event.
    std::size_t index;
    std::string target;
    std::string arg;  // resolved only when it starts with '@'
    std::string where;
};

// Path from a root, inactive objects included.
GameObject* FindInRoots(const std::vector<std::shared_ptr<GameObject>>& roots, std::string_view path) {
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    // With no slash the length is npos and the whole path is the root name. For "UI/Panel/Title"
    // the root name is "UI" and the root's transform is asked for "Panel/Title".
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->destroyed() || root->name != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // Root names may repeat: when this root lacks the rest of the path, the loop goes on to
        // the next one with the same name.
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// Only objects that outlive a load: anything else in the world is about to be destroyed, and a
// reference to it would go dead the moment the new scene starts.
GameObject* FindSurvivor(std::string_view path) {
    std::vector<std::shared_ptr<GameObject>> survivors;
    for (const auto& r : World::Get().roots())
        if (r->dontDestroyOnLoad() && !r->destroyed()) survivors.push_back(r);
    return FindInRoots(survivors, path);
}

// Holds the state of a single build. The element methods return false at the first problem with
// error_ already set, and their callers pass that false straight up. Scene drives the recursion:
// Object and Instance create objects, Contents handles what is nested in them, ComponentElement
// fills components and queues references, and Resolve finishes the queues. The depth argument
// counts prefab nesting, not XML nesting.
class Builder {
public:
    // Keeps a reference, so the vector must outlive the builder. Resolve also searches it, so it
    // should hold the roots of this build.
    explicit Builder(std::vector<std::shared_ptr<GameObject>>& roots) : roots_(roots) {}

    bool Scene(Source& src) {
        pugi::xml_node scene = src.doc.document_element();
        if (std::string_view(scene.name()) != "scene") return Fail(src, scene, "the root element must be <scene>");
        for (pugi::xml_node n : scene.children()) {
            if (n.type() != pugi::node_element) continue;
            std::string_view tag = n.name();
            // Top-level elements get an empty parameter set, so a ${x} written directly in a scene
            // file is reported as an unknown parameter.
            bool ok = tag == "object"     ? Object(src, n, {}, nullptr, 0, nullptr)
                      : tag == "instance" ? Instance(src, n, {}, nullptr, 0)
                                          : Fail(src, n, "unknown element <" + std::string(tag) + ">");
            if (!ok) return false;
        }
        // Runs after the last element, when every object a path could name within this scene has
        // been created.
        return Resolve();
    }

    const std::string& error() const { return error_; }

private:
    // Returning false lets callers report and leave in one statement.
    bool Fail(const Source& src, const pugi::xml_node& n, const std::string& message) {
        error_ = src.Where(n) + ": " + message;
        return false;
    }

    // Replaces every ${x} by the parameter x.
    bool Substitute(const Source& src, const pugi::xml_node& n, std::string_view in, const Params& params,
                    std::string& out) {
        out.clear();
        // For "a${x}b" with x = "1": "a" is copied, open is 1, close is 4, the key is "x", the
        // value is appended and i moves to 5, so the result is "a1b". Inserted values are not
        // scanned again, so a "${" inside a parameter's value stays as text.
        for (std::size_t i = 0; i < in.size();) {
            auto open = in.find("${", i);
            if (open == std::string_view::npos) {
                out.append(in.substr(i));
                break;
            }
            out.append(in.substr(i, open - i));
            auto close = in.find('}', open + 2);
            if (close == std::string_view::npos) return Fail(src, n, "unterminated ${ in \"" + std::string(in) + "\"");
            std::string_view key = in.substr(open + 2, close - open - 2);
            // The map's transparent comparator allows a lookup by string_view without building a
            // string.
            auto it = params.find(key);
            if (it == params.end())
                return Fail(src, n, "${" + std::string(key) + "} is not replaced: no such parameter");
            out += it->second;
            i = close + 1;
        }
        return true;
    }

    bool Attr(const Source& src, const pugi::xml_node& n, const pugi::xml_attribute& a, const Params& params,
              std::string& out) {
        return Substitute(src, n, a.value(), params, out);
    }

    // name, active, position, rotation, scale: the attributes an object and an instance share.
    bool ObjectAttribute(const Source& src, const pugi::xml_node& n, std::string_view key, const std::string& text,
                         GameObject& obj, bool& known) {
        // Two separate results: the return value says whether the text was valid, known says
        // whether the key is one of the shared attributes. An unrecognised key returns true with
        // known false, and the caller decides: Object rejects it, Instance takes it for a prefab
        // parameter.
        known = true;
        Value v;
        std::string err;
        if (key == "name") {
            obj.name = text;
            return true;
        }
        if (key == "active") {
            if (!ParseValue(text, Value::Kind::Bool, Value::Kind::None, {}, {}, v, err))
                return Fail(src, n, "active: " + err);
            obj.SetActive(v.b);
            return true;
        }
        if (key == "position" || key == "rotation" || key == "scale") {
            if (!ParseValue(text, Value::Kind::Vector3, Value::Kind::None, {}, {}, v, err))
                return Fail(src, n, std::string(key) + ": " + err);
            Transform& t = obj.transform();
            if (key == "position")
                t.SetLocalPosition(v.v);
            else if (key == "rotation")
                t.SetLocalEulerAngles(v.v);
            else
                t.SetLocalScale(v.v);
            return true;
        }
        known = false;
        return true;
    }

    bool Object(const Source& src, const pugi::xml_node& n, const Params& params, GameObject* parent, int depth,
                std::shared_ptr<GameObject>* made, const std::string& defaultName = {}) {
        // Only the root object of a single-object prefab receives a default, the prefab's name, so
        // that root may leave its name out. Other objects must give one.
        std::string name = defaultName;
        if (pugi::xml_attribute a = n.attribute("name")) {
            if (!Attr(src, n, a, params, name)) return false;
        } else if (defaultName.empty()) {
            return Fail(src, n, "<object> needs a name");
        }
        // Counted before creation and across nested prefabs: the 10,000th object is still made and
        // the 10,001st fails.
        if (++objects_ > SceneLoader::kMaxObjects)
            return Fail(src, n,
                        "the scene makes more than " + std::to_string(SceneLoader::kMaxObjects) +
                            " objects, prefab instances included (prefabs that instance each other over and over?)");
        std::shared_ptr<GameObject> obj;
        if (parent) {
            obj = GameObject::CreateChildDetached(name, *parent);
        } else {
            obj = GameObject::CreateDetached(name);
            // The root list holds the strong reference to a parentless object; a child is created
            // under its parent instead.
            roots_.push_back(obj);
        }
        if (made) *made = obj;
        for (pugi::xml_attribute a : n.attributes()) {
            std::string_view key = a.name();
            // Already substituted and used above to create the object.
            if (key == "name") continue;
            std::string text;
            bool known = false;
            if (!Attr(src, n, a, params, text) || !ObjectAttribute(src, n, key, text, *obj, known)) return false;
            if (!known) return Fail(src, n, "unknown attribute \"" + std::string(key) + "\" of <object>");
        }
        // The depth passes through unchanged, since a nested <object> does not go deeper into
        // prefabs.
        return Contents(src, n, params, *obj, depth);
    }

    // Child objects, instances and components, in document order.
    bool Contents(const Source& src, const pugi::xml_node& n, const Params& params, GameObject& obj, int depth) {
        for (pugi::xml_node c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            std::string_view tag = c.name();
            // A tag other than object or instance is taken as a component type name, so a misspelt
            // tag ends up as an unknown component type.
            bool ok = tag == "object"     ? Object(src, c, params, &obj, depth, nullptr)
                      : tag == "instance" ? Instance(src, c, params, &obj, depth)
                                          : ComponentElement(src, c, params, obj);
            if (!ok) return false;
        }
        return true;
    }

    bool Instance(const Source& src, const pugi::xml_node& n, const Params& outer, GameObject* parent, int depth) {
        std::string prefab;
        pugi::xml_attribute pa = n.attribute("prefab");
        if (!pa) return Fail(src, n, "<instance> needs a prefab");
        // The instance's attributes are written in the enclosing file, so they are expanded with
        // that file's parameters, and even the prefab name can come from one.
        if (!Attr(src, n, pa, outer, prefab)) return false;
        // Scene-level instances arrive with depth 0 and each prefab entered adds one, so depths 0
        // to 15 pass and an instance met at depth 16 fails.
        if (depth >= kMaxPrefabDepth)
            return Fail(src, n,
                        "prefab \"" + prefab + "\" nested more than " + std::to_string(kMaxPrefabDepth) + " deep");
        // A prefab sees only what its own instance element passes. An outer parameter has to be
        // handed on explicitly, as in color="${color}".
        Params params;
        for (pugi::xml_attribute a : n.attributes()) {
            if (std::string_view(a.name()) == "prefab") continue;
            std::string text;
            if (!Attr(src, n, a, outer, text)) return false;
            params[a.name()] = text;
        }

        std::string nameError;
        // Checked after substitution, on the final text, and before the name becomes part of a
        // file path, so a parameter cannot bring in a slash or dots.
        if (!SceneLoader::CheckSceneName(prefab, nameError)) return Fail(src, n, "prefab: " + nameError);
        // Each prefab file is read and parsed once a build, however often it is instanced.
        std::unique_ptr<Source>& cached = prefabs_[prefab];
        if (!cached) {
            std::filesystem::path file = SceneLoader::sceneFolder() / "prefabs" / (prefab + ".xml");
            std::string text;
            Files::ReadResult read;
            if (!ReadSceneFile(file, text, read)) {
                prefabs_.erase(prefab);
                if (read.status == Files::ReadStatus::Missing) return Fail(src, n, "unknown prefab \"" + prefab + "\"");
                return Fail(src, n, "cannot read prefabs/" + prefab + ".xml: " + read.error);
            }
            // Parsed into a separate Source first, so the cache receives it only once parsing has
            // succeeded.
            auto parsed = std::make_unique<Source>();
            parsed->label = "prefabs/" + prefab + ".xml";
            if (!Parse(*parsed, std::move(text))) {
                prefabs_.erase(prefab);
                return false;
            }
            cached = std::move(parsed);
        }
        // From here two sources are in play: messages about the prefab's own content use ps, while
        // messages about the instance element use src.
        const Source& ps = *cached;

        pugi::xml_node root = ps.doc.document_element();
        // A <prefab> wrapper with exactly one object is unwrapped and then treated like a file
        // whose root is that <object>.
        if (std::string_view(root.name()) == "prefab") {
            std::vector<pugi::xml_node> objects;
            for (pugi::xml_node c : root.children()) {
                if (c.type() != pugi::node_element) continue;
                if (std::string_view(c.name()) != "object")
                    return Fail(ps, c, "a <prefab> holds <object> elements only");
                objects.push_back(c);
            }
            if (objects.empty()) return Fail(ps, root, "a <prefab> holds at least one <object>");
            if (objects.size() > 1) {
                // A group of objects placed side by side where the instance stands: parameters
                // apply, but there is no single root to rename, move or add to.
                for (const char* key : {"name", "active", "position", "rotation", "scale"})
                    if (n.attribute(key))
                        return Fail(src, n, std::string("\"") + key + "\" needs a prefab with one <object>");
                for (pugi::xml_node c : n.children())
                    if (c.type() == pugi::node_element) return Fail(src, c, "children need a prefab with one <object>");
                // Each object goes directly under the instance's parent, or becomes a scene root
                // when there is none.
                for (const auto& o : objects)
                    if (!Object(ps, o, params, parent, depth + 1, nullptr)) return false;
                return true;
            }
            root = objects.front();
        } else if (std::string_view(root.name()) != "object") {
            return Fail(ps, root, "the root element of a prefab must be <object> or <prefab>");
        }

        std::shared_ptr<GameObject> obj;
        // The prefab's content is built first with the instance's parameters, and obj returns its
        // root for the adjustments below.
        if (!Object(ps, root, params, parent, depth + 1, &obj, prefab)) return false;
        // The instance's own placement and name win over the prefab's.
        for (const auto& [key, text] : params) {
            // known is left unchecked here: a key outside the shared attributes is a parameter for
            // the prefab, already available to its ${} text. A key such as "position" serves both
            // purposes.
            bool known = false;
            if (!ObjectAttribute(src, n, key, text, *obj, known)) return false;
        }
        // Children inside <instance> belong to the enclosing file, so they use its source, its
        // parameters and its depth, and are added after the prefab's own content.
        return Contents(src, n, outer, *obj, depth);
    }

    // Attributes set plain fields and child elements bind events; using one form for the other
    // kind of field is an error. The component is created first because both steps write into it.
    bool ComponentElement(const Source& src, const pugi::xml_node& n, const Params& params, GameObject& obj) {
        std::string tag = n.name();
        const TypeInfo* type = Registry::Get().Find(tag);
        if (!type) return Fail(src, n, "unknown component type \"" + tag + "\"");
        if (!type->create) return Fail(src, n, "component type \"" + tag + "\" cannot be created");
        Component* comp = nullptr;
        // An exception thrown while the component is being created becomes a build error that
        // points at this element.
        try {
            comp = obj.AddComponent(*type);
        } catch (const std::exception& e) {
            return Fail(src, n, "creating " + tag + " failed: " + e.what());
        }
        if (!comp) return Fail(src, n, "component type \"" + tag + "\" cannot be created");

        for (pugi::xml_attribute a : n.attributes()) {
            std::string key = a.name();
            const FieldInfo* f = type->FindField(key);
            if (!f) return Fail(src, n, "unknown field \"" + key + "\" of " + tag);
            if (f->event)
                return Fail(src, n,
                            "\"" + key + "\" of " + tag + " is a bound event: use <" + key + " target= method=/>");
            if (!f->set) return Fail(src, n, "field \"" + key + "\" of " + tag + " cannot be written");
            std::string text;
            if (!Attr(src, n, a, params, text)) return false;
            if (IsRefKind(*f)) {
                // The substituted text and the location are stored now, because Resolve no longer
                // has the parameters or the node at hand.
                refs_.push_back({comp, f, std::move(text), src.Where(n)});
                continue;
            }
            Value v;
            // Assets are fetched by type and path through the loader, so they bypass the text
            // parser used for the remaining kinds.
            if (f->kind == Value::Kind::Asset || (f->kind == Value::Kind::List && f->elemKind == Value::Kind::Asset)) {
                v = LoadAssets(src, n, *f, text);
            } else {
                std::string err;
                if (!ParseValue(text, f->kind, f->elemKind, f->refType, {}, v, err))
                    return Fail(src, n, "field \"" + key + "\" of " + tag + ": " + err);
            }
            if (!Set(comp, *f, v, src.Where(n))) return false;
        }

        for (pugi::xml_node c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            std::string key = c.name();
            const FieldInfo* f = type->FindField(key);
            if (!f) return Fail(src, c, "unknown field \"" + key + "\" of " + tag);
            if (!f->event) return Fail(src, c, "field \"" + key + "\" of " + tag + " is not a bound event");
            // Bound calls are described by attributes alone, so nested elements are refused rather
            // than ignored.
            for (pugi::xml_node g : c.children())
                if (g.type() == pugi::node_element)
                    return Fail(src, g, "unknown element <" + std::string(g.name()) + ">");
            std::string target, method, arg;
            bool hasArg = false;
            for (pugi::xml_attribute a : c.attributes()) {
                std::string_view an = a.name();
                // Picks the string to fill by attribute name; null marks an unknown attribute.
                std::string* slot = an == "target" ? &target : an == "method" ? &method : an == "arg" ? &arg : nullptr;
                if (!slot) return Fail(src, c, "unknown attribute \"" + std::string(an) + "\" of <" + key + ">");
                if (!Attr(src, c, a, params, *slot)) return false;
                // Tracked separately so that arg="" passes an empty string, while leaving arg out
                // keeps the call's default argument.
                if (an == "arg") hasArg = true;
            }
            if (target.empty() || method.empty()) return Fail(src, c, "<" + key + "> needs a target and a method");
            Event* ev = f->event(comp);
            EventCall call;
            call.method = method;
            // Plain text is stored at once; an argument starting with '@' names an object and
            // waits for Resolve.
            if (hasArg && (arg.empty() || arg.front() != '@')) call.arg = Value::String(arg);
            ev->AddCall(std::move(call));
            // The call was just appended, so its position is size minus one. Its target is still
            // unset until Resolve fills it in.
            calls_.push_back({ev, ev->calls().size() - 1, target,
                              hasArg && !arg.empty() && arg.front() == '@' ? arg : "", src.Where(c)});
        }
        return true;
    }

    // A missing resource does not stop the scene: the field stays empty and the author is told.
    Value LoadAssets(const Source& src, const pugi::xml_node& n, const FieldInfo& f, const std::string& text) {
        const auto& loader = GetAssetLoader();
        auto one = [&](const std::string& path) {
            Value v;
            v.kind = Value::Kind::Asset;
            // An empty path and "none" mean no asset on purpose, so they give an empty value
            // without a warning.
            if (path.empty() || path == "none") return v;
            if (loader) v.asset = loader(f.refType, path);
            if (!v.asset)
                Debug::LogWarning(src.Where(n) + ": field \"" + f.name + "\": no " + f.refType + " at \"" + path +
                                  "\"" + (loader ? "" : " (no resource tree)"));
            return v;
        };
        if (f.kind != Value::Kind::List) return one(text);
        std::vector<Value> items;
        // A part that fails to load still adds an empty value, so the later items keep their
        // positions in the list.
        for (const auto& part : SplitQuoted(text)) items.push_back(one(part));
        return Value::List(std::move(items));
    }

    // Field setters may run component code that throws. The exception is turned into error_ here,
    // so it ends the build as an ordinary failure.
    bool Set(Component* comp, const FieldInfo& f, const Value& v, const std::string& where) {
        try {
            f.set(comp, v);
        } catch (const std::exception& e) {
            error_ = where + ": setting field \"" + f.name + "\" of " + comp->TypeName() + " failed: " + e.what();
            return false;
        }
        return true;
    }

    // References are looked up once the whole file stands: in the new scene first, then among the
    // objects that survive the load.
    bool Resolve() {
        // An object of the new scene hides a surviving one with the same path. Handing this
        // function to ParseValue is what lets reference text turn into objects, which the earlier
        // calls with an empty resolver left out.
        ObjectResolver resolve = [this](std::string_view path) -> GameObject* {
            if (GameObject* o = FindInRoots(roots_, path)) return o;
            return FindSurvivor(path);
        };
        for (const auto& r : refs_) {
            Value v;
            std::string err;
            const FieldInfo& f = *r.field;
            std::string what = "field \"" + f.name + "\" of " + r.component->TypeName() + ": ";
            if (!ParseValue(r.text, f.kind, f.elemKind, f.refType, resolve, v, err)) {
                error_ = r.where + ": " + what + err;
                return false;
            }
            // "@path:Type" names the type itself; it must still fit the field.
            if (!f.refType.empty() && (f.kind == Value::Kind::Component || f.elemKind == Value::Kind::Component)) {
                // Wraps a single reference so that one loop covers both single fields and lists.
                // Null entries pass, since an empty reference has no type to check.
                const std::vector<Value> single{v};
                for (const Value& item : f.kind == Value::Kind::List ? v.list : single) {
                    Component* c = item.comp.get();
                    if (c && !(c->type() && c->type()->IsA(f.refType))) {
                        error_ = r.where + ": " + what + c->gameObject().Path() + ":" + c->TypeName() + " is not a " +
                                 f.refType;
                        return false;
                    }
                }
            }
            if (!Set(r.component, f, v, r.where)) return false;
        }
        // Handled after the fields. The target is resolved as an object here; the method name was
        // stored when the call was created.
        for (const auto& c : calls_) {
            Value v;
            std::string err;
            if (!ParseValue(c.target, Value::Kind::Object, Value::Kind::None, {}, resolve, v, err)) {
                error_ = c.where + ": target: " + err;
                return false;
            }
            EventCall& call = c.event->calls()[c.index];
            call.target = v.obj;
            // An empty string means there was no argument or it was already stored as plain text,
            // so call.arg must be left alone.
            if (!c.arg.empty()) {
                if (!ParseValue(c.arg, Value::Kind::Object, Value::Kind::None, {}, resolve, v, err)) {
                    error_ = c.where + ": arg: " + err;
                    return false;
                }
                call.arg = v;
            }
        }
        return true;
    }

public:
    // The text is stored and indexed before parsing so that a parse error's offset can be turned
    // into a line number. Scene files and prefab files both come through here.
    bool Parse(Source& src, std::string text) {
        src.text = std::move(text);
        src.IndexLines();
        const XmlResult res = ParseXmlText(src.text, src.doc, sceneLimits());
        if (!res) {
            error_ = src.label + ":" + std::to_string(src.LineAt(res.offset)) + ": " + res.error;
            return false;
        }
        return true;
    }

private:
    std::vector<std::shared_ptr<GameObject>>& roots_;
    // Both queues grow during the element walk and are read once, in Resolve.
    std::vector<PendingRef> refs_;
    std::vector<PendingCall> calls_;
    std::string error_;
    // One counter for the whole build, so repeated prefab instances add up against the limit.
    std::size_t objects_ = 0;
    // Owning pointers, because a Source holds a pugixml document, which cannot be copied. The
    // cache lasts for one build, so the next build reads edited prefab files afresh.
    std::map<std::string, std::unique_ptr<Source>> prefabs_;
};

}  // namespace

void SceneLoader::SetSceneFolder(const std::filesystem::path& folder) { folderSlot() = folder; }
const std::filesystem::path& SceneLoader::sceneFolder() { return folderSlot(); }

bool SceneLoader::BuildFromText(std::string_view xml, const std::string& fileLabel,
                                std::vector<std::shared_ptr<GameObject>>& roots, std::string& error) {
    // Objects are gathered in a local list, so a failed build leaves the caller's roots as they
    // were.
    std::vector<std::shared_ptr<GameObject>> built;
    Builder b(built);
    Source src;
    src.label = fileLabel;
    // Scene runs only after a successful parse, and a failure in either leaves its message in the
    // builder.
    bool ok = b.Parse(src, std::string(xml)) && b.Scene(src);
    if (!ok) {
        error = b.error();
        return false;  // the half-built objects never reached the world; dropping them is enough
    }
    // Appends, so roots the caller already had stay in front.
    roots.insert(roots.end(), built.begin(), built.end());
    return true;
}

bool SceneLoader::CheckSceneName(const std::string& name, std::string& error) {
    // Accepts 1 to 64 characters. The explicit ASCII ranges do not depend on the locale, as
    // std::isalnum would, and they exclude '.', '/' and '\\'.
    const bool plain =
        !name.empty() && name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        });
    if (plain) return true;
    error = "bad scene name \"" + Printable(name) +
            "\": a scene is named with letters, digits, '_' and '-' only (at most " + std::to_string(kMaxNameLength) +
            ")";
    return false;
}

bool SceneLoader::Build(const std::string& name, std::vector<std::shared_ptr<GameObject>>& roots, std::string& error) {
    // Must come before the name is joined to the folder path below.
    if (!CheckSceneName(name, error)) return false;
    std::string label = name + ".xml";
    std::string text;
    Files::ReadResult read;
    if (!ReadSceneFile(sceneFolder() / label, text, read)) {
        error = read.status == Files::ReadStatus::Missing ? label + ":0: no scene file in " + sceneFolder().string()
                                                          : label + ":0: cannot read the scene file: " + read.error;
        return false;
    }
    return BuildFromText(text, label, roots, error);
}

// Needed before the world can load scenes by name through this builder.
void SceneLoader::Install() { World::Get().SetSceneBuilder(&SceneLoader::Build); }

}  // namespace platform
