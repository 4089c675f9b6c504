// Calls by name: arguments are converted to the operation's parameter types, and an operation
// of several parameters takes one space-separated argument.
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

using namespace platform;

namespace {

// Turns each call into a line of text, so one comparison of the vector checks the converted
// values, the calls made and their order.
class Applier : public Behaviour {
public:
    std::vector<std::string> calls;
    void Put(int lik, int elem, int item, bool shuffle) {
        calls.push_back(std::to_string(lik) + "/" + std::to_string(elem) + "/" + std::to_string(item) +
                        (shuffle ? "/s" : ""));
    }
    void Named(std::string s) { calls.push_back("named " + s); }
    // Keeps one decimal as an integer: 1.5 becomes 15 and 2 becomes 20, which avoids comparing the
    // text form of a float.
    void Scale(float f) { calls.push_back("scale " + std::to_string(static_cast<int>(f * 10))); }
    static void Describe(TypeBuilder<Applier>& t) {
        t.op("Put", &Applier::Put);
        t.op("Named", &Applier::Named);
        t.op("Scale", &Applier::Scale);
    }
};

TEST(CallsByName, ArgumentsAreConvertedToTheParameters) {
    RegisterCoreTypes();
    Registry::Get().Register<Applier>("TestApplier");
    World::Get().Clear();
    // Earlier log lines must go, or they could satisfy the CapturedContains checks below.
    Debug::ClearCapture();
    auto o = GameObject::Create("Character2");
    auto* a = o->AddComponent<Applier>();
    struct Case {
        std::string method;
        Value arg;
        bool ok;
    };
    const Case cases[] = {
        {"Put", Value::String("1 2 4 false"), true},
        {"Put", Value::String("0 6 1 true"), true},
        {"Put", Value::String("1 2"), false},          // too few
        {"Put", Value::String("1 x 4 false"), false},  // not a number
        {"Named", Value::String("a b"), true},         // one text parameter keeps its spaces
        {"Named", Value{}, true},                      // no value: the empty text
        {"Scale", Value::String("1.5"), true},
        {"Scale", Value::Int(2), true},
    };
    // Eight messages go out but six calls come back. The two malformed Put arguments must leave no
    // entry at all, so conversion has to succeed for every parameter before the method runs.
    for (const auto& c : cases) SendMessage(*o, c.method, c.arg);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"1/2/4", "0/6/1/s", "named a b", "named ", "scale 15", "scale 20"}));
    EXPECT_TRUE(Debug::CapturedContains("takes 4 arguments"));
    // Positions in the message count from one: the "x" in "1 x 4 false" is argument 2.
    EXPECT_TRUE(Debug::CapturedContains("argument 2"));
    EXPECT_FALSE(SendMessage(*o, "Missing", Value{}));
    World::Get().Clear();
}

}  // namespace
