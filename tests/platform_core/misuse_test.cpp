// Misused object calls are refused: each logs one error naming the objects by path and leaves
// the world as it was (same trees, flags and components, no lifecycle call).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

using namespace platform;

namespace {

// Lifecycle calls and pings made on probes. It is emptied just before a misuse and must still be
// empty after it.
std::vector<std::string> g_calls;

class Probe : public Behaviour {
public:
    void Awake() override { g_calls.push_back(gameObject().name + ".Awake"); }
    void OnEnable() override { g_calls.push_back(gameObject().name + ".OnEnable"); }
    void OnDisable() override { g_calls.push_back(gameObject().name + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(gameObject().name + ".OnDestroy"); }
    void Ping() { g_calls.push_back(gameObject().name + ".Ping"); }
    // Unset unless a case fills it, so one case can follow a reference that was never set and
    // another one whose target is gone.
    Ref<Probe> partner;
    // Gives Ping the name that SendMessage looks it up by, and partner the name that appears in
    // errors as "Probe.partner".
    static void Describe(TypeBuilder<Probe>& t) {
        t.op("Ping", &Probe::Ping);
        t.field("partner", &Probe::partner);
    }
};

// Runs a call of a behaviour's own during a frame.
class DuringFrame : public Behaviour {
public:
    std::function<void()> call;
    void Update() override {
        // The first Step of a test finds no call set yet, so an empty function has to be passed
        // over.
        if (call) call();
        // Reset only after the call has returned, so the function is not destroyed while it runs,
        // and a later frame does not run it again.
        call = nullptr;
    }
};

// A world with every kind of object a misuse can meet:
//   A/B/C   a scene tree, with a probe on A and on B
//   D/E     a scene tree due to be destroyed at the end of the frame
//   X       destroyed, still held here
//   T/U     a tree outside the world
//   P       made this frame, with a probe whose Start has not run yet
struct Scene {
    // Holding the objects here keeps X readable after the world has dropped it, and keeps the raw
    // probe pointers below valid for as long as the scene lives.
    std::shared_ptr<GameObject> a, b, c, d, e, x, t, u, p;
    Probe* aProbe = nullptr;
    Probe* xProbe = nullptr;

    Scene() {
        a = GameObject::Create("A");
        aProbe = a->AddComponent<Probe>();
        b = GameObject::Create("B", a.get());
        b->AddComponent<Probe>();
        c = GameObject::Create("C", b.get());
        x = GameObject::Create("X");
        xProbe = x->AddComponent<Probe>();
        World::Get().Destroy(x.get());
        // The order matters: this frame finishes X off. If D and P were made before it, D would be
        // destroyed already and the Start of P's probe would have run.
        World::Get().Step();
        d = GameObject::Create("D");
        e = GameObject::Create("E", d.get());
        // No Step follows, so D and its child E stay marked as being destroyed while the misuse is
        // tried.
        World::Get().Destroy(d.get());
        t = GameObject::CreateDetached("T");
        // Parented to T while T is outside the world, so U is outside it too.
        u = GameObject::CreateChildDetached("U", *t);
        p = GameObject::Create("P");
        p->AddComponent<Probe>();
    }
};

// Writes a tree as one string, parent before children and children in order, so a changed flag,
// component or parent shows up as a difference. The detached T, for example, starts as "T detached
// [".
void DumpTree(const GameObject& o, std::string& out) {
    out += o.name + (o.activeSelf() ? "" : " inactive") + (o.destroyed() ? " destroyed" : "") +
           (o.beingDestroyed() ? " dying" : "") + (o.inWorld() ? "" : " detached") +
           (o.dontDestroyOnLoad() ? " kept" : "") + " [";
    for (const auto& comp : o.components()) {
        out += comp->TypeName() + (comp->destroyed() ? " destroyed" : "");
        // Only a Behaviour has an enabled flag; another kind of component prints neither "on" nor
        // "off".
        if (auto* beh = dynamic_cast<const Behaviour*>(comp.get())) out += beh->enabled() ? " on" : " off";
        out += ", ";
    }
    out += "] {";
    for (const auto& ch : o.children()) DumpTree(*ch, out);
    out += "} ";
}

// Everything a refused call must leave as it found it.
std::string Snapshot(const Scene& s) {
    std::string out = "roots: ";
    // Walks the roots in their order, so an object added, lost or moved to another place changes
    // the text.
    for (const auto& r : World::Get().roots()) DumpTree(*r, out);
    out += "| held: ";
    // X and T are not among the world's roots, so they have to be written separately or a change
    // to them would go unseen.
    DumpTree(*s.x, out);
    DumpTree(*s.t, out);
    return out;
}

class Misuse : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        // Registered by name because one case looks the type up with Find("Probe") and others send
        // messages to it.
        Registry::Get().Register<Probe>("Probe");
        Registry::Get().Register<DuringFrame>("DuringFrame");
        World::Get().Clear();
        World::Get().sampleInput = nullptr;
        Time::time = 0;
        Time::frameCount = 0;
    }
    void TearDown() override { World::Get().Clear(); }
};

TEST_F(Misuse, IsRefusedWithTheObjectsNamedAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> call;
        // The whole text of the one error expected, compared exactly and not just searched for.
        std::string error;
    };
    // Objects are named by their path from the root, so C reads "A/B/C". Calls that return
    // something also expect null or false, next to the logged error.
    const Case cases[] = {
        {"parent under itself", [](Scene& s) { s.a->SetParent(s.a.get()); },
         "Cannot parent \"A\" under \"A\": an object cannot be its own parent"},
        {"parent under its descendant", [](Scene& s) { s.a->SetParent(s.c.get()); },
         "Cannot parent \"A\" under \"A/B/C\": \"A/B/C\" is its descendant"},
        {"parent under an object being destroyed", [](Scene& s) { s.b->SetParent(s.d.get()); },
         "Cannot parent \"A/B\" under \"D\": \"D\" is being destroyed"},
        {"parent under the child of one being destroyed", [](Scene& s) { s.c->SetParent(s.e.get(), false); },
         "Cannot parent \"A/B/C\" under \"D/E\": \"D/E\" is being destroyed"},
        {"parent under a destroyed object", [](Scene& s) { s.b->SetParent(s.x.get()); },
         "Cannot parent \"A/B\" under \"X\": \"X\" is destroyed"},
        {"parent a destroyed object", [](Scene& s) { s.x->SetParent(s.a.get()); },
         "Cannot parent \"X\" under \"A\": \"X\" is destroyed"},
        {"move a destroyed object to the top", [](Scene& s) { s.x->SetParent(nullptr); },
         "Cannot parent \"X\" at the top: \"X\" is destroyed"},
        {"parent a scene object under a detached one", [](Scene& s) { s.b->SetParent(s.u.get()); },
         "Cannot parent \"A/B\" under \"T/U\": only one of them is in the running scene (use AttachDetached)"},
        {"parent a detached object under a scene one", [](Scene& s) { s.t->SetParent(s.a.get()); },
         "Cannot parent \"T\" under \"A\": only one of them is in the running scene (use AttachDetached)"},
        {"attach a tree under its descendant", [](Scene& s) { GameObject::AttachDetached(s.t, *s.u); },
         "Cannot attach \"T\" under \"T/U\": \"T/U\" is its descendant"},
        {"attach a tree under itself", [](Scene& s) { GameObject::AttachDetached(s.t, *s.t); },
         "Cannot attach \"T\" under \"T\": an object cannot be its own parent"},
        {"attach an object that is in the scene", [](Scene& s) { GameObject::AttachDetached(s.b, *s.t); },
         "Cannot attach \"A/B\" under \"T\": \"A/B\" is already in the running scene (use SetParent)"},
        {"attach under an object being destroyed", [](Scene& s) { GameObject::AttachDetached(s.t, *s.e); },
         "Cannot attach \"T\" under \"D/E\": \"D/E\" is being destroyed"},
        {"attach a destroyed object", [](Scene& s) { GameObject::AttachDetached(s.x, *s.a); },
         "Cannot attach \"X\" under \"A\": \"X\" is destroyed"},
        {"create under an object being destroyed", [](Scene& s) { EXPECT_FALSE(GameObject::Create("N", s.e.get())); },
         "Cannot create \"N\" under \"D/E\": it is being destroyed"},
        {"create under a destroyed object", [](Scene& s) { EXPECT_FALSE(GameObject::Create("N", s.x.get())); },
         "Cannot create \"N\" under \"X\": it is destroyed"},
        {"build a detached child under a scene object",
         [](Scene& s) { EXPECT_FALSE(GameObject::CreateChildDetached("N", *s.a)); },
         "Cannot create \"N\" under \"A\": it is in the running scene (use Create)"},
        {"destroy an object twice in a frame", [](Scene& s) { World::Get().Destroy(s.d.get()); },
         "Cannot destroy \"D\": it is already being destroyed"},
        {"destroy a destroyed object", [](Scene& s) { World::Get().Destroy(s.x.get()); },
         "Cannot destroy \"X\": it is already destroyed"},
        {"destroy a destroyed component", [](Scene& s) { World::Get().Destroy(s.xProbe); },
         "Cannot destroy Probe on \"X\": it is already destroyed"},
        {"add a component to a destroyed object", [](Scene& s) { EXPECT_FALSE(s.x->AddComponent<Probe>()); },
         "Cannot add Probe to \"X\": it is destroyed"},
        {"add a component by type to a destroyed object",
         [](Scene& s) { EXPECT_FALSE(s.x->AddComponent(*Registry::Get().Find("Probe"))); },
         "Cannot add Probe to \"X\": it is destroyed"},
        {"deactivate through a reference to a destroyed object",
         [](Scene& s) {
             // The object is destroyed but still held by the scene, so the reference reaches it
             // and the error can name it. In the next case nothing is left to name.
             Ref<GameObject> ref = s.x->ref();
             ref->SetActive(false);
         },
         "Cannot deactivate \"X\": it is destroyed"},
        {"call through a reference whose object is gone",
         [](Scene& s) {
             // The shared pointer returned here is a temporary. It ends with this statement and
             // takes the object with it, while the reference stays.
             Ref<GameObject> gone = GameObject::CreateDetached("Gone")->ref();
             // Guard runs the function as if it were the probe's Update and turns an exception
             // into one logged error that names the call, the type and the object.
             World::Guard(s.aProbe, "Update", [&] { gone->SetActive(false); });
         },
         "Exception in Update of Probe on \"A\": a reference to a GameObject points to a destroyed object"},
        {"call through a field's reference that was never set",
         [](Scene& s) { World::Guard(s.aProbe, "Update", [&] { s.aProbe->partner->Ping(); }); },
         "Exception in Update of Probe on \"A\": Probe.partner: the reference to a Probe is not set"},
        {"call through a field's reference whose component is gone",
         [](Scene& s) {
             auto gone = GameObject::CreateDetached("Gone");
             Probe* p = gone->AddComponent<Probe>();
             // Built from the owning pointer together with the probe's address. The reference does
             // not keep its target alive, as the reset below relies on.
             s.aProbe->partner = Ref<Probe>::FromAliased(p->shared_from_this(), p);
             gone.reset();
             World::Guard(s.aProbe, "Update", [&] { s.aProbe->partner->Ping(); });
         },
         "Exception in Update of Probe on \"A\": Probe.partner: the reference to a Probe points to a destroyed object"},
        {"disable a destroyed behaviour", [](Scene& s) { s.xProbe->SetEnabled(false); },
         "Cannot disable Probe on \"X\": it is destroyed"},
        {"add a scene root twice", [](Scene& s) { World::Get().AddRoot(s.a); },
         "Cannot add \"A\" to the running scene: it is already in it"},
        {"add a scene child as a root", [](Scene& s) { World::Get().AddRoot(s.b); },
         "Cannot add \"A/B\" to the running scene: it is already in it"},
        {"add a destroyed object as a root", [](Scene& s) { World::Get().AddRoot(s.x); },
         "Cannot add \"X\" to the running scene: it is destroyed"},
        {"keep a dying object across loads", [](Scene& s) { World::Get().DontDestroyOnLoad(s.e.get()); },
         "Cannot keep \"D/E\" across scene loads: it is being destroyed"},
        {"send a message to a destroyed object", [](Scene& s) { EXPECT_FALSE(SendMessage(*s.x, "Ping", Value{})); },
         "Cannot send Ping to \"X\": it is destroyed"},
        {"hand input to a behaviour before its Start",
         [](Scene& s) { World::Get().DispatchInput([&] { EXPECT_FALSE(SendMessage(*s.p, "Ping", Value{})); }); },
         "Cannot send Ping to Probe on \"P\": its Start has not run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the last case left in the world, so the snapshot holds just the objects of
        // the new scene.
        World::Get().Clear();
        Scene scene;
        // Taken before the call and compared after it. The scene is built anew for each case, so a
        // case that sets a field such as partner cannot affect the next one.
        const std::string before = Snapshot(scene);
        // Emptied after the scene is built, since building it logs Awake and OnEnable calls and
        // the destruction of X.
        g_calls.clear();
        Debug::ClearCapture();

        c.call(scene);

        std::vector<std::string> errors;
        for (const auto& line : Debug::Captured())
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        // Comparing whole lists also fails on a second error, so a refusal has to be reported once
        // and in these words. Lines of other levels are ignored.
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
        EXPECT_EQ(Snapshot(scene), before);
        EXPECT_EQ(g_calls, std::vector<std::string>{});
    }
}

// Loading a scene at once or clearing the world from inside a frame would free the objects
// whose calls are running; both are refused, and the frame ends normally.
TEST_F(Misuse, LoadSceneNowAndClearAreRefusedDuringAFrame) {
    // Counts the builder's runs, which shows whether a refused load got as far as building
    // anything.
    int built = 0;
    World::Get().SetSceneBuilder(
        [&](const std::string& name, std::vector<std::shared_ptr<GameObject>>& roots, std::string&) {
            ++built;
            roots.push_back(GameObject::CreateDetached(name));
            return true;
        });
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string error;
    };
    const Case cases[] = {
        {"load at once", [] { EXPECT_FALSE(World::Get().LoadSceneNow("Other")); },
         "Cannot load the scene \"Other\" during a frame: its objects are in use (LoadScene loads at the end of the "
         "frame)"},
        {"clear", [] { World::Get().Clear(); }, "Cannot clear the world during a frame: its objects are in use"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Clear();
        built = 0;
        ASSERT_TRUE(World::Get().LoadSceneNow("First"));
        auto* runner = GameObject::Find("First")->AddComponent<DuringFrame>();
        World::Get().Step();  // Start
        // Set after the first Step, so that the misuse runs inside Update of the next one, in the
        // middle of a frame.
        runner->call = c.call;
        Debug::ClearCapture();
        World::Get().Step();
        EXPECT_TRUE(Debug::CapturedContains(c.error));
        // The one run is the load of "First"; the refused load must stop before it reaches the
        // builder.
        EXPECT_EQ(built, 1);
        EXPECT_EQ(World::Get().activeSceneName(), "First");
        // An assert, because the next line indexes the first root.
        ASSERT_EQ(World::Get().roots().size(), 1u);
        EXPECT_FALSE(World::Get().roots()[0]->destroyed());
    }
    // Between frames both work.
    EXPECT_TRUE(World::Get().LoadSceneNow("Other"));
    EXPECT_EQ(World::Get().activeSceneName(), "Other");
    // The builder holds a reference to the local counter, so it has to be removed before this test
    // returns.
    World::Get().SetSceneBuilder(nullptr);
}

}  // namespace
