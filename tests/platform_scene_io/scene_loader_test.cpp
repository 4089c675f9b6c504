// Scene files: objects, fields of every kind, references, bound calls, prefabs, error reports,
// scene loads through the world, and copies of templates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/scene_io/instantiate.hpp"
#include "platform/scene_io/scene_loader.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Both the static and the virtual give the same string, the one the asset loader set up by the
// fixture compares with. Change it alone and the sprite fields of TestHolder stay empty.
struct FakeSprite : Asset {
    static constexpr const char* kKind = "Sprite";
    const char* kind() const override { return kKind; }
};

// Records what the engine does to it: how often it woke, what hp held at that moment, and which
// bound calls arrived with which argument. The tests read these members directly instead of
// watching the loader.
class TestTarget : public Behaviour {
public:
    int hp = 0;
    // Starts at -1, which no scene here writes, so "Awake has not run" differs from "Awake ran
    // with hp still 0".
    int hpAtAwake = -1;
    int awakes = 0;
    int pings = 0;
    std::string got;
    GameObject* gotObject = nullptr;
    void Awake() override {
        ++awakes;
        hpAtAwake = hp;
    }
    void Ping() { ++pings; }
    void Take(std::string s) { got = std::move(s); }
    void TakeObject(GameObject* o) { gotObject = o; }
    // The names given here are the ones scene text uses: hp="3" as an attribute, method="Ping" in
    // a bound call. The counters are left out on purpose of no scene: an attribute named after one
    // would be refused as an unknown field.
    static void Describe(TypeBuilder<TestTarget>& t) {
        t.field("hp", &TestTarget::hp);
        t.op("Ping", &TestTarget::Ping);
        t.op("Take", &TestTarget::Take);
        t.op("TakeObject", &TestTarget::TakeObject);
    }
};

// Adds nothing of its own. Its base link is what lets hp="7" be written on a TestDerived element
// and lets a reference typed TestTarget accept this component.
class TestDerived : public TestTarget {
public:
    static void Describe(TypeBuilder<TestDerived>& t) { t.base<TestTarget>(); }
};

// One member for each kind of value the loader has to parse, each registered under its own name. A
// member missing from Describe could not be set from a scene file.
class TestHolder : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vector3 offset;
    Color tint;
    // The same text, such as "@Canvas/About Dialog", fills both this field and the next one. The
    // field's type decides whether the object itself or a component on it is stored.
    Ref<GameObject> dialog;
    Ref<TestTarget> voice;
    std::vector<Ref<GameObject>> dots;
    std::vector<Ref<TestTarget>> targets;
    std::shared_ptr<FakeSprite> sprite;
    // A second sprite field, so that one object can hold a resource that loads beside one that
    // does not.
    std::shared_ptr<FakeSprite> missing;
    // Filled from child elements, not from an attribute: each <onClick> element appends one call,
    // in file order.
    Event onClick;
    static void Describe(TypeBuilder<TestHolder>& t) {
        t.field("flag", &TestHolder::flag);
        t.field("count", &TestHolder::count);
        t.field("speed", &TestHolder::speed);
        t.field("label", &TestHolder::label);
        t.field("offset", &TestHolder::offset);
        t.field("tint", &TestHolder::tint);
        t.field("dialog", &TestHolder::dialog);
        t.field("voice", &TestHolder::voice);
        t.field("dots", &TestHolder::dots);
        t.field("targets", &TestHolder::targets);
        t.field("sprite", &TestHolder::sprite);
        t.field("missing", &TestHolder::missing);
        t.field("onClick", &TestHolder::onClick);
    }
};

// Makes the parent folders first, since "prefabs/" does not exist in a fresh scene folder. The
// stream is a temporary, so the file is flushed and closed when the statement ends and can be read
// at once. Binary mode keeps the line breaks as written.
void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class SceneIoTest : public ::testing::Test {
protected:
    // The registry, the world, the log capture and the asset loader are shared by the whole
    // process. World and capture are emptied here so that a test finds only its own objects and
    // its own messages.
    void SetUp() override {
        RegisterCoreTypes();
        Registry::Get().Register<TestTarget>("TestTarget");
        Registry::Get().Register<TestDerived>("TestDerived");
        Registry::Get().Register<TestHolder>("TestHolder");
        World::Get().Clear();
        Debug::ClearCapture();
        // Stands in for real resources: "Pozadine/1" starts with the accepted folder and gives a
        // sprite named after its path, while "Nema/2" gives null and so plays the missing
        // resource.
        SetAssetLoader([](const std::string& kind, const std::string& path) -> std::shared_ptr<Asset> {
            if (kind != "Sprite" || path.rfind("Pozadine/", 0) != 0) return nullptr;
            auto s = std::make_shared<FakeSprite>();
            s->name = path;
            return s;
        });
        // mkdtemp writes the unique name over the six X's in place, so it needs a writable buffer
        // and the X's must stay at the end. Every test gets a folder of its own.
        std::string pattern = (fs::temp_directory_path() / "dressup-scenes-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        savedFolder_ = SceneLoader::sceneFolder();
        SceneLoader::SetSceneFolder(folder_);
    }
    // Undoes the global settings, so that later tests see neither this loader nor a scene folder
    // that is about to be deleted. The error_code overload keeps a failed delete from throwing.
    void TearDown() override {
        World::Get().Clear();
        SetAssetLoader({});
        SceneLoader::SetSceneFolder(savedFolder_);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // Builds a scene text and attaches it to the world.
    void Load(const std::string& text) {
        // Two steps: the builder only makes detached roots, and AddRoot then brings them into the
        // world, which is when active objects wake. A failed ASSERT here leaves only this helper,
        // not the test that called it.
        std::vector<std::shared_ptr<GameObject>> roots;
        std::string error;
        ASSERT_TRUE(SceneLoader::BuildFromText(text, "Main.xml", roots, error)) << error;
        for (auto& r : roots) World::Get().AddRoot(r);
    }
    // Throws because a function returning a reference cannot use ASSERT; gtest reports the
    // exception as a failure of the test. Inactive objects are included since several tests look
    // up objects that are switched off.
    static GameObject& At(std::string_view path) {
        GameObject* o = GameObject::FindIncludingInactive(path);
        if (!o) throw std::runtime_error("no object " + std::string(path));
        return *o;
    }
    template <class T>
    static T& Comp(std::string_view path) {
        T* c = At(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + std::string(path));
        return *c;
    }

    fs::path folder_;
    fs::path savedFolder_;
};

// Builds one scene that uses every field kind, checks that nothing is in the world yet, then
// attaches the roots and compares each value with its text.
TEST_F(SceneIoTest, ObjectsFieldsAndReferencesOfEveryKind) {
    std::vector<std::shared_ptr<GameObject>> roots;
    std::string error;
    ASSERT_TRUE(SceneLoader::BuildFromText(R"(<scene name="Main">
  <object name="Canvas">
    <object name="About Dialog" active="false">
      <TestDerived hp="7"/>
    </object>
  </object>
  <object name="Dots" position="1 2 3" rotation="0 0 30" scale="2 2 1">
    <object name="D1"/>
    <object name="D2"/>
  </object>
  <object name="Holder">
    <TestTarget hp="3"/>
    <TestHolder flag="true" count="-4" speed="2.5" label="zdravo svete" offset="0 -25 -3" tint="1 0 0 0.5"
        dialog="@Canvas/About Dialog" voice="@Canvas/About Dialog" dots="@Dots/D2 @Dots/D1"
        targets='"@Canvas/About Dialog:TestTarget" @Holder' sprite="Pozadine/1" missing="Nema/2" enabled="false"/>
  </object>
</scene>)",
                                           "Main.xml", roots, error))
        << error;

    // Nothing is awake before the world attaches the objects.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[1]->name, "Dots");
    EXPECT_FALSE(roots[0]->inWorld());
    for (auto& r : roots) World::Get().AddRoot(r);

    GameObject& dialog = At("Canvas/About Dialog");
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_EQ(Comp<TestDerived>("Canvas/About Dialog").awakes, 0);  // inactive: not awake yet

    const Transform& dots = At("Dots").transform();
    EXPECT_EQ(dots.localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(dots.localEulerAngles(), (Vector3{0, 0, 30}));
    EXPECT_EQ(dots.localScale(), (Vector3{2, 2, 1}));
    ASSERT_EQ(dots.childCount(), 2u);
    EXPECT_EQ(dots.GetChild(1)->gameObject().name, "D2");

    auto& h = Comp<TestHolder>("Holder");
    EXPECT_TRUE(h.flag);
    EXPECT_EQ(h.count, -4);
    EXPECT_FLOAT_EQ(h.speed, 2.5f);
    EXPECT_EQ(h.label, "zdravo svete");
    EXPECT_EQ(h.offset, (Vector3{0, -25, -3}));
    EXPECT_EQ(h.tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(h.enabled());
    EXPECT_EQ(h.dialog.get(), &dialog);
    // The field's type picks the first component that is one, derived types included.
    EXPECT_EQ(h.voice.get(), dialog.GetComponent<TestDerived>());
    // The attribute lists D2 before D1, the reverse of the hierarchy, so this shows that a list
    // keeps the order of its text.
    ASSERT_EQ(h.dots.size(), 2u);
    EXPECT_EQ(h.dots[0].get(), &At("Dots/D2"));
    EXPECT_EQ(h.dots[1].get(), &At("Dots/D1"));
    // Spaces separate the items of a list, so the path with a space in it is quoted. The
    // ":TestTarget" suffix names the component, which a TestDerived satisfies too; "@Holder" has
    // no suffix and is settled by the field's type.
    ASSERT_EQ(h.targets.size(), 2u);
    EXPECT_EQ(h.targets[0].get(), dialog.GetComponent<TestTarget>());
    EXPECT_EQ(h.targets[1].get(), &Comp<TestTarget>("Holder"));
    ASSERT_TRUE(h.sprite);
    EXPECT_EQ(h.sprite->name, "Pozadine/1");
    // A missing resource leaves the field empty and names the place, but the scene loads.
    EXPECT_FALSE(h.missing);
    EXPECT_TRUE(Debug::CapturedContains("Main.xml:13:"));
    EXPECT_TRUE(Debug::CapturedContains("Nema/2"));

    // Fields were in place before Awake.
    EXPECT_EQ(Comp<TestTarget>("Holder").awakes, 1);
    EXPECT_EQ(Comp<TestTarget>("Holder").hpAtAwake, 3);
}

TEST_F(SceneIoTest, BoundCallsReachOperationsWithAndWithoutArgument) {
    // The button comes before its targets in the file, so calls can be bound only once all objects
    // exist. The operation's parameter decides how arg is read: plain text for Take, an object for
    // TakeObject.
    Load(R"(<scene name="Main">
  <object name="Btn">
    <TestHolder>
      <onClick target="@Target" method="Ping"/>
      <onClick target="@Target" method="Take" arg="zdravo"/>
      <onClick target="@Target" method="TakeObject" arg="@Other"/>
    </TestHolder>
  </object>
  <object name="Target"><TestTarget/></object>
  <object name="Other" active="false"/>
</scene>)");
    Comp<TestHolder>("Btn").onClick.Invoke();
    auto& t = Comp<TestTarget>("Target");
    EXPECT_EQ(t.pings, 1);
    EXPECT_EQ(t.got, "zdravo");
    EXPECT_EQ(t.gotObject, &At("Other"));
}

TEST_F(SceneIoTest, PrefabsTakeParametersOverridesAndExtraChildren) {
    // Traced with n="2" and name="Scena2": hp becomes 2, the label "glava 2", and "@${name}/Body"
    // becomes "@Scena2/Body". The reference thus follows the instance's new name, not the "Lik2"
    // written in the prefab. The inner instance hands n on as k and yields "Dot2".
    WriteFile(folder_ / "prefabs/Character.xml", R"(<prefab>
  <object name="Lik${n}" position="5 5 5" rotation="0 0 9">
    <TestTarget hp="${n}"/>
    <object name="Head"><TestHolder label="glava ${n}" dialog="@${name}/Body"/></object>
    <object name="Body"/>
    <instance prefab="Dot" k="${n}"/>
  </object>
</prefab>)");
    // A prefab of one object may have <object> as its root, without the <prefab> wrapper.
    WriteFile(folder_ / "prefabs/Dot.xml", R"(<object name="Dot${k}"><TestTarget hp="${k}"/></object>)");
    WriteFile(folder_ / "Play.xml", R"(<scene name="Play">
  <instance prefab="Character" name="Scena2" n="2" position="0 1 0" active="false">
    <object name="Extra"/>
    <TestHolder label="added"/>
  </instance>
  <object name="Holder"><instance prefab="Dot" k="9"/></object>
</scene>)");
    std::vector<std::shared_ptr<GameObject>> roots;
    std::string error;
    // Build takes a scene name and reads Play.xml from the scene folder, with prefabs from its
    // "prefabs" subfolder; BuildFromText takes the text itself and a label for messages.
    ASSERT_TRUE(SceneLoader::Build("Play", roots, error)) << error;
    for (auto& r : roots) World::Get().AddRoot(r);

    GameObject& lik = At("Scena2");
    EXPECT_FALSE(lik.activeSelf());
    EXPECT_EQ(lik.transform().localPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(lik.transform().localEulerAngles(), (Vector3{0, 0, 9}));  // not overridden: stays
    std::vector<std::string> children;
    for (auto& c : lik.children()) children.push_back(c->name);
    // The prefab's own children come first, in file order, and those added by the instance follow.
    EXPECT_EQ(children, (std::vector<std::string>{"Head", "Body", "Dot2", "Extra"}));
    // One component from the prefab and one added by the instance; the transform is not counted.
    ASSERT_EQ(lik.components().size(), 2u);
    EXPECT_EQ(Comp<TestTarget>("Scena2").hp, 2);
    EXPECT_EQ(Comp<TestHolder>("Scena2").label, "added");
    EXPECT_EQ(Comp<TestHolder>("Scena2/Head").label, "glava 2");
    EXPECT_EQ(Comp<TestHolder>("Scena2/Head").dialog.get(), &At("Scena2/Body"));
    EXPECT_EQ(Comp<TestTarget>("Scena2/Dot2").hp, 2);
    EXPECT_EQ(Comp<TestTarget>("Holder/Dot9").hp, 9);
}

TEST_F(SceneIoTest, PrefabOfSeveralObjectsPlacesThemSideBySide) {
    WriteFile(folder_ / "prefabs/Group.xml", R"(<prefab>
  <object name="Canvas"><TestHolder dialog="@Menu/Panel" label="${tag}"/></object>
  <object name="Menu"><object name="Panel"/></object>
</prefab>)");
    // The same prefab is placed twice, once under an object and once at the top of the scene, and
    // the tag tells the copies apart.
    WriteFile(folder_ / "Play.xml", R"(<scene name="Play">
  <object name="Stage"><instance prefab="Group" tag="inner"/></object>
  <instance prefab="Group" tag="outer"/>
</scene>)");
    std::vector<std::shared_ptr<GameObject>> roots;
    std::string error;
    ASSERT_TRUE(SceneLoader::Build("Play", roots, error)) << error;
    for (auto& r : roots) World::Get().AddRoot(r);
    EXPECT_EQ(Comp<TestHolder>("Canvas").label, "outer");
    // There are two panels now, this one and Stage/Menu/Panel. The outer canvas must be tied to
    // the one that came with its own copy.
    EXPECT_EQ(Comp<TestHolder>("Canvas").dialog.get(), &At("Menu/Panel"));
    EXPECT_EQ(Comp<TestHolder>("Stage/Canvas").label, "inner");

    // Without a single root there is nothing to rename or add to.
    WriteFile(folder_ / "Bad.xml", "<scene name=\"Bad\">\n<instance prefab=\"Group\" name=\"X\"/>\n</scene>");
    EXPECT_FALSE(SceneLoader::Build("Bad", roots, error));
    EXPECT_NE(error.find("Bad.xml:2:"), std::string::npos) << error;
}

TEST_F(SceneIoTest, EveryErrorNamesItsFileAndLine) {
    WriteFile(folder_ / "prefabs/Bad.xml", "<object name=\"B\">\n  <object name=\"C\">\n</object>");
    WriteFile(folder_ / "prefabs/Param.xml", "<object name=\"P\">\n  <TestTarget hp=\"${missing}\"/>\n</object>");
    WriteFile(folder_ / "prefabs/Loop.xml", "<object name=\"L\"><instance prefab=\"Loop\"/></object>");
    struct Case {
        const char* what;
        std::string scene;
        std::string where;
        std::string says;
    };
    const std::string head = "<scene name=\"S\">\n";
    const std::vector<Case> cases = {
        {"broken xml", head + "<object name=\"A\">\n</scene>", "S.xml:3:", "mismatch"},
        {"root not scene", "<level/>", "S.xml:1:", "<scene>"},
        {"unknown element", head + "  <thing/>\n</scene>", "S.xml:2:", "unknown element"},
        {"unknown type", head + "<object name=\"A\">\n  <Nope/>\n</object></scene>",
         "S.xml:3:", "unknown component type"},
        {"unknown field", head + "<object name=\"A\">\n\n  <TestTarget hpp=\"1\"/>\n</object></scene>",
         "S.xml:4:", "unknown field \"hpp\""},
        {"inherited field parses", head + "<object name=\"A\">\n  <TestTarget enabled=\"maybe\"/>\n</object></scene>",
         "S.xml:3:", "not a bool"},
        {"bad value", head + "<object name=\"A\">\n  <TestHolder count=\"many\"/>\n</object></scene>",
         "S.xml:3:", "not an int"},
        {"bad transform", head + "<object name=\"A\" position=\"1 x\"/></scene>", "S.xml:2:", "position"},
        {"unresolved reference", head + "<object name=\"A\">\n  <TestHolder dots=\"@A @Nowhere\"/>\n</object></scene>",
         "S.xml:3:", "Nowhere"},
        {"reference of the wrong type",
         head + "<object name=\"A\">\n  <TestHolder voice=\"@A:TestHolder\"/>\n</object></scene>",
         "S.xml:3:", "not a TestTarget"},
        {"unresolved call target",
         head + "<object name=\"A\">\n  <TestHolder>\n    <onClick target=\"@B\" method=\"Ping\"/>"
                "\n  </TestHolder>\n</object></scene>",
         "S.xml:4:", "\"B\""},
        {"call without method",
         head + "<object name=\"A\">\n  <TestHolder>\n    <onClick target=\"@A\"/>\n"
                "  </TestHolder>\n</object></scene>",
         "S.xml:4:", "method"},
        {"unknown prefab", head + "\n<instance prefab=\"Nope\"/></scene>", "S.xml:3:", "unknown prefab \"Nope\""},
        {"parameter left", head + "<object name=\"A${x}\"/></scene>", "S.xml:2:", "${x}"},
        {"broken prefab", head + "<instance prefab=\"Bad\"/></scene>", "prefabs/Bad.xml:3:", ""},
        {"prefab parameter left", head + "<instance prefab=\"Param\"/></scene>", "prefabs/Param.xml:2:", "${missing}"},
        {"prefab recursion", head + "<instance prefab=\"Loop\"/></scene>", "prefabs/Loop.xml:1:", "nested"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<GameObject>> roots;
        std::string error;
        EXPECT_FALSE(SceneLoader::BuildFromText(c.scene, "S.xml", roots, error));
        // A failed build hands out no roots, not even those made before the error.
        EXPECT_TRUE(roots.empty());
        // rfind from position 0 is a prefix test: the message must begin with the file and line.
        // For faults inside a prefab that is the prefab's file, not the scene that instances it.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// Objects nested 20,000 deep used to exhaust the stack of the (recursive) builder.
TEST_F(SceneIoTest, AbsurdFilesAreRefusedWithTheirLimit) {
    // Writes everything on one line, so nested(2) is two opening tags followed by two closing
    // ones, and the reported line does not depend on the depth.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "<object name=\"o\">";
        for (int i = 0; i < depth; ++i) s += "</object>";
        return s;
    };
    WriteFile(folder_ / "prefabs/Deep.xml", nested(20000));
    // Six prefabs, each instancing the next ten times: well within the nesting limit, a million
    // objects and more.
    for (int k = 1; k <= 6; ++k) {
        std::string fan = "<object name=\"F\">\n  <TestTarget hp=\"1\"/>\n";
        // Fan6 gets no instances, which ends the chain. Built in full, Fan1 would make 1 + 10 +
        // 100 + 1,000 + 10,000 + 100,000 = 111,111 objects while nesting only six deep, so only
        // the limit on the object count can stop it.
        for (int i = 0; k < 6 && i < 10; ++i) fan += "  <instance prefab=\"Fan" + std::to_string(k + 1) + "\"/>\n";
        WriteFile(folder_ / ("prefabs/Fan" + std::to_string(k) + ".xml"), fan + "</object>");
    }
    const std::string head = "<scene name=\"S\">\n";
    struct Case {
        const char* what;
        std::string scene;
        std::string where;
        std::string says;
    };
    // 2 << 20 is 2,097,152, the byte limit itself, so the tags around the spaces take the text
    // just past it. The fan case names no number or line, since the limit is met somewhere inside
    // the chain.
    const Case cases[] = {
        {"objects 20,000 deep", head + nested(20000) + "</scene>", "S.xml:2:", "nested deeper than the limit of 64"},
        {"a prefab 20,000 deep", head + "<instance prefab=\"Deep\"/></scene>",
         "prefabs/Deep.xml:1:", "nested deeper than the limit of 64"},
        {"over two megabytes", head + "<!--" + std::string(2 << 20, ' ') + "--></scene>",
         "S.xml:", "larger than the limit of 2097152 bytes"},
        {"a document type", "<!DOCTYPE scene [<!ENTITY n \"A\">]>\n<scene name=\"S\"><object name=\"&n;\"/></scene>",
         "S.xml:1:", "DOCTYPE"},
        {"a prefab outside the folder", head + "<instance prefab=\"../Outside\"/></scene>",
         "S.xml:2:", "bad scene name \"../Outside\""},
        {"prefabs that fan out", head + "<instance prefab=\"Fan1\"/></scene>", "prefabs/Fan",
         "the scene makes more than 10000 objects, prefab instances included"},
    };
    // The file has to exist: otherwise the instance could fail merely because nothing was found.
    WriteFile(folder_ / "Outside.xml", "<object name=\"X\"/>");  // what "../Outside" would reach
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<GameObject>> roots;
        std::string error;
        EXPECT_FALSE(SceneLoader::BuildFromText(c.scene, "S.xml", roots, error));
        EXPECT_TRUE(roots.empty());
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error.substr(0, 200);
        EXPECT_NE(error.find(c.says), std::string::npos) << error.substr(0, 200);
    }
}

TEST_F(SceneIoTest, SceneNamesAreCheckedBeforeAnyFileIsRead) {
    // A scene file just outside the scene folder, which a name with ".." would reach.
    const fs::path inner = folder_ / "inner";
    WriteFile(inner / "Inside.xml", R"(<scene name="Inside"><object name="In"/></scene>)");
    WriteFile(folder_ / "Outside.xml", R"(<scene name="Outside"><object name="Out"/></scene>)");
    // Narrows the scene folder to "inner", which leaves Outside.xml real but one level up.
    // TearDown still restores the folder saved in SetUp.
    SceneLoader::SetSceneFolder(inner);
    struct Case {
        std::string name;
        bool ok;
    };
    // The absolute path matters because joining a folder with an absolute path drops the folder.
    // "Inside.xml" is refused as well: a scene name carries no extension.
    const Case cases[] = {
        {"Inside", true}, {"../Outside", false}, {(folder_ / "Outside").string(), false}, {"..", false}, {".", false},
        {"", false},      {"Inside.xml", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<GameObject>> roots;
        std::string error;
        EXPECT_EQ(SceneLoader::Build(c.name, roots, error), c.ok) << error;
        if (!c.ok) {
            // Asks for this very message, so that a plain "file not found" does not pass for a
            // name check.
            EXPECT_NE(error.find("bad scene name"), std::string::npos) << error;
        }
        EXPECT_EQ(roots.size(), c.ok ? 1u : 0u);
    }
}

TEST_F(SceneIoTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
    // The template points both into itself and out of itself, through single references, a list,
    // and the targets and arguments of bound calls, so each kind can be followed into the copy.
    Load(R"(<scene name="Main">
  <object name="Template" position="1 0 0">
    <TestTarget hp="5"/>
    <object name="Inner" active="false"><TestTarget/></object>
    <TestHolder dialog="@Template/Inner" voice="@Template/Inner" dots="@Template/Inner @Outside" enabled="false">
      <onClick target="@Template/Inner" method="Ping" arg="@Outside"/>
      <onClick target="@Outside" method="TakeObject" arg="@Template"/>
    </TestHolder>
  </object>
  <object name="Outside"><TestTarget/></object>
  <object name="Parent" position="10 0 0"/>
</scene>)");
    GameObject& original = At("Template");
    GameObject& parent = At("Parent");
    auto copy = Instantiate(original, &parent);

    ASSERT_EQ(copy->parent(), &parent);
    EXPECT_TRUE(copy->inWorld());
    // The local position is kept under the new parent: 10 from Parent plus 1 from the template
    // gives 11.
    EXPECT_EQ(copy->transform().position(), (Vector3{11, 0, 0}));
    GameObject* inner = &copy->transform().Find("Inner")->gameObject();
    EXPECT_FALSE(inner->activeSelf());
    auto* t = copy->GetComponent<TestTarget>();
    EXPECT_EQ(t->hp, 5);
    // The copy woke once, with hp already copied. Its inner object stays inactive like the
    // template's, so that one has not woken.
    EXPECT_EQ(t->awakes, 1);
    EXPECT_EQ(t->hpAtAwake, 5);
    EXPECT_EQ(inner->GetComponent<TestTarget>()->awakes, 0);

    auto* h = copy->GetComponent<TestHolder>();
    EXPECT_FALSE(h->enabled());
    EXPECT_EQ(h->dialog.get(), inner);
    EXPECT_EQ(h->voice.get(), inner->GetComponent<TestTarget>());
    ASSERT_EQ(h->dots.size(), 2u);
    // One list, two outcomes: the entry inside the template now points at the copy's child, the
    // entry outside it still points at the same object.
    EXPECT_EQ(h->dots[0].get(), inner);
    EXPECT_EQ(h->dots[1].get(), &At("Outside"));
    ASSERT_EQ(h->onClick.calls().size(), 2u);
    EXPECT_EQ(h->onClick.calls()[0].target.get(), inner);
    EXPECT_EQ(h->onClick.calls()[0].arg.obj.get(), &At("Outside"));
    EXPECT_EQ(h->onClick.calls()[1].target.get(), &At("Outside"));
    // The argument named the template's root, so it becomes the root of the copy.
    EXPECT_EQ(h->onClick.calls()[1].arg.obj.get(), copy.get());
    // The template itself is untouched.
    EXPECT_EQ(original.GetComponent<TestHolder>()->dialog.get(), &At("Template/Inner"));

    // Without a parent the copy is a root where the original stands.
    auto loose = Instantiate(*inner);
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_EQ(World::Get().roots().back(), loose);
    // Here the world position is what counts: the source sat at local 0 under a copy standing at
    // 11, and the new root has to stand at 11 by itself.
    EXPECT_EQ(loose->transform().position(), (Vector3{11, 0, 0}));
}

TEST_F(SceneIoTest, LoadReplacesTheSceneButKeepsSurvivors) {
    WriteFile(folder_ / "A.xml", R"(<scene name="A"><object name="Old"/></scene>)");
    WriteFile(folder_ / "B.xml", R"(<scene name="B"><object name="New"><TestHolder dialog="@Keep"/></object></scene>)");
    // Refers to an object of the scene being replaced: it would be dead as soon as the load ends.
    WriteFile(folder_ / "C.xml", R"(<scene name="C"><object name="X"><TestHolder dialog="@New"/></object></scene>)");
    // Connects the loader to the world, so that LoadSceneNow("A") finds A.xml in the scene folder.
    SceneLoader::Install();
    ASSERT_TRUE(World::Get().LoadSceneNow("A"));
    auto keep = GameObject::Create("Keep");
    World::Get().DontDestroyOnLoad(keep.get());

    ASSERT_TRUE(World::Get().LoadSceneNow("B"));
    auto names = [] {
        std::vector<std::string> n;
        for (auto& r : World::Get().roots()) n.push_back(r->name);
        return n;
    };
    // "Old" went with scene A, while the survivor stays and comes before the new roots.
    EXPECT_EQ(names(), (std::vector<std::string>{"Keep", "New"}));
    // A new scene may refer to a survivor, because that object is still alive when the load ends.
    EXPECT_EQ(Comp<TestHolder>("New").dialog.get(), keep.get());

    EXPECT_FALSE(World::Get().LoadSceneNow("C"));
    EXPECT_TRUE(Debug::CapturedContains("C.xml:1:"));
    // A load that fails leaves the world as it was: same roots, and B still the active scene.
    EXPECT_EQ(names(), (std::vector<std::string>{"Keep", "New"}));
    EXPECT_EQ(World::Get().activeSceneName(), "B");
}

}  // namespace
