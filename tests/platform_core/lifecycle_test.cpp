// The frame's lifecycle order, routines and their waits, and what survives a scene load.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

using namespace platform;

namespace {

// Shared log that the behaviours append to and the tests compare. Entries stand in call order, so
// one vector comparison checks both which calls ran and in what sequence.
std::vector<std::string> g_events;

class Probe : public Behaviour {
public:
    // OnDestroy uses this too, so the owner and its name must still be readable while the object
    // is being destroyed.
    std::string tag() const { return gameObject().name; }
    void Awake() override { g_events.push_back(tag() + ".Awake"); }
    void OnEnable() override { g_events.push_back(tag() + ".OnEnable"); }
    void Start() override { g_events.push_back(tag() + ".Start"); }
    void Update() override { g_events.push_back(tag() + ".Update"); }
    void LateUpdate() override { g_events.push_back(tag() + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(tag() + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag() + ".OnDestroy"); }
};

// Its routines log the frame number after a wait, which lets a test tell in which frame, and where
// in that frame, a wait resumed.
class Waiter : public Behaviour {
public:
    // The name is taken by value because a coroutine keeps its parameters in its own frame. A
    // reference to the caller's temporary string would dangle after the first suspension.
    Routine Seconds(double s, std::string name) {
        g_events.push_back(name + ".begin");
        co_await WaitSeconds(s);
        g_events.push_back(name + ".end@" + std::to_string(Time::frameCount));
    }
    Routine Frames(std::string name) {
        co_await NextFrame();
        g_events.push_back(name + ".frame@" + std::to_string(Time::frameCount));
        co_await EndOfFrame();
        g_events.push_back(name + ".eof@" + std::to_string(Time::frameCount));
        co_await FixedStep();
        g_events.push_back(name + ".fixed@" + std::to_string(Time::frameCount));
    }
    // The await is on the started child, so the parent's line can be logged only once the child
    // has finished. At 1/60 s a frame, 0.05 s is about three frames.
    Routine Parent() {
        co_await StartCoroutine(Seconds(0.05, "child"));
        g_events.push_back("parent.after@" + std::to_string(Time::frameCount));
    }
    Routine Throws() {
        // Waiting first moves the throw out of the StartCoroutine call and into a resume made by
        // the frame, which is where the test wants it handled.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    // A marker for every frame the component is enabled in: routine events are placed before or
    // after it, and it shows that a frame ran on to its late updates.
    void LateUpdate() override { g_events.push_back("late@" + std::to_string(Time::frameCount)); }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        World::Get().Clear();
        // A fixed step makes frame numbers predictable: 120 steps are 2 s of game time, whatever
        // the speed of the machine.
        World::Get().SetFixedFrameTime(1.0 / 60.0);
        World::Get().sampleInput = nullptr;
        Time::time = 0;
        Time::frameCount = 0;
        // Emptied after World::Clear, because clearing can itself run OnDisable and OnDestroy on
        // leftover probes and log them here.
        g_events.clear();
        Debug::ClearCapture();
    }
    void TearDown() override { World::Get().Clear(); }
    // Hands over the events since the last call and empties the log, so an expectation covers just
    // the steps between two takes.
    static std::vector<std::string> take() {
        auto e = g_events;
        g_events.clear();
        return e;
    }
};

TEST_F(WorldTest, LifecycleOrderAcrossFramesAndDeactivation) {
    auto root = GameObject::Create("a");
    root->AddComponent<Probe>();
    auto child = GameObject::Create("b", root.get());
    auto* b = child->AddComponent<Probe>();
    // Awake and OnEnable run inside AddComponent, before any frame, so a's pair is complete before
    // b's begins. Start is left for the first Step.
    EXPECT_EQ(take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    World::Get().Step();
    // The phases go across objects: both Starts come before the first Update, and both Updates
    // before the first LateUpdate.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));

    // Only the root's own flag changes, yet b is told as well, because an object under an inactive
    // parent is not active.
    root->SetActive(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable"}));
    World::Get().Step();
    EXPECT_TRUE(take().empty());

    // Disabled behaviours get no Update; activation again calls OnEnable but never a second Awake or Start.
    b->SetEnabled(false);
    // b was disabled while its tree was inactive, so this activation skips it and the events below
    // name a alone.
    root->SetActive(true);
    World::Get().Step();
    EXPECT_EQ(take(), (std::vector<std::string>{"a.OnEnable", "a.Update", "a.LateUpdate"}));

    World::Get().Destroy(root.get());
    EXPECT_TRUE(take().empty()) << "destruction waits for the end of the frame";
    World::Get().Step();
    auto e = take();
    // The frame may log other calls before the destruction, so just the last three entries are
    // checked. The assert also keeps the unsigned size() - 3 from wrapping round on a shorter
    // list.
    ASSERT_GE(e.size(), 3u);
    EXPECT_EQ(e[e.size() - 3], "a.OnDisable");
    EXPECT_EQ(e[e.size() - 2], "a.OnDestroy");
    // b has no OnDisable here because it was already disabled. OnDestroy still reaches it, after
    // its parent's.
    EXPECT_EQ(e.back(), "b.OnDestroy");
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(WorldTest, RoutineWaitsResumeInTheirPlaceInTheFrame) {
    auto o = GameObject::Create("W");
    auto* w = o->AddComponent<Waiter>();
    World::Get().Step();  // frame 1
    take();
    // The call to Frames makes the routine and StartCoroutine runs it up to NextFrame. Nothing is
    // logged before that wait, so the log stays empty.
    w->StartCoroutine(w->Frames("r"));
    EXPECT_TRUE(take().empty()) << "a routine runs at once up to its first wait";
    for (int i = 0; i < 3; ++i) World::Get().Step();  // frames 2..4
    auto e = take();
    // frame 2: after Update, before LateUpdate; then at the end of the same frame.
    std::vector<std::string> expectStart{"r.frame@2", "late@2", "r.eof@2"};
    ASSERT_GE(e.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + 3), expectStart);
    bool fixedSeen = false;
    // rfind with position 0 can match only at the start, so this is a "starts with" test. The
    // frame of the fixed step is left open; it just has to come within the three steps.
    for (auto& s : e) fixedSeen |= s.rfind("r.fixed@", 0) == 0;
    EXPECT_TRUE(fixedSeen);
}

TEST_F(WorldTest, WaitSecondsCountsGameTime) {
    auto o = GameObject::Create("W");
    auto* w = o->AddComponent<Waiter>();
    World::Get().Step();  // frame 1, time 1/60
    take();
    w->StartCoroutine(w->Seconds(2.0, "two"));
    // These steps end at frame 131, ten past the expected one, so a routine ending a little late
    // would show up with its wrong frame number.
    for (int i = 0; i < 130; ++i) World::Get().Step();
    auto e = take();
    std::vector<std::string> ends;
    for (auto& s : e)
        if (s.find(".end@") != std::string::npos) ends.push_back(s);
    // Started at frame 1 (t = 1/60): time reaches 2 s later in frame 121.
    EXPECT_EQ(ends, (std::vector<std::string>{"two.end@121"}));
}

TEST_F(WorldTest, NestedRoutineAndExceptionEndOnlyThatRoutine) {
    auto o = GameObject::Create("W");
    auto* w = o->AddComponent<Waiter>();
    World::Get().Step();
    take();
    w->StartCoroutine(w->Parent());
    // Both routines run on the same behaviour, so an exception that spread beyond its own routine
    // would stop the parent or its child as well.
    w->StartCoroutine(w->Throws(), "Throws");
    // Ten steps after frame 1 end at frame 11, which is the number the last check looks for.
    for (int i = 0; i < 10; ++i) World::Get().Step();
    auto e = take();
    bool after = false;
    for (auto& s : e) after |= s.rfind("parent.after@", 0) == 0;
    EXPECT_TRUE(after);
    EXPECT_TRUE(Debug::CapturedContains("boom"));
    EXPECT_EQ(w->runningRoutineCount(), 0u);
    // The frame went on: late updates still ran after the exception.
    EXPECT_NE(std::find(e.begin(), e.end(), "late@11"), e.end());
}

TEST_F(WorldTest, RoutinesEndOnDeactivationButNotOnDisable) {
    auto o = GameObject::Create("W");
    auto* w = o->AddComponent<Waiter>();
    World::Get().Step();
    w->StartCoroutine(w->Seconds(0.1, "kept"));
    w->SetEnabled(false);
    // 0.1 s is about six frames, so ten steps leave room for the routine to end.
    for (int i = 0; i < 10; ++i) World::Get().Step();
    bool kept = false;
    for (auto& s : g_events) kept |= s.rfind("kept.end@", 0) == 0;
    EXPECT_TRUE(kept) << "disabling the component alone does not stop its routines";
    take();
    // Enabled again, so that the second half tests deactivation of the object and nothing else.
    w->SetEnabled(true);
    w->StartCoroutine(w->Seconds(0.1, "cut"));
    // Off and on with no frame between: the deactivation itself ends the routine, and activating
    // the object again does not bring it back.
    o->SetActive(false);
    o->SetActive(true);
    for (int i = 0; i < 10; ++i) World::Get().Step();
    for (auto& s : take()) EXPECT_EQ(s.find("cut.end"), std::string::npos) << s;
    EXPECT_EQ(w->runningRoutineCount(), 0u);
}

TEST_F(WorldTest, SceneLoadReplacesObjectsAndEndsTheirRoutines) {
    // Stands in for reading scene files: it fills roots with detached objects, or sets error and
    // returns false when the scene cannot be built.
    World::Get().SetSceneBuilder(
        [](const std::string& name, std::vector<std::shared_ptr<GameObject>>& roots, std::string& error) {
            if (name == "Broken") {
                error = "no such scene";
                return false;
            }
            roots.push_back(GameObject::CreateDetached(name + "Root"));
            return true;
        });
    ASSERT_TRUE(World::Get().LoadSceneNow("A"));
    auto keep = GameObject::Create("Keeper");
    World::Get().DontDestroyOnLoad(keep.get());
    // The same wait is started on an object that outlives the load and on one that does not, so
    // the load is the only difference between them.
    auto* kw = keep->AddComponent<Waiter>();
    auto* aw = GameObject::Find("ARoot")->AddComponent<Waiter>();
    World::Get().Step();
    kw->StartCoroutine(kw->Seconds(0.5, "keeper"));
    aw->StartCoroutine(aw->Seconds(0.5, "scene"));

    World::Get().LoadScene("B");
    EXPECT_EQ(World::Get().activeSceneName(), "A") << "a load happens at the end of the frame";
    World::Get().Step();
    EXPECT_EQ(World::Get().activeSceneName(), "B");
    EXPECT_EQ(GameObject::Find("ARoot"), nullptr);
    EXPECT_NE(GameObject::Find("BRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    // 0.5 s is about 30 frames, so by now both waits would be over. A missing "scene.end"
    // therefore means the routine was ended, not that it is still waiting.
    for (int i = 0; i < 40; ++i) World::Get().Step();
    bool keeperEnded = false, sceneEnded = false;
    for (auto& s : g_events) {
        keeperEnded |= s.rfind("keeper.end", 0) == 0;
        sceneEnded |= s.rfind("scene.end", 0) == 0;
    }
    EXPECT_TRUE(keeperEnded);
    EXPECT_FALSE(sceneEnded);

    // A scene that cannot be built leaves the running one in place and says why.
    World::Get().LoadScene("Broken");
    World::Get().Step();
    EXPECT_EQ(World::Get().activeSceneName(), "B");
    EXPECT_NE(GameObject::Find("BRoot"), nullptr);
    EXPECT_TRUE(Debug::CapturedContains("no such scene"));
}

TEST_F(WorldTest, FindSeesOnlyActiveObjectsButTransformFindSeesAll) {
    auto root = GameObject::Create("Canvas");
    auto panel = GameObject::Create("Panel", root.get());
    auto button = GameObject::Create("Button3", panel.get());
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button3"), button.get());
    panel->SetActive(false);
    // The button's own flag is still on; its inactive parent is enough to hide it from Find.
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button3"), nullptr);
    EXPECT_EQ(root->transform().Find("Panel/Button3"), &button->transform());
    EXPECT_EQ(GameObject::FindIncludingInactive("Canvas/Panel/Button3"), button.get());
}

TEST_F(WorldTest, WorldPositionThroughParents) {
    auto parent = GameObject::Create("P");
    parent->transform().SetLocalPosition({0, -20, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    auto child = GameObject::Create("C", parent.get());
    child->transform().SetLocalPosition({1, 0, 0});
    // The child's local position is scaled, turned, then moved: (1, 0, 0) becomes (2, 0, 0), then
    // (0, 2, 0) after 90 degrees about z, then (0, -18, 0).
    Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, -18, 1e-5);
    // Setting a world position has to undo the parent's transform: (3, -20, 5) less (0, -20, 0) is
    // (3, 0, 5), turned back it is (0, -3, 5), and divided by the scale it is the local (0, -1.5,
    // 5).
    child->transform().SetPosition({3, -20, 5});
    Vector3 back = child->transform().position();
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, -20, 1e-4);
    EXPECT_NEAR(back.z, 5, 1e-4);
}

}  // namespace

// Switches another tree's behaviour back on when it is switched off, and looks at it when
// destroyed, as a screen gives the fairy her collider back.
class GivesBack : public Behaviour {
public:
    // Must be set before the tree ends, since both calls below go through it without a check.
    Ref<Behaviour> other;
    void OnDisable() override { other->SetEnabled(true); }
    void OnDestroy() override { g_events.push_back(other->enabled() ? "other still there" : "other off"); }
};

// Trees that end together (the quit, a scene load, objects destroyed in one frame): none is
// destroyed before every one has been switched off and told, whatever their order.
TEST_F(WorldTest, TreesEndingTogetherNeverReachIntoDestroyedOnes) {
    World::Get().SetSceneBuilder(
        [](const std::string& name, std::vector<std::shared_ptr<GameObject>>& roots, std::string&) {
            roots.push_back(GameObject::CreateDetached(name + "Root"));
            return true;
        });
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the world cleared", [] { World::Get().Clear(); }},
        {"another scene",
         [] {
             World::Get().LoadScene("Next");
             World::Get().Step();
         }},
        {"both destroyed in a frame",
         [] {
             World::Get().Destroy(GameObject::Find("Fairy"));
             World::Get().Destroy(GameObject::Find("Menu"));
             World::Get().Step();
         }},
    };
    // Three endings with two creation orders make six runs, because the order in which the trees
    // were made must not matter.
    for (const auto& c : cases)
        for (const bool fairyFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (fairyFirst ? ", the fairy made first" : ", the menu made first"));
            World::Get().Clear();
            ASSERT_TRUE(World::Get().LoadSceneNow("First"));
            std::shared_ptr<GameObject> fairy, menu;
            if (fairyFirst) fairy = GameObject::Create("Fairy");
            menu = GameObject::Create("Menu");
            if (!fairyFirst) fairy = GameObject::Create("Fairy");
            auto* collider = fairy->AddComponent<Probe>();
            auto* screen = menu->AddComponent<GivesBack>();
            screen->other = collider->ref<Behaviour>();
            // Switched off so that GivesBack has something to switch on again; "other still there"
            // is logged only if that took effect before its OnDestroy.
            collider->SetEnabled(false);
            World::Get().Step();
            Debug::ClearCapture();
            g_events.clear();
            c.end();
            // The message is evaluated only when the check fails, and then at least one line has
            // been captured, so back() has an element.
            EXPECT_FALSE(Debug::CapturedContains("destroyed")) << Debug::Captured().back().text;
            EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "other still there"), 1);
            // The local shared pointers keep both objects alive after the world has let go of
            // them, so their flags can still be read.
            EXPECT_TRUE(fairy->destroyed() && menu->destroyed());
        }
    World::Get().SetSceneBuilder(nullptr);
}
