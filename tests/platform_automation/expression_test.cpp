// Script expressions on a small world of their own: what each form reads, what it may write,
// and the message when it names something that is not there.
#include <gtest/gtest.h>

#include "platform/automation/expression.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

using namespace platform;

namespace {

// Reads and writes a small scene by text alone and compares what comes back. Evaluating an
// expression fills an ExprPlace: its value is what a read prints, and its set, where there is one,
// takes the value that ParseForPlace makes of a text. The fixture's gauge is reached by the names
// it registers, not by its C++ members. World is cleared around each fixture test, but the static
// shared field outlives it, so the test that writes it puts 7 back. The comparison of values needs
// no scene and is tested on bare values.
class Gauge : public Behaviour {
public:
    int level = 3;
    float speed = 1.5f;
    Vector3 offset{1, 2, 3};
    std::vector<int> steps{10, 20, 30};
    Ref<GameObject> partner;
    static inline int shared = 7;
    static void Describe(TypeBuilder<Gauge>& t) {
        t.field("level", &Gauge::level);
        t.field("speed", &Gauge::speed);
        t.field("offset", &Gauge::offset);
        t.field("steps", &Gauge::steps);
        t.field("partner", &Gauge::partner);
        t.staticField("shared", &Gauge::shared);
    }
};

class ExpressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        // Expressions know the class as TestGauge, the name given here.
        Registry::Get().Register<Gauge>("TestGauge");
        World::Get().Clear();
        panel = GameObject::Create("Panel");
        // A name with a dot: the path is tried at each split.
        child = GameObject::Create("Dot.1", panel.get());
        child->transform().SetLocalPosition({4, 5, 0});
        hidden = GameObject::Create("Hidden");
        hidden->SetActive(false);
        gauge = panel->AddComponent<Gauge>();
        gauge->partner = hidden->ref();
    }
    void TearDown() override { World::Get().Clear(); }

    // Turns a failure into text with a prefix, so one comparison serves the tables of values and
    // of messages alike.
    std::string Read(const std::string& expr) {
        ExprPlace p;
        std::string error;
        if (!EvaluateExpression(expr, p, error)) return "error: " + error;
        return FormatValue(p.value);
    }
    std::shared_ptr<GameObject> panel, child, hidden;
    Gauge* gauge = nullptr;
};

TEST_F(ExpressionTest, EveryFormReadsThroughTheRegistry) {
    // A colon picks a component of an object, @ finds one by its type alone, and a double colon
    // reads a static field. A reference is followed like an object: printed by itself it is the
    // object's name, and a further step reads from that object.
    const std::pair<const char*, const char*> cases[] = {
        {"Panel:TestGauge.level", "3"},
        {"@TestGauge.speed", "1.5"},
        {"TestGauge::shared", "7"},
        {"Panel:TestGauge.offset.y", "2"},
        {"Panel:TestGauge.steps[2]", "30"},
        {"Panel:TestGauge.partner", "Hidden"},
        {"Panel:TestGauge.partner.activeSelf", "false"},
        {"Panel:TestGauge.partner.name", "Hidden"},
        {"Panel/Dot.1.localPosition", "4 5 0"},
        {"Dot.1.name", "Dot.1"},
        {"Hidden.activeSelf", "false"},  // an inactive object is still found for reading
        {"Panel:TestGauge.gameObject.name", "Panel"},
    };
    for (const auto& [expr, want] : cases) EXPECT_EQ(Read(expr), want) << expr;
}

TEST_F(ExpressionTest, WhatIsNotThereIsNamed) {
    // Indices count from zero: with three steps, [3] is one past the end and is reported with the
    // list's size, while [-1] is refused as no index at all.
    const std::pair<const char*, const char*> cases[] = {
        {"Nobody.position", "no object \"Nobody\""},
        {"Panel:TestGauge.depth", "TestGauge has no field \"depth\""},
        {"Panel:Camera.orthographicSize", "\"Panel\" has no Camera"},
        {"@Nothing.level", "no type Nothing"},
        {"TestGauge::missing", "no static field TestGauge::missing"},
        {"Panel:TestGauge.steps[3]", "index 3 outside a list of 3"},
        {"Panel:TestGauge.steps[-1]", "not an index: [-1]"},
        {"Panel:TestGauge.steps[1", "missing ]"},
        {"Panel:TestGauge.level[0]", "[0] of a int"},
        {"Panel:TestGauge.offset.w", "a vector has no .w"},
        {"Panel.", "a name must follow ."},
    };
    for (const auto& [expr, want] : cases) EXPECT_EQ(Read(expr), std::string("error: ") + want) << expr;
}

TEST_F(ExpressionTest, WritesReachTheFieldThroughEveryStep) {
    struct Case {
        const char* expr;
        const char* text;
    };
    const Case cases[] = {
        {"Panel:TestGauge.level", "9"},
        {"Panel:TestGauge.offset.z", "-1"},
        {"Panel:TestGauge.steps[0]", "11"},
        {"TestGauge::shared", "8"},
        {"Panel:TestGauge.partner.activeSelf", "true"},
        {"Panel/Dot.1.localPosition", "0 1 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expr);
        ExprPlace p;
        std::string error;
        ASSERT_TRUE(EvaluateExpression(c.expr, p, error)) << error;
        // An empty set marks a place that can be read but not written; it must be ruled out before
        // the call below.
        ASSERT_TRUE(p.set);
        Value v;
        // Parsed against the place, so the text becomes an int, a boolean or a whole vector as the
        // place requires.
        ASSERT_TRUE(ParseForPlace(c.text, p, v, error)) << error;
        p.set(v);
    }
    EXPECT_EQ(gauge->level, 9);
    // Only z was written: 1 2 3 becomes 1 2 -1, the neighbours kept.
    EXPECT_EQ(FormatValue(Value::Vec(gauge->offset)), "1 2 -1");
    EXPECT_EQ(gauge->steps, (std::vector<int>{11, 20, 30}));
    EXPECT_EQ(Gauge::shared, 8);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_EQ(Read("Panel/Dot.1.localPosition"), "0 1 2");
    Gauge::shared = 7;

    // Read-only places and kinds that no text can hold are refused, not silently ignored.
    ExprPlace p;
    std::string error;
    ASSERT_TRUE(EvaluateExpression("Panel.activeInHierarchy", p, error));
    EXPECT_FALSE(p.set);
    ASSERT_TRUE(EvaluateExpression("Panel:TestGauge.level", p, error));
    Value v;
    EXPECT_FALSE(ParseForPlace("nine", p, v, error));
}

TEST(ExpressionMatch, ValuesCompareByKind) {
    struct Case {
        Value got;
        const char* expected;
        double tolerance;
        bool match;
    };
    // Numbers match within the tolerance: 0.5 against 0.51 is off by 0.01, outside 0.0001 and
    // inside 0.02. A vector needs the same count of numbers, each close enough; strings must match
    // exactly, case included.
    const Case cases[] = {
        {Value::Int(3), "3", 0.0001, true},
        {Value::Int(3), "3.00001", 0.0001, true},
        {Value::Float(0.5f), "0.51", 0.0001, false},
        {Value::Float(0.5f), "0.51", 0.02, true},
        {Value::Float(0.5f), "half", 0.1, false},
        {Value::Bool(true), "true", 0, true},
        {Value::Bool(true), "1", 0, false},  // booleans print as true/false and compare so
        {Value::Vec({1, 2, 3}), "1 2 3.00001", 0.0001, true},
        {Value::Vec({1, 2, 3}), "1 2", 0.0001, false},
        {Value::Vec({1, 2, 3}), "one 2 3", 0.0001, false},
        {Value::String("Photo 01"), "Photo 01", 0, true},
        {Value::String("a"), "A", 0, false},
        {Value{}, "none", 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueMatches(c.got, c.expected, c.tolerance), c.match)
            << FormatValue(c.got) << " against \"" << c.expected << "\"";
}

}  // namespace
