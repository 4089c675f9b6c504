// The script driver against a small scene built in code: frame timing of every input command,
// the report format and exit status, argument quoting, expressions and the check windows.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/automation/script_driver.hpp"
#include "platform/core/files.hpp"
#include "platform/core/random.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/io/prefs.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/engine_harness.hpp"

using namespace platform;

namespace {

// Plays script text through ScriptDriver in a scene of a few objects and compares the report, the
// exit status, the frames used and what changed. Run gives the driver hooks that step the World,
// note screenshot paths and hand over g_hostCalls. During those steps the Counter on Button writes
// the input it sees into g_events, numbered from g_start, which Run sets just before driving.
// These lists are shared by the whole process: SetUp empties the events and the host calls, and a
// test that runs several scripts empties the events itself where it compares them.
std::vector<std::string> g_events;  // "down@N", "up@N", "esc@N", "escUp@N" relative to the run's start
// Frame count when the latest Run began. The first step has already raised the count when Update
// looks, so its events read @1, not @0.
long long g_start = 0;
// Not emptied by SetUp: it grows across tests, so a test that reads it clears it first.
std::vector<float> g_xs;  // the pointer's x in every frame it is held down
// What the scene told its host: the driver sees a host only through its hook.
std::vector<std::pair<std::string, std::vector<std::string>>> g_hostCalls;

class Counter : public Behaviour {
public:
    static inline int score = 0;
    std::string label = "hi";
    float speed = 1.505f;
    std::vector<int> numbers{10, 20, 30};
    Ref<GameObject> target;
    Ref<Counter> buddy;

    // Writes down input edges as the scene sees them, one look per frame. The press is looked at
    // before the release, so a click that does both within a frame gives down@1, up@1 in that
    // order. The pointer's x is kept while the button is held, the frame of the release left out.
    void Update() override {
        auto at = [](const char* what) { g_events.push_back(what + std::to_string(Time::frameCount - g_start)); };
        if (Input::GetMouseButtonDown(0)) at("down@");
        if (Input::GetMouseButtonUp(0)) at("up@");
        if (Input::GetKeyDown(KeyCode::Escape)) at("esc@");
        if (Input::GetKeyUp(KeyCode::Escape)) at("escUp@");
        if (Input::GetMouseButton(0)) g_xs.push_back(Input::mousePosition().x);
    }
    void SetLabel(std::string s) { label = std::move(s); }
    void Aim(GameObject* o) { target = o ? o->ref() : Ref<GameObject>{}; }
    // Leaves one trace in the log and one in the host's calls, so one command can test both
    // windows.
    void Ping(std::string s) {
        Debug::Log("ping " + s);
        g_hostCalls.push_back({"callFlurry", {s}});
    }
    // The marker comes last, so it is among the newest lines and outlives a drop of the oldest
    // ones.
    void Flood(int n) {
        for (int i = 0; i < n; ++i) Debug::Log("flood");
        Debug::Log("marker");
    }

    // The fields and the static are what expect and set can name here; the ops are what call can
    // name. A name that is not registered is reported as missing, as "nothing" and "Jump" are
    // below.
    static void Describe(TypeBuilder<Counter>& t) {
        t.field("label", &Counter::label);
        t.field("speed", &Counter::speed);
        t.field("numbers", &Counter::numbers);
        t.field("target", &Counter::target);
        t.field("buddy", &Counter::buddy);
        t.op("SetLabel", &Counter::SetLabel);
        t.op("Aim", &Counter::Aim);
        t.op("Ping", &Counter::Ping);
        t.op("Flood", &Counter::Flood);
        t.staticField("score", &Counter::score);
    }
};

struct Outcome {
    int status;
    std::string out;
};

// A scene with an object for each situation the commands must tell apart: Button in the middle of
// the screen, Shirt and Other for references, Far off screen and Hidden inactive. gtest makes a
// fresh fixture for each test, but a test that calls Run several times goes on in the same scene.
class ScriptDriverTest : public ::testing::Test {
protected:
    EngineHarness h{100, 200};
    std::vector<std::filesystem::path> shots;
    bool shotsSucceed = true;

    void SetUp() override {
        // The registry outlives the fixture, so the type is registered once per process.
        if (!Registry::Get().Find("Counter")) Registry::Get().Register<Counter>("Counter");
        Screen::SetSize(100, 200);
        g_events.clear();
        g_hostCalls.clear();
        // A static, so a value set by an earlier test would otherwise remain.
        Counter::score = 7;

        auto cam = GameObject::Create("Main Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;

        auto shirt = GameObject::Create("Shirt");
        shirt->transform().SetLocalPosition({1, 1, 0});
        shirt->AddComponent<SpriteRenderer>()->sprite =
            Sprite::Create(Texture::Create(4, 4), 0, 0, 4, 4, {0.5f, 0.5f}, 100, "Odeca/Majice#2");

        auto other = GameObject::Create("Other");
        other->AddComponent<Counter>()->label = "other";
        other->transform().SetLocalPosition({0, 3, 0});

        // Stays at the origin, which the camera shows at the screen's centre, (50, 100): tapat and
        // clickat aim at the same point by its pixels.
        auto button = GameObject::Create("Button");
        button->AddComponent<BoxCollider>();
        auto* c = button->AddComponent<Counter>();
        c->target = shirt->ref();
        c->buddy = other->GetComponent<Counter>()->ref<Counter>();
        // The Counter on "Other" comes first in the scene; this one listens to input alone.
        other->GetComponent<Counter>()->SetEnabled(false);

        // Has a collider like Button, so its place off screen is what makes a tap fail.
        GameObject::Create("Far")->AddComponent<BoxCollider>();
        GameObject::Find("Far")->transform().SetLocalPosition({100, 0, 0});
        GameObject::Create("Hidden")->SetActive(false);
        // Uses up the starting frame before any script, so it is not counted among a script's
        // frames.
        h.Frames(1);  // starts
    }

    // Drives a script given as text with a new driver, in the scene as the previous run left it.
    // The report names the script t.txt, which the expected lines repeat, as in FAIL t.txt:3. The
    // screenshot hook just notes the path and writes no picture, and the host calls are handed
    // over as a copy.
    Outcome Run(const std::string& script) {
        DriverHooks hooks;
        hooks.step = [] { World::Get().Step(); };
        hooks.screenshot = [this](const std::filesystem::path& p) {
            shots.push_back(p);
            return shotsSucceed;
        };
        hooks.hostCalls = [] { return g_hostCalls; };
        hooks.shotsDir = h.dataDir() / "shots";
        ScriptDriver driver(std::move(hooks));
        std::istringstream in(script);
        std::ostringstream out;
        g_start = Time::frameCount;
        int status = driver.Run(in, "t.txt", out);
        return {status, out.str()};
    }
    long long FramesRun() const { return Time::frameCount - g_start; }
};

TEST_F(ScriptDriverTest, InputCommandsTakeExactlyTheirFrames) {
    struct Case {
        const char* script;
        long long frames;
        std::vector<std::string> events;
    };
    // A frame is a sixtieth of a second: wait 1 is 60 frames, and wait 0.01, being 0.6 of a frame,
    // still takes one. A tap presses and releases in separate frames, a click within one. The
    // half-second drag is one frame to press, 30 to move and one to release, 32 in all.
    const Case cases[] = {
        {"tap Button", 2, {"down@1", "up@2"}},
        {"tapat 50 100", 2, {"down@1", "up@2"}},
        {"click Button", 1, {"down@1", "up@1"}},
        {"clickat 50 100\nclick Button", 2, {"down@1", "up@1", "down@2", "up@2"}},
        {"press Button\nrelease Button", 2, {"down@1", "up@2"}},
        {"drag Button Other 0.5", 32, {"down@1", "up@32"}},
        {"dragat 10 10 90 190 0", 2, {"down@1", "up@2"}},
        {"touch begin 0 50 100\ntouch move 0 Other\ntouch end 0", 3, {"down@1", "up@3"}},
        {"key escape", 2, {"esc@1", "escUp@2"}},
        {"wait 1", 60, {}},
        {"wait 0.01", 1, {}},
        {"frames 3", 3, {}},
        {"call Button SetLabel x", 1, {}},
    };
    for (const auto& c : cases) {
        g_events.clear();
        Outcome r = Run(c.script);
        EXPECT_EQ(r.status, 0) << c.script << "\n" << r.out;
        EXPECT_EQ(FramesRun(), c.frames) << c.script;
        EXPECT_EQ(g_events, c.events) << c.script;
    }
}

// Headless frames are drawn only when looked at; `draw` draws its one frame without a capture.
TEST_F(ScriptDriverTest, DrawRunsOneFrameAndDrawsIt) {
    int drawn = 0;
    // The hook refers to a local of this test, so it must be taken out again at the end, before
    // the local is gone.
    World::Get().draw = [&drawn] { ++drawn; };
    struct Case {
        const char* script;
        long long frames;
        int drawn;
    } cases[] = {{"frames 3", 3, 0}, {"draw", 1, 1}, {"draw\nframes 2\ndraw", 4, 2}};
    for (const auto& c : cases) {
        drawn = 0;
        Outcome r = Run(c.script);
        EXPECT_EQ(r.status, 0) << c.script << "\n" << r.out;
        EXPECT_EQ(FramesRun(), c.frames) << c.script;
        EXPECT_EQ(drawn, c.drawn) << c.script;
    }
    World::Get().draw = nullptr;
}

TEST_F(ScriptDriverTest, DragMovesInEqualStepsOnePerFrame) {
    g_xs.clear();
    // 0.05 s at 60 frames a second is 3 steps of 60 / 3 = 20 pixels; with the press at 0 that
    // makes four held positions, and the release follows in a fifth frame.
    Outcome r = Run("dragat 0 0 60 0 0.05");  // 3 steps
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(g_xs, (std::vector<float>{0, 20, 40, 60}));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 60);  // and up where it ended
}

// A finger at an offset from an object's screen point lands beside it whatever the screen's size.
TEST_F(ScriptDriverTest, TouchAtAnOffsetFromATarget) {
    // The finger is left down: the next Run moves and ends the same touch, so the state of the
    // input carries over between drivers.
    Outcome r = Run("touch begin 0 Button 10 -5");
    EXPECT_EQ(r.status, 0) << r.out;
    const auto at = Input::GetTouch(0).position;  // Button's point is the screen's centre
    EXPECT_EQ((Vector2{at.x, at.y}), (Vector2{60, 95}));
    r = Run("touch move 0 Button -20 30\ntouch end 0");
    EXPECT_EQ(r.status, 0) << r.out;
    const auto end = Input::mousePosition();
    EXPECT_EQ((Vector2{end.x, end.y}), (Vector2{30, 130}));
    // An offset needs both numbers: one alone, a word in place of a number and four numbers are
    // refused for their form, before a frame runs.
    for (const char* bad : {"touch begin 0 Button 10", "touch move 0 Button 1 x", "touch begin 0 1 2 3 4"}) {
        r = Run(bad);
        EXPECT_NE(r.out.find("-- usage: touch "), std::string::npos) << bad << "\n" << r.out;
        EXPECT_EQ(FramesRun(), 0) << bad;
    }
}

TEST_F(ScriptDriverTest, ReportsFailuresErrorsAndTheSummary) {
    struct Case {
        const char* script;
        std::vector<std::string> lines;  // each must appear in the output
        int status;
    };
    // The summary counts checks that held as passed. A command that worked adds nothing, but one
    // that could not run counts as failed, and the script goes on after it. Comments and empty
    // lines count in the line numbers, hence t.txt:3, and a trailing comment is left out of the
    // echoed command. quit ends the run without a failure, so the check after it is not made.
    const Case cases[] = {
        {"expect active Button", {"1 passed, 0 failed"}, 0},
        {"# a comment\n\nexpect Button:Counter.label hello  # trailing",
         {"FAIL t.txt:3: expect Button:Counter.label hello -- got hi", "0 passed, 1 failed"},
         1},
        {"tap Nobody\nexpect active Button", {"ERROR t.txt:1: tap Nobody -- no object", "1 passed, 1 failed"}, 1},
        {"tap Far", {"ERROR t.txt:1: tap Far -- \"Far\" is not on screen", "0 passed, 1 failed"}, 1},
        {"tap Hidden", {"ERROR t.txt:1: tap Hidden -- \"Hidden\" is inactive"}, 1},
        {"jump Button", {"ERROR t.txt:1: jump Button -- unknown command", "0 passed, 1 failed"}, 1},
        {"expect active \"open", {"ERROR t.txt:1:", "unterminated quote"}, 1},
        {"expect inactive Button\nexpect active Hidden",
         {"FAIL t.txt:1: expect inactive Button -- got active", "FAIL t.txt:2: expect active Hidden -- got inactive"},
         1},
        {"call Button SetLabel \"two words\"\nexpect Button:Counter.label \"two words\"", {"1 passed, 0 failed"}, 0},
        {"call Button Jump", {"ERROR t.txt:1: call Button Jump -- no component of \"Button\" has \"Jump\""}, 1},
        {"quit\nexpect active Nobody", {"0 passed, 0 failed"}, 0},
        // Scene names are plain names: nothing outside the scene folder is read.
        {"load ../../x\nexpect active Button",
         {"ERROR t.txt:1: load ../../x -- bad scene name \"../../x\"", "1 passed, 1 failed"},
         1},
        {"load /tmp/x", {"ERROR t.txt:1: load /tmp/x -- bad scene name"}, 1},
        {"load ..", {"ERROR t.txt:1: load .. -- bad scene name"}, 1},
    };
    for (const auto& c : cases) {
        Outcome r = Run(c.script);
        EXPECT_EQ(r.status, c.status) << c.script << "\n" << r.out;
        for (const auto& l : c.lines) EXPECT_NE(r.out.find(l), std::string::npos) << c.script << "\n" << r.out;
    }
}

TEST_F(ScriptDriverTest, DurationsAndCountsOverTheirLimitFailWithoutRunningFrames) {
    std::string draws = "random queue";
    for (int i = 0; i < 1001; ++i) draws += " 1";
    struct Case {
        std::string script, error;
    };
    // Drags may last 60 s, waits 600 s, and 36000 frames is the same 600 s at 60 a second. The
    // number with twenty digits is past what 64 bits hold, and the message still repeats it as it
    // was typed.
    const Case cases[] = {
        {"dragat 0 0 1 1 1e17", "dragat: 1e17 seconds is over the limit of 60 seconds"},
        {"drag Button Other 61", "drag: 61 seconds is over the limit of 60 seconds"},
        {"wait 1e300", "wait: 1e300 seconds is over the limit of 600 seconds"},
        {"frames 36001", "frames: 36001 frames is over the limit of 36000 frames"},
        {"frames 99999999999999999999", "frames: 99999999999999999999 frames is over the limit of 36000 frames"},
        {draws, "random queue: 1001 values is over the limit of 1000 values"},
    };
    for (const auto& c : cases) {
        Outcome r = Run(c.script);
        EXPECT_EQ(r.status, 1) << c.error;
        EXPECT_NE(r.out.find(" -- " + c.error + "\n"), std::string::npos) << r.out;
        EXPECT_EQ(FramesRun(), 0) << c.error;
    }
    // The command is refused whole: not even the first 1000 values were queued.
    EXPECT_EQ(Random::queued(), 0u);
}

// `until` waits in real time for what the game clock does not drive: a file that a thread writes.
TEST_F(ScriptDriverTest, UntilWaitsInRealTimeForTheWorldOutside) {
    const auto late = h.dataDir() / "late.txt";
    std::thread writer([late] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Files::WriteAtomic(late, std::string("done"));
    });
    const auto start = std::chrono::steady_clock::now();
    Outcome r = Run("until 10 file late.txt\nexpect file late.txt");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Joined before the checks, since destroying a thread that is still joinable ends the program.
    writer.join();
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("2 passed, 0 failed"), std::string::npos) << r.out;
    EXPECT_GE(seconds, 0.2);
    EXPECT_LT(seconds, 5.0);
    // Frames come at the wall clock's rate, not as fast as the machine runs them.
    EXPECT_GE(FramesRun(), 6);
    EXPECT_LE(FramesRun(), std::llround(seconds * 60) + 2);
}

TEST_F(ScriptDriverTest, UntilIsOneCheckThatFailsWithItsChecksMessage) {
    struct Case {
        const char* script;
        std::vector<std::string> lines;  // each must appear in the output
        // The most frames a row may run: 0.1 s is 6 frames, with 2 to spare; 0 means it must end
        // before the first step.
        long long maxFrames;
    };
    const Case cases[] = {
        // Already true: no frame runs.
        {"until 5 active Button\nexpect active Button", {"2 passed, 0 failed"}, 0},
        {"until 0.1 active Hidden", {"FAIL t.txt:1: until 0.1 active Hidden -- got inactive", "0 passed, 1 failed"}, 8},
        {"until 0.1 Button:Counter.label bye",
         {"FAIL t.txt:1: until 0.1 Button:Counter.label bye -- got hi", "0 passed, 1 failed"},
         8},
        // An object that never came: the error of the check when the time is up.
        {"until 0.1 Nobody.position 0", {"ERROR t.txt:1: until 0.1 Nobody.position 0 -- no object \"Nobody\""}, 8},
        // What cannot be a check, or a time out of bounds, fails at once.
        {"until 5 jump", {"ERROR t.txt:1: until 5 jump -- usage: expect EXPR VALUE"}, 0},
        {"until 5", {"ERROR t.txt:1: until 5 -- usage: until SECONDS CHECK"}, 0},
        {"until soon active Button", {"ERROR t.txt:1: until soon active Button -- not a number of seconds"}, 0},
        {"until -1 active Button", {"-- a duration cannot be negative"}, 0},
        {"until 601 active Button", {"-- until: 601 seconds is over the limit of 600 seconds"}, 0},
    };
    for (const auto& c : cases) {
        Outcome r = Run(c.script);
        for (const auto& l : c.lines) EXPECT_NE(r.out.find(l), std::string::npos) << c.script << "\n" << r.out;
        EXPECT_LE(FramesRun(), c.maxFrames) << c.script;
    }
}

TEST_F(ScriptDriverTest, ExpressionsReadThroughTheRegistry) {
    // Steps can be chained: buddy leads to the Counter on Other, target to Shirt and from there to
    // its SpriteRenderer. @Counter finds the one on Other, even though it is disabled. Quotes keep
    // a name or value with spaces in one argument.
    const char* script =
        "expect Counter::score 7\n"
        "expect Button:Counter.label hi\n"
        "expect Button:Counter.speed 1.5 0.01\n"
        "expect Button:Counter.numbers[1] 20\n"
        "expect Button:Counter.buddy.label other\n"
        "expect Button:Counter.buddy.enabled false\n"
        "expect Button:Counter.target Shirt\n"
        "expect Button:Counter.target.position \"1 1 0\"\n"
        "expect Button:Counter.target:SpriteRenderer.sprite Odeca/Majice#2\n"
        "expect Shirt:SpriteRenderer.sprite Odeca/Majice#2\n"
        "expect @Counter.label other\n"
        "expect Other.position.y 3\n"
        "expect \"Main Camera:Camera.orthographicSize\" 5\n"
        "expect Hidden.activeSelf false\n";
    Outcome r = Run(script);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("14 passed, 0 failed"), std::string::npos) << r.out;

    r = Run("expect Button:Counter.numbers[3] 0\nexpect Button:Counter.nothing 0\nexpect Nobody.position 0");
    EXPECT_NE(r.out.find("t.txt:1: expect Button:Counter.numbers[3] 0 -- index 3 outside"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("t.txt:2: expect Button:Counter.nothing 0 -- Counter has no field"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("t.txt:3: expect Nobody.position 0 -- no object \"Nobody\""), std::string::npos) << r.out;
}

TEST_F(ScriptDriverTest, SetAndCallWriteThroughTheRegistry) {
    // The order matters for Other's label: buddy points there, so the set writes "changed", and
    // the last call, whose @Counter finds that same component, replaces it with "first".
    Outcome r =
        Run("set Counter::score 9\n"
            "set Button:Counter.numbers[0] 5\n"
            "set Button.localPosition \"1 2 0\"\n"
            "set Hidden.activeSelf true\n"
            "set Button:Counter.buddy.label changed\n"
            "call Button Aim @Other\n"
            "call @Counter SetLabel first\n");
    EXPECT_EQ(r.status, 0) << r.out;
    auto* button = GameObject::Find("Button")->GetComponent<Counter>();
    EXPECT_EQ(Counter::score, 9);
    EXPECT_EQ(button->numbers, (std::vector<int>{5, 20, 30}));
    EXPECT_EQ(button->transform().localPosition(), (Vector3{1, 2, 0}));
    EXPECT_TRUE(GameObject::Find("Hidden"));
    EXPECT_EQ(button->target.get(), GameObject::Find("Other"));
    EXPECT_EQ(GameObject::Find("Other")->GetComponent<Counter>()->label, "first");  // changed, then the call
}

TEST_F(ScriptDriverTest, RandomQueueFeedsTheNextDraws) {
    Run("random queue 2 3");
    EXPECT_EQ(Random::Range(0, 10), 2);
    EXPECT_EQ(Random::Range(0, 10), 3);
    EXPECT_EQ(Random::queued(), 0u);
}

TEST_F(ScriptDriverTest, PreferencesCompareByStoredType) {
    // A string that differs is printed in quotes, while a deleted key reads as missing. The third,
    // fourth and seventh commands pass; the fifth and eighth fail, which makes the 3 and 2 of the
    // summary.
    Outcome r =
        Run("pref set-int zvuk 1\n"
            "pref set-string jezik local_en\n"
            "expect pref zvuk 1\n"
            "expect pref jezik local_en\n"
            "expect pref jezik 1\n"
            "pref delete zvuk\n"
            "expect no-pref zvuk\n"
            "expect pref zvuk 1\n");
    EXPECT_NE(r.out.find("FAIL t.txt:5: expect pref jezik 1 -- got \"local_en\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("FAIL t.txt:8: expect pref zvuk 1 -- got missing"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("3 passed, 2 failed"), std::string::npos) << r.out;
    EXPECT_FALSE(Prefs::HasKey("zvuk"));
}

TEST_F(ScriptDriverTest, HostAndLogChecksSeeOnlyTheirWindow) {
    // Both windows open at the start of the run, before the first command.
    Debug::Log("first scene awake");
    g_hostCalls.push_back({"HideBanner", {""}});
    // After the two clears the first ping no longer counts, so the second is the one callFlurry
    // the window holds. The nine expect lines are what the summary adds up to; the calls and
    // clears are not counted.
    Outcome r =
        Run("expect log \"first scene awake\"\n"
            "expect host HideBanner\n"
            "call Button Ping a\n"
            "expect log \"ping a\"\n"
            "expect host callFlurry a\n"
            "log clear\n"
            "host clear\n"
            "expect no-log \"ping a\"\n"
            "expect no-host callFlurry\n"
            "call Button Ping b\n"
            "expect host-count 1 callFlurry b\n"
            "expect host-count 1 callFlurry\n"
            "expect no-host callFlurry a\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("9 passed, 0 failed"), std::string::npos) << r.out;
}

TEST_F(ScriptDriverTest, LogWindowSurvivesTheCaptureDroppingItsOldestHalf) {
    // Logged before the run, these would fall into its window, which also sees earlier messages,
    // so log clear has to shut them out.
    for (int i = 0; i < 150000; ++i) Debug::Log("old");
    // The flood adds 60001 lines to the 150000. When the oldest half goes, the lines that remain
    // sit at new places, and the window must still begin after the old ones and still hold the
    // marker.
    Outcome r =
        Run("log clear\n"
            "call Button Flood 60000\n"  // the capture passes its limit and drops its oldest half
            "expect log marker\n"
            "expect no-log old\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(ScriptDriverTest, ScreenshotsAndDumpsLandInTheShotsFolder) {
    // A quote, a backslash, a control byte and a byte that is not valid UTF-8: the dump escapes
    // the first three and puts the replacement character, ufffd, for the last, so it stays
    // readable as JSON.
    GameObject::Create("Odd \"name\"\\\x01\xff");
    Outcome r = Run("screenshot tour/a.png\ndump tour/scene.json");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0], h.dataDir() / "shots" / "tour" / "a.png");
    auto json = Files::ReadText(h.dataDir() / "shots" / "tour" / "scene.json");
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("\"path\": \"Odd \\\"name\\\"\\\\\\u0001\\ufffd\""), std::string::npos) << *json;
    EXPECT_NE(json->find("\"path\": \"Button\", \"name\": \"Button\", \"activeSelf\": true"), std::string::npos);
    EXPECT_NE(json->find("\"label\": \"hi\""), std::string::npos);

    // The hook still notes the path, but its false answer turns the command into an error and the
    // status into 1.
    shotsSucceed = false;
    r = Run("screenshot b.png");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("ERROR t.txt:1: screenshot b.png -- screenshot"), std::string::npos) << r.out;
}

TEST_F(ScriptDriverTest, ScriptDirStandsForTheScriptsOwnFolder) {
    // The folder's name has a space, so the expanded path must stay one argument though the script
    // does not quote it.
    const auto dir = h.dataDir() / "scripts dir";
    std::filesystem::create_directories(dir);
    Files::WriteAtomic(dir / "s.txt", std::string("pref set-string beside ${SCRIPT_DIR}/photo.jpg\n"
                                                  "pref set-string twice ${SCRIPT_DIR}:${SCRIPT_DIR}\n"));
    ScriptDriver driver(DriverHooks{[] { World::Get().Step(); }, {}, {}, {}, {}, {}});
    std::ostringstream out;
    // RunFile is given the script's path, unlike Run with its stream, and so can fill in the
    // folder.
    ASSERT_EQ(driver.RunFile((dir / "s.txt").string(), out), 0) << out.str();
    EXPECT_EQ(Prefs::GetString("beside"), (dir / "photo.jpg").string());
    EXPECT_EQ(Prefs::GetString("twice"), dir.string() + ":" + dir.string());
}

}  // namespace
