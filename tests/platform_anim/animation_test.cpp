/*
 * Checks keyed animation from single curves up to controllers that start clips by trigger. Curves
 * and the clip parser are tested directly, without a world. The other tests write XML clips into
 * the fixture's temporary folder, load them as resources and step the world at 60 frames a second,
 * then read the pose from the objects. Clips have to be written before they are loaded, and a
 * played clip shows its first pose at once, before any frame has run.
 */
#include "platform/anim/animation.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "anim_fixture.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/sprite_renderer.hpp"

using namespace platform;

namespace {

// Receives animation events by name.
class Recorder : public Behaviour {
public:
    // Calls in the order they arrive, with the argument written into the text, so one comparison
    // checks the order, the count and the arguments.
    std::vector<std::string> calls;
    void Hit(const std::string& arg) { calls.push_back("Hit(" + arg + ")"); }
    void Ping() { calls.push_back("Ping"); }
    // Binds the names used in a clip's event elements to the methods, one taking the event's
    // argument and one taking none.
    static void Describe(TypeBuilder<Recorder>& t) {
        t.op("Hit", &Recorder::Hit);
        t.op("Ping", &Recorder::Ping);
    }
};

// An empty path means the animated object itself. It moves to x = 10 in the first half and to y =
// 20 in the second, while its child switches on at 0.5 and fades from 1 to 0.2 over the whole
// second.
constexpr const char* kMove = R"(<clip length="1">
  <curve path="" property="localPosition"><key t="0" v="0 0 0"/><key t="0.5" v="10 0 0"/><key t="1" v="10 20 0"/></curve>
  <curve path="Child" property="active"><key t="0" v="0"/><key t="0.5" v="1"/></curve>
  <curve path="Child" property="alpha"><key t="0" v="1"/><key t="1" v="0.2"/></curve>
</clip>)";

class AnimationTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        // The registry outlives each test, so the type is registered only the first time.
        if (!Registry::Get().Find("AnimTestRecorder")) Registry::Get().Register<Recorder>("AnimTestRecorder");
        Write("animations/Move", kMove);
        obj = GameObject::Create("Panel");
        child = GameObject::Create("Child", obj.get());
        sprite = child->AddComponent<SpriteRenderer>();
        anim = obj->AddComponent<Animation>();
        // Keeps the clip from starting by itself, so each test decides when time zero is.
        anim->playAutomatically = false;
        anim->clips.push_back(Resources::Load<AnimationClip>("animations/Move"));
        ASSERT_TRUE(anim->clips.back());
    }
    Vector3 pos() const { return obj->transform().localPosition(); }

    std::shared_ptr<GameObject> obj, child;
    SpriteRenderer* sprite = nullptr;
    Animation* anim = nullptr;
};

}  // namespace

TEST(AnimationCurve, InterpolatesLinearlyHoldsEndsAndStepsActive) {
    AnimationCurve pos{"", AnimProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {10, 0, 0}}, {2, {10, 20, 0}}}};
    AnimationCurve act{"", AnimProperty::Active, {{0, {0, 0, 0}}, {0.2f, {1, 0, 0}}, {0.6f, {0, 0, 0}}}};
    struct Case {
        float t;
        Vector3 pos;
        float active;
    } cases[] = {
        {-1, {0, 0, 0}, 0},   {0, {0, 0, 0}, 0},      {0.19f, {1.9f, 0, 0}, 0}, {0.2f, {2, 0, 0}, 1},
        {0.5f, {5, 0, 0}, 1}, {1.5f, {10, 10, 0}, 0}, {2, {10, 20, 0}, 0},      {9, {10, 20, 0}, 0},
    };
    // At 1.5 the position is halfway between its last two keys, (10, 10, 0), and times before the
    // first or after the last key hold the end values. The active curve jumps instead: still 0 at
    // 0.19, 1 from exactly 0.2 and 0 again from 0.6.
    for (const auto& c : cases) {
        Vector3 p = pos.Evaluate(c.t);
        EXPECT_NEAR(p.x, c.pos.x, 1e-4) << c.t;
        EXPECT_NEAR(p.y, c.pos.y, 1e-4) << c.t;
        EXPECT_EQ(act.Evaluate(c.t).x, c.active) << c.t;
    }
}

TEST(AnimationClipFormat, RejectsMalformedClipsWithTheLine) {
    const char* bad[] = {
        "<clip><curve property=\"colour\"><key t=\"0\" v=\"1\"/></curve></clip>",
        "<clip>\n<curve property=\"localScale\"><key t=\"0\" v=\"1 1\"/></curve></clip>",
        "<clip><curve property=\"alpha\"><key t=\"x\" v=\"1\"/></curve></clip>",
        "<clip><curve property=\"alpha\"/></clip>",
        "<clip><event t=\"0.1\"/></clip>",
        "<clip length=\"-1\"/>",
        "<animation/>",
        "<clip><curve",
    };
    // A rejected clip returns null and also fills in the error, which has to mention a line so
    // that the author of the clip can find the spot.
    for (const char* text : bad) {
        std::string error;
        EXPECT_EQ(AnimationClip::Parse(text, error), nullptr) << text;
        EXPECT_NE(error.find("line "), std::string::npos) << text;
    }
    std::string error;
    auto ok = AnimationClip::Parse("<clip><curve property=\"active\"><key t=\"0.4\" v=\"1\"/></curve></clip>", error);
    ASSERT_NE(ok, nullptr) << error;
    EXPECT_FLOAT_EQ(ok->length, 0.4f);  // the last key when no length is given
}

TEST_F(AnimationTest, PlaysToTheEndAndHoldsTheLastPose) {
    ASSERT_TRUE(anim->Play("Move"));
    EXPECT_FALSE(child->activeSelf());  // the first pose shows at once
    // 15 frames bring the clip halfway to its key at 0.5, so x is 5 and the child is not yet
    // switched on.
    Seconds(0.25);
    EXPECT_NEAR(pos().x, 5, 1e-3);
    EXPECT_FALSE(child->activeSelf());
    Seconds(0.3);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(anim->IsPlaying("Move"));
    Seconds(1.0);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(pos().x, 10, 1e-4);
    EXPECT_NEAR(pos().y, 20, 1e-4);
    EXPECT_NEAR(sprite->color.a, 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);  // only the alpha is keyed
    // Frames after the end must not move the object or return it to its first pose.
    Seconds(0.5);
    EXPECT_NEAR(pos().y, 20, 1e-4);
}

TEST_F(AnimationTest, PlayRestartsFromTheBeginning) {
    anim->Play("Move");
    Seconds(0.5);
    EXPECT_NEAR(pos().x, 10, 1e-3);
    anim->Play("Move");
    EXPECT_NEAR(pos().x, 0, 1e-4);
    // Without the restart the clip would have ended 0.5 seconds after the second Play. At 0.9 it
    // still runs, and at 1.1 it is over.
    Seconds(0.9);
    EXPECT_TRUE(anim->isPlaying());  // a full length again, counted from the restart
    Seconds(0.2);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, SpeedScalesTheDuration) {
    struct Case {
        float speed;
        int framesToEnd;  // the clip lasts 1 s
    } cases[] = {{1, 60}, {2, 30}, {0.5f, 120}};
    for (const auto& c : cases) {
        anim->SetSpeed("Move", c.speed);
        anim->Play("Move");
        int frames = 0;
        // The limit turns a clip that never ends into a failed comparison instead of a hanging
        // test. At speed 2 the one second clip takes 0.5 seconds, which is 30 frames.
        while (anim->isPlaying() && frames < 1000) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToEnd) << c.speed;
    }
}

TEST_F(AnimationTest, UnknownClipWarnsAndChangesNothing) {
    EXPECT_FALSE(anim->Play("DugmeAnim"));
    EXPECT_TRUE(Debug::CapturedContains("no clip \"DugmeAnim\""));
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, EventsFireOncePerPass) {
    Write("animations/Events", R"(<clip length="1">
      <event t="0" method="Ping"/><event t="0.5" method="Hit" arg="mid"/><event t="1" method="Hit" arg="end"/>
    </clip>)");
    Write("animations/Loop", R"(<clip length="0.5" loop="true"><event t="0.25" method="Hit" arg="loop"/></clip>)");
    auto* rec = obj->AddComponent<Recorder>();
    anim->clips.push_back(Resources::Load<AnimationClip>("animations/Events"));
    anim->clips.push_back(Resources::Load<AnimationClip>("animations/Loop"));

    anim->Play("Events");
    Seconds(0.25);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"Ping"}));
    // Runs far beyond the end: the event at exactly 1 still fires although playing stops there,
    // and none fires a second time.
    Seconds(2);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"Ping", "Hit(mid)", "Hit(end)"}));

    rec->calls.clear();
    anim->Play("Loop");
    // The clip is 0.5 long, so its event comes round every half second. The fourth would be due at
    // 1.75, after this wait.
    Seconds(1.4);  // passes 0.25, 0.75 and 1.25
    EXPECT_EQ(rec->calls, (std::vector<std::string>(3, "Hit(loop)")));
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimationTest, AnimatorTriggersStartTheirClips) {
    Write(
        "animations/Down",
        R"(<clip length="0.5"><curve property="localPosition"><key t="0" v="0 0 0"/><key t="0.5" v="0 -4 0"/></curve></clip>)");
    Write("animations/controllers/Side", R"(<controller>
      <state name="idle" default="true"/><state name="down" clip="animations/Down"/>
      <trigger name="dole" state="down"/><trigger name="gore" state="idle"/>
    </controller>)");
    auto other = GameObject::Create("Side");
    auto* animator = other->AddComponent<Animator>();
    animator->controller = Resources::Load<AnimatorController>("animations/controllers/Side");
    ASSERT_TRUE(animator->controller);
    Frames(1);
    EXPECT_EQ(animator->state(), "idle");

    // No key holds a height of 7, so finding 0 right after the trigger proves that the clip's
    // first pose was applied without waiting for a frame.
    other->transform().SetLocalPosition({0, 7, 0});
    animator->SetTrigger("dole");
    EXPECT_EQ(animator->state(), "down");
    EXPECT_NEAR(other->transform().localPosition().y, 0, 1e-4);  // from the clip's start at once
    Seconds(1);
    EXPECT_NEAR(other->transform().localPosition().y, -4, 1e-4);

    // An unknown trigger is logged and leaves the current state alone.
    animator->SetTrigger("nope");
    EXPECT_TRUE(Debug::CapturedContains("no trigger \"nope\""));
    EXPECT_EQ(animator->state(), "down");

    // A disabled animator holds still; enabled again it goes on from where it was.
    animator->SetTrigger("dole");
    // Triggering again has put the object back at 0, and a full second while disabled must not
    // move it. Once enabled, 0.25 of the 0.5 second clip gives half of -4, which is -2.
    animator->SetEnabled(false);
    Seconds(1);
    EXPECT_NEAR(other->transform().localPosition().y, 0, 1e-4);
    animator->SetEnabled(true);
    Seconds(0.25);
    EXPECT_NEAR(other->transform().localPosition().y, -2, 1e-3);
}

TEST_F(AnimationTest, ControllerNamingAMissingClipFailsToLoad) {
    Write("animations/controllers/Broken", R"(<controller><state name="a" clip="animations/Nowhere"/></controller>)");
    // The missing clip makes the whole controller fail to load, and the log names that clip's
    // path.
    EXPECT_EQ(Resources::Load<AnimatorController>("animations/controllers/Broken"), nullptr);
    EXPECT_TRUE(Debug::CapturedContains("animations/Nowhere"));
}

TEST_F(AnimationTest, SharedPressBounceLoads) {
    // Points the resources at the game's own content instead of the temporary folder. The fixture
    // sets the roots afresh for the next test.
    Resources::SetRoots({DRESSUP_CONTENT_DIR});
    auto clip = Resources::Load<AnimationClip>("animations/DugmeAnim");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->shortName(), "DugmeAnim");
    EXPECT_FLOAT_EQ(clip->length, 0.3f);
    ASSERT_EQ(clip->curves.size(), 1u);
    // The bounce dips below 0.9 early on and has to end at exactly 1, or a pressed button would
    // keep a changed size.
    EXPECT_LT(clip->curves[0].Evaluate(0.08f).x, 0.9f);
    EXPECT_FLOAT_EQ(clip->curves[0].Evaluate(0.3f).x, 1.0f);
}
