/*
 * Drives the UI with simulated pointer frames and checks which buttons report a click, how they
 * are tinted, and what hit testing and drawing make of masks, depth and transforms. Frame feeds
 * one pointer state, down or up at a screen point, while Px turns canvas units into such points.
 * Buttons from MakeButton report their name to the shared recorder, so tests that loop over cases
 * empty its call list before pressing. Several tests depend on the order of their steps, because
 * objects hidden or moved by one step stay so for the next.
 */
#include "ui_fixture.hpp"

#include "platform/ui/rect_transform.hpp"

namespace uitest {
namespace {

using Calls = std::vector<std::string>;

TEST_F(UiTest, ReleaseOverThePressedButtonClicksOnce) {
    MakeButton(canvas.get(), "A", {-1, 0, 0});
    MakeButton(canvas.get(), "B", {1, 0, 0});
    struct {
        const char* what;
        Vector2 press, release;
        Calls clicks;
    } cases[] = {
        {"tap on A", Px(-1, 0), Px(-1.3f, 0.2f), {"A"}},
        {"press A, release B", Px(-1, 0), Px(1, 0), {}},
        {"press A, release on nothing", Px(-1, 0), Px(0, 3), {}},
        {"press on nothing, release A", Px(0, 3), Px(-1, 0), {}},
    };
    for (const auto& c : cases) {
        recorder->calls.clear();
        // The pointer travels while still held, so the release frame arrives at a place it has
        // already reached. The two idle frames after it give a late or repeated click the chance
        // to show up in the list.
        Frame(true, c.press);
        Frame(true, c.release);
        Frame(false, c.release);
        Frames(2);
        EXPECT_EQ(recorder->calls, c.clicks) << c.what;
    }
}

TEST_F(UiTest, ClickWithinOneFrameGoesToThePressedButtonOnly) {
    Button* a = MakeButton(canvas.get(), "A", {-1, 0, 0});
    MakeButton(canvas.get(), "Beneath", {0, 3, 0});
    // Nearer, over Beneath, and it hides itself when clicked, as a dialog's close control does.
    Button* top = MakeButton(canvas.get(), "Top", {0, 3, -1});
    GameObject* topObject = &top->gameObject();
    // This listener is added beside the recorder's call and does not replace it, so the click is
    // still recorded as "Top" although the object goes inactive.
    top->onClick.AddListener([topObject] { topObject->SetActive(false); });
    struct {
        const char* what;
        Vector2 at;
        Calls clicks;
    } cases[] = {
        {"on A", Px(-1, 0), {"A"}},
        {"on nothing", Px(0, -3), {}},
        {"on the control that hides itself", Px(0, 3), {"Top"}},
        {"on what lay beneath it, once it is gone", Px(0, 3), {"Beneath"}},
    };
    // Order matters here: the third case hides Top, and only then can the fourth, at the same
    // point, reach Beneath.
    for (const auto& c : cases) {
        recorder->calls.clear();
        Click(c.at);
        Frames(2);
        EXPECT_EQ(recorder->calls, c.clicks) << c.what;
    }
    // A press and release inside one frame must leave no pressed state or dark tint behind.
    EXPECT_FALSE(a->pressed());
    EXPECT_EQ(a->gameObject().GetComponent<ui::Image>()->tint, (Color{1, 1, 1, 1}));
}

TEST_F(UiTest, InstallingTwiceLeavesOneHandler) { EXPECT_EQ(World::Get().inputHandlers.size(), 1u); }

// A receiver that notes whether its Start had run when a click reached it.
class StartsFirst : public Behaviour {
public:
    std::vector<std::string> seen;
    bool ready = false;
    void Start() override { ready = true; }
    // Reads the flag at the moment of the call, so the stored text shows which came first, Start
    // or the click.
    void Hit(std::string) { seen.push_back(ready ? "after its Start" : "before its Start"); }
    static void Describe(TypeBuilder<StartsFirst>& t) { t.op("Hit", &StartsFirst::Hit); }
};

// Objects made between frames (a scene just loaded) start before that frame's click reaches
// them: a click that came with the scene's first frame used to find the controller unready.
TEST_F(UiTest, AClickInTheFirstFrameOfNewObjectsComesAfterTheirStart) {
    Registry::Get().Register<StartsFirst>("StartsFirst");
    // No frame may run between creating the objects and the first press, or Start would already
    // have happened and the test would prove nothing.
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "down and up in one frame" : "a tap over two frames");
        auto controller = GameObject::Create("Controller");
        auto* receiver = controller->AddComponent<StartsFirst>();
        Button* b = MakeButton(canvas.get(), "Fresh", {-1, 0, 0});
        // Drops the recorder's call, leaving the receiver as the only target.
        b->onClick.Clear();
        b->onClick.AddCall({controller->ref(), "Hit", Value::String("x")});
        if (quick) {
            Click(Px(-1, 0));
        } else {
            Frame(true, Px(-1, 0));
            Frame(false, Px(-1, 0));
        }
        EXPECT_EQ(receiver->seen, std::vector<std::string>{"after its Start"});
        // Both passes use the same spot, so the old pair must go before the next pass builds one
        // whose Start has not run.
        World::Get().Destroy(controller.get());
        World::Get().Destroy(&b->gameObject());
        Frames(1);
    }
}

TEST_F(UiTest, PressedButtonDarkensOnlyWhileHeldOverIt) {
    Button* a = MakeButton(canvas.get(), "A", {0, 0, 0});
    auto* img = a->gameObject().GetComponent<ui::Image>();
    Frame(true, Px(0, 0));
    EXPECT_LT(img->tint.r, 1.0f);
    Frame(true, Px(0, 3));
    EXPECT_EQ(img->tint, (Color{1, 1, 1, 1}));
    Frame(false, Px(0, 3));
    EXPECT_EQ(img->tint, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(UiTest, DisabledRaycasterOrNonInteractableButtonBlocksTheClick) {
    Button* a = MakeButton(canvas.get(), "A", {0, 0, 0});
    // Clears the list first, so the returned count belongs to this tap alone.
    auto tap = [&] {
        recorder->calls.clear();
        Frame(true, Px(0, 0));
        Frame(false, Px(0, 0));
        return recorder->calls.size();
    };
    raycaster->SetEnabled(false);
    EXPECT_EQ(tap(), 0u);
    EXPECT_FALSE(EventSystem::HitTest(Px(0, 0)));
    raycaster->SetEnabled(true);
    // Shows that the button does work with the raycaster back on, so the zero that follows can
    // only come from interactable.
    EXPECT_EQ(tap(), 1u);
    a->interactable = false;
    EXPECT_EQ(tap(), 0u);
}

TEST_F(UiTest, TopmostOfOverlappingButtonsTakesThePress) {
    struct {
        const char* what;
        int firstOrder, secondOrder;
        float firstZ, secondZ;
        const char* winner;
    } cases[] = {
        {"later in authoring order", 0, 0, 0, 0, "Second"},
        {"higher order in layer beats authoring order", 1, 0, 0, 0, "First"},
        {"nearer beats authoring order", 0, 0, -1, 0, "First"},
        {"order in layer beats nearer", 0, 1, -1, 0, "Second"},
    };
    for (const auto& c : cases) {
        auto holder = GameObject::Create(std::string("Holder ") + c.what, canvas.get());
        Button* first = MakeButton(holder.get(), "First", {0, 0, c.firstZ});
        Button* second = MakeButton(holder.get(), "Second", {0.5f, 0, c.secondZ});
        first->gameObject().GetComponent<ui::Image>()->sortingOrder = c.firstOrder;
        second->gameObject().GetComponent<ui::Image>()->sortingOrder = c.secondOrder;
        recorder->calls.clear();
        // Buttons are one unit wide: First spans -0.5 to 0.5 and Second 0 to 1, so 0.25 lies on
        // both.
        Frame(true, Px(0.25f, 0));
        Frame(false, Px(0.25f, 0));
        EXPECT_EQ(recorder->calls, Calls{c.winner}) << c.what;
        // Keeps this case's pair from competing for the next case's press at the same point.
        holder->SetActive(false);
    }
}

TEST_F(UiTest, ControlsBehindTheCameraCannotBeTouched) {
    MakeButton(canvas.get(), "Hidden", {0, 0, -20});  // behind the camera at z = -10
    MakeButton(canvas.get(), "TooFar", {1, 0, 1000});
    EXPECT_EQ(EventSystem::HitTest(Px(0, 0)), nullptr);
    EXPECT_EQ(EventSystem::HitTest(Px(1, 0)), nullptr);
    Frame(true, Px(0, 0));
    Frame(false, Px(0, 0));
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(UiTest, MaskClipsHitTestAndDrawing) {
    GameObject* view = Rect(canvas.get(), "View", {0, 0, 0}, {2, 2, 0});
    view->AddComponent<RectMask2D>();
    // Half inside the mask: x from 0.5 to 1.5, the mask ends at 1.
    Button* b = MakeButton(view, "Half", {1, 0, 0});
    // Both points lie on the button, but only 0.75 is also inside the mask, which spans -1 to 1.
    EXPECT_EQ(EventSystem::HitTest(Px(0.75f, 0)), &b->gameObject());
    EXPECT_EQ(EventSystem::HitTest(Px(1.25f, 0)), nullptr);

    DrawList list;
    b->gameObject().GetComponent<ui::Image>()->CollectDraw(list);
    ASSERT_EQ(list.quads().size(), 1u);
    const DrawQuad& q = list.quads()[0];
    EXPECT_TRUE(q.hasClip);
    // The clip is the mask's whole rectangle, not its overlap with the button: it starts at -1
    // although the button starts at 0.5.
    EXPECT_FLOAT_EQ(q.clip.x0, Px(-1, -1).x);
    EXPECT_FLOAT_EQ(q.clip.x1, Px(1, 1).x);
    EXPECT_FLOAT_EQ(q.clip.y0, Px(-1, -1).y);
    EXPECT_FLOAT_EQ(q.clip.y1, Px(1, 1).y);
}

TEST_F(UiTest, RectFollowsScaleAndRotationOfItsObject) {
    GameObject* o = Rect(canvas.get(), "R", {1, 1, 0}, {2, 1, 0}, {0, 0, 0});
    // Scaling makes the 2 by 1 rect 4 by 2, and the quarter turn points its width up and its
    // height left. The far corner (2, 1) becomes (4, 2), then (-2, 4), and lands at (-1, 5).
    o->transform().SetLocalScale({2, 2, 1});
    o->transform().SetLocalEulerAngles({0, 0, 90});
    auto* r = o->GetComponent<RectTransform>();
    // Pivot at the bottom-left: the rect runs 4 units up and 2 units left from (1, 1).
    struct {
        Vector2 world;
        bool in;
    } cases[] = {{{0.5f, 4}, true}, {{-0.9f, 1.1f}, true}, {{1.5f, 2}, false}, {{0, 5.5f}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(r->ContainsScreenPoint(Px(c.world.x, c.world.y)), c.in) << c.world.x << "," << c.world.y;
    ClipRect s;
    ASSERT_TRUE(r->GetScreenRect(s));
    // The rect covers x from -1 to 1 and y from 1 to 5; the tolerance absorbs rounding from the
    // rotation.
    EXPECT_NEAR(s.x0, Px(-1, 1).x, 1e-3);
    EXPECT_NEAR(s.y1, Px(1, 5).y, 1e-3);
}

}  // namespace
}  // namespace uitest
