// The screens' shared pointer handling: a release counts only on the object its press picked, and
// a press that an interface button took never reaches the scene object beneath it.
#include <gtest/gtest.h>

#include "common/screen_kit.hpp"
#include "platform/physics/physics.hpp"
#include "platform_ui/ui_fixture.hpp"

namespace {

using namespace uitest;

// A screen controller's pointer step, reduced to what it acts on.
class Picker : public Behaviour {
public:
    std::vector<std::string> acted;
    void Update() override {
        if (auto r = screen::PointerRelease(); r.act) acted.push_back(r.picked);
    }
};

// Hides its object when called: a screen's close control.
class Closer : public Behaviour {
public:
    void Close() { gameObject().SetActive(false); }
    void Fail() { throw NullReference("no clip"); }
    void Named(std::string) {}
    static void Describe(TypeBuilder<Closer>& t) {
        t.op("Close", &Closer::Close);
        t.op("Fail", &Closer::Fail);
        t.op("Named", &Closer::Named);
    }
};

class ScreenKitTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Registry::Get().Register<Closer>("TestCloser");
        picker = GameObject::Create("Controller")->AddComponent<Picker>();
        home = Collider("btnHome", {0, 0, 0});
        Collider("btnShuffle", {0, 3, 0});
    }
    GameObject* Collider(const std::string& name, Vector3 at) {
        auto o = GameObject::Create(name);
        o->transform().SetLocalPosition(at);
        o->AddComponent<BoxCollider>()->size = {1.5f, 1.5f, 0.2f};
        return o.get();
    }
    Picker* picker = nullptr;
    GameObject* home = nullptr;
};

TEST_F(ScreenKitTest, AReleaseActsOnlyOnThePressedObject) {
    struct Case {
        const char* what;
        Vector2 down, up;
        std::vector<std::string> acted;
    } cases[] = {
        {"press and release on it", Px(0, 0), Px(0, 0), {"btnHome"}},
        {"pressed on another object", Px(0, 3), Px(0, 0), {}},
        {"pressed on nothing", Px(2, -4), Px(0, 0), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        picker->acted.clear();
        Frame(true, c.down);
        Frame(false, c.up);
        EXPECT_EQ(picker->acted, c.acted);
    }
}

TEST_F(ScreenKitTest, AButtonThatClosesItsScreenKeepsItsReleaseFromWhatLiesBeneath) {
    // A back arrow drawn over the home button; its click hides the screen it belongs to.
    GameObject* screenRoot = Rect(canvas.get(), "Screen", {0, 0, 0}, {5, 10, 0});
    Button* back = MakeButton(screenRoot, "btnNazad", {0, 0, 0}, {2, 2, 0});
    screenRoot->AddComponent<Closer>();
    back->onClick.AddCall({screenRoot->ref(), "Close", Value{}});
    Frame(true, Px(0, 0));
    Frame(false, Px(0, 0));
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"btnNazad"});
    EXPECT_FALSE(screenRoot->activeSelf());
    EXPECT_TRUE(picker->acted.empty());

    // With the screen gone, the home button answers again.
    Frame(true, Px(0, 0));
    Frame(false, Px(0, 0));
    EXPECT_EQ(picker->acted, std::vector<std::string>{"btnHome"});
}

TEST_F(ScreenKitTest, AButtonWithItsOwnColliderAnswersBoth) {
    auto* b = MakeButton(canvas.get(), "btnSettings", {0, 3, 0}, {1.5f, 1.5f, 0});
    b->gameObject().AddComponent<BoxCollider>()->size = {1.5f, 1.5f, 0.2f};
    GameObject::Find("btnShuffle")->SetActive(false);
    Frame(true, Px(0, 3));
    Frame(false, Px(0, 3));
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"btnSettings"});
    EXPECT_EQ(picker->acted, std::vector<std::string>{"btnSettings"});
}

// A table names a player's operation; calling it by that name is calling the member: it runs, what
// it throws ends the caller's handler, and a name the type lacks (or one that wants an argument)
// is refused with the type and the name.
TEST_F(ScreenKitTest, CallByNameActsAsTheMemberWould) {
    auto* closer = Collider("Dialog", {5, 5, 0})->AddComponent<Closer>();
    screen::CallByName(*closer, "Close");
    EXPECT_FALSE(closer->gameObject().activeSelf());
    EXPECT_THROW(screen::CallByName(*closer, "Fail"), NullReference);
    for (const char* refused : {"Open", "Named"}) {
        try {
            screen::CallByName(*closer, refused);
            ADD_FAILURE() << refused;
        } catch (const NullReference& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("TestCloser has no operation ") + refused),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
