// Values as scene files, calls by name and scripts write them: what each kind accepts, what it
// refuses (with a word why), and the text a value prints as.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/value.hpp"
#include "platform/core/world.hpp"

using namespace platform;
using K = Value::Kind;

namespace {

// One row of the table: a text, the kind to read it as, and the expected outcome.
struct ParseCase {
    const char* text;
    K kind;
    bool ok;
    const char* printed;  // FormatValue of the result, when ok
};

TEST(Value, EachKindParsesWhatItShouldAndRefusesTheRest) {
    // The printed column shows the value in its normal form: "+7" prints as 7, "-1e3" as -1000,
    // and the alpha 80 in "#ff000080" is 128 / 255, or 0.5019608. A color without alpha gets 1.
    const ParseCase cases[] = {
        {"true", K::Bool, true, "true"},
        {"1", K::Bool, true, "true"},
        {"False", K::Bool, true, "false"},
        {"yes", K::Bool, false, ""},
        {"", K::Bool, false, ""},
        {"42", K::Int, true, "42"},
        {"+7", K::Int, true, "7"},
        {"-3", K::Int, true, "-3"},
        {"4.5", K::Int, false, ""},
        {"2147483648", K::Int, false, ""},  // past int
        {"12abc", K::Int, false, ""},
        {"", K::Int, false, ""},
        {"0.25", K::Float, true, "0.25"},
        {"-1e3", K::Float, true, "-1000"},
        {"-0", K::Float, true, "0"},
        {"1.5x", K::Float, false, ""},
        {"nan", K::Float, false, ""},  // nothing authored means "not a number" or infinity
        {"inf", K::Float, false, ""},
        {"1e60", K::Float, false, ""},  // past float: would be infinity
        {"", K::Float, false, ""},
        {"1 2 3", K::Vector3, true, "1 2 3"},
        {"1,2", K::Vector3, true, "1 2 0"},  // two components: z is 0
        {"1", K::Vector3, false, ""},
        {"1 2 3 4", K::Vector3, false, ""},
        {"1 y 3", K::Vector3, false, ""},
        {"0 inf 0", K::Vector3, false, ""},
        {"#ff000080", K::Color, true, "1 0 0 0.5019608"},
        {"#00ff00", K::Color, true, "0 1 0 1"},
        {"0.5 0.5 0.5", K::Color, true, "0.5 0.5 0.5 1"},
        {"#zzzzzz", K::Color, false, ""},  // not hex at all
        {"#12345g", K::Color, false, ""},
        {"#fff", K::Color, false, ""},
        {"1 1", K::Color, false, ""},
        {"any text at all", K::String, true, "any text at all"},
        {"", K::String, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " \"" + c.text + "\"");
        Value v;
        std::string error;
        // The kind after the wanted one is the item kind, which matters for lists, so it is None
        // here. The last empty argument is the object resolver, which these kinds do without.
        bool ok = ParseValue(c.text, c.kind, K::None, {}, {}, v, error);
        EXPECT_EQ(ok, c.ok) << error;
        if (ok) {
            EXPECT_EQ(v.kind, c.kind);
            EXPECT_EQ(FormatValue(v), c.printed);
        } else {
            EXPECT_NE(error.find(c.text), std::string::npos) << "the error quotes the text: " << error;
        }
    }
}

TEST(Value, ListsSplitOnSpacesAndKeepQuotedItemsWhole) {
    // Two spaces in a row do not make an empty item, but a pair of quotes with nothing between
    // them does.
    EXPECT_EQ(SplitQuoted("a \"b c\"  d \"\""), (std::vector<std::string>{"a", "b c", "d", ""}));
    // An empty text gives no items, not one empty item.
    EXPECT_EQ(SplitQuoted(""), std::vector<std::string>{});
    Value v;
    std::string error;
    ASSERT_TRUE(ParseValue("1 2 3", K::List, K::Int, {}, {}, v, error)) << error;
    EXPECT_EQ(FormatValue(v), "[1, 2, 3]");
    // One bad item refuses the whole list, and the error has to name that item.
    EXPECT_FALSE(ParseValue("1 two 3", K::List, K::Int, {}, {}, v, error));
    EXPECT_NE(error.find("two"), std::string::npos) << error;
}

TEST(Value, ReferencesResolveThroughTheResolverAndNameWhatIsMissing) {
    World::Get().Clear();
    auto dialog = GameObject::Create("Dialog");
    // Knows a single path and gets it without the leading @. Null means that no such object
    // exists.
    ObjectResolver resolve = [&](std::string_view path) { return path == "Dialog" ? dialog.get() : nullptr; };
    Value v;
    std::string error;
    ASSERT_TRUE(ParseValue("@Dialog", K::Object, K::None, {}, resolve, v, error)) << error;
    EXPECT_EQ(FormatValue(v), "Dialog");
    // Both spellings mean a reference to nothing, which is a valid value and not an error.
    for (const char* empty : {"", "none"}) {
        ASSERT_TRUE(ParseValue(empty, K::Object, K::None, {}, resolve, v, error));
        EXPECT_EQ(FormatValue(v), "none");
    }
    // The object exists, but a path without its @ is refused, and the error says what is expected.
    EXPECT_FALSE(ParseValue("Dialog", K::Object, K::None, {}, resolve, v, error));
    EXPECT_NE(error.find("starts with @"), std::string::npos) << error;
    EXPECT_FALSE(ParseValue("@Gone", K::Object, K::None, {}, resolve, v, error));
    EXPECT_NE(error.find("\"Gone\""), std::string::npos) << error;
    // The part after the colon names a component type. Dialog is found here, so the error is about
    // the component and not the object.
    EXPECT_FALSE(ParseValue("@Dialog:Camera", K::Component, K::None, {}, resolve, v, error));
    EXPECT_NE(error.find("has no Camera"), std::string::npos) << error;
    World::Get().Clear();
}

TEST(Value, ConversionsKeepTheValueOrSayWhyNot) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Value in;
        K to;
        bool ok;
        const char* printed;
    };
    // Number conversions are held to the range of the target: 3e9 is past 2147483647, the largest
    // int, and is refused, not wrapped. An int becomes true when it is not 0, and a string is read
    // as the wanted kind, so "half" fails as a float.
    const Case cases[] = {
        {Value::Int(3), K::Float, true, "3"},
        {Value::Float(2.9f), K::Int, true, "2"},  // toward zero, as a cast
        {Value::Float(-2.9f), K::Int, true, "-2"},
        {Value::Float(3e9f), K::Int, false, ""},  // no int holds it
        {Value::Float(nan), K::Int, false, ""},
        {Value::Int(0), K::Bool, true, "false"},
        {Value::Int(5), K::Bool, true, "true"},
        {Value::String("0.5"), K::Float, true, "0.5"},
        {Value::String("half"), K::Float, false, ""},
        {Value::Vec({1, 2, 3}), K::String, true, "1 2 3"},
        {Value::Bool(true), K::Vector3, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatValue(c.in) + " to " + KindName(c.to));
        Value out;
        std::string error;
        bool ok = ConvertValue(c.in, c.to, {}, {}, out, error);
        EXPECT_EQ(ok, c.ok) << error;
        // A refused conversion has no value to print; it must give a reason instead.
        if (ok)
            EXPECT_EQ(FormatValue(out), c.printed);
        else
            EXPECT_FALSE(error.empty());
    }
}

}  // namespace
