#include "platform/io/prefs.hpp"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "temp_dir.hpp"

using platform::Prefs;
namespace Files = platform::Files;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Debug::ClearCapture();
        Prefs::Open(dir.path());
    }
    std::string fileText() const { return Files::ReadText(dir / "prefs.xml").value_or("<missing>"); }
    void writeFile(std::string_view text) const { ASSERT_TRUE(Files::WriteAtomic(dir / "prefs.xml", text)); }

    TempDir dir;
};

}  // namespace

TEST_F(PrefsTest, TypesDefaultsAndMismatchedTypes) {
    Prefs::SetInt("brUlaza", 3);
    Prefs::SetString("jezik", "local_en");
    EXPECT_EQ(Prefs::GetInt("brUlaza"), 3);
    EXPECT_EQ(Prefs::GetString("jezik"), "local_en");
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(Prefs::GetString("missing", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("jezik", 5), 5);
    EXPECT_EQ(Prefs::GetString("brUlaza", "d"), "d");
    EXPECT_TRUE(Prefs::HasKey("brUlaza"));
    EXPECT_FALSE(Prefs::HasKey("missing"));

    // A key can change type.
    Prefs::SetString("brUlaza", "x");
    EXPECT_EQ(Prefs::GetInt("brUlaza", -1), -1);
    EXPECT_EQ(Prefs::GetString("brUlaza"), "x");
}

TEST_F(PrefsTest, EveryChangeIsOnDiskInTheTypedMapFormat) {
    Prefs::SetInt("brUlaza", 3);
    Prefs::SetString("jezik", "local_en");
    Prefs::SetInt("zvuk", -12);
    Prefs::DeleteKey("zvuk");
    EXPECT_EQ(fileText(),
              "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
              "<map>\n"
              "    <int name=\"brUlaza\" value=\"3\" />\n"
              "    <string name=\"jezik\">local_en</string>\n"
              "</map>\n");

    Prefs::Open(dir.path());
    EXPECT_EQ(Prefs::GetInt("brUlaza"), 3);
    EXPECT_EQ(Prefs::GetString("jezik"), "local_en");
    EXPECT_FALSE(Prefs::HasKey("zvuk"));

    Prefs::DeleteAll();
    Prefs::Open(dir.path());
    EXPECT_FALSE(Prefs::HasKey("brUlaza"));
}

TEST_F(PrefsTest, SpecialCharactersSurviveARestart) {
    const std::string values[] = {
        "a & b < c > d \" e ' f",
        "</string><int name=\"x\" value=\"1\" />",
        "   ",
        "two\r\nlines\tand tab",
        "\xc5\xa1ljiva \xc4\x8d",  // UTF-8 letters
        "",
    };
    const std::string key = "k\"<&>'ey";
    for (std::size_t i = 0; i < std::size(values); ++i) Prefs::SetString(key + std::to_string(i), values[i]);
    Prefs::Open(dir.path());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(Prefs::GetString(key + std::to_string(i), "default"), values[i]) << i;
    }
    EXPECT_FALSE(Prefs::HasKey("x"));
}

TEST_F(PrefsTest, OtherTypesInTheFileAreKept) {
    writeFile(
        "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
        "<map>\n"
        "    <boolean name=\"flag\" value=\"true\" />\n"
        "    <long name=\"when\" value=\"1700000000000\" />\n"
        "    <float name=\"ratio\" value=\"0.5\" />\n"
        "    <int name=\"sound\" value=\"1\" />\n"
        "</map>\n");
    Prefs::Open(dir.path());
    EXPECT_EQ(Prefs::GetInt("sound"), 1);
    EXPECT_EQ(Prefs::GetInt("flag", 9), 9);
    EXPECT_TRUE(Prefs::HasKey("when"));
    Prefs::SetInt("sound", 0);
    const std::string text = fileText();
    EXPECT_NE(text.find("<boolean name=\"flag\" value=\"true\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<long name=\"when\" value=\"1700000000000\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<float name=\"ratio\" value=\"0.5\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<int name=\"sound\" value=\"0\" />"), std::string::npos) << text;
}

TEST_F(PrefsTest, CorruptFileIsSetAsideAndTheGameGoesOn) {
    ASSERT_TRUE(Files::WriteAtomic(dir / "Photo01.png", std::string_view("picture")));
    const std::string bad[] = {
        "<map><int name=\"a\" value=\"1\"",             // cut off
        "\x89PNG not xml at all",                        // garbage
        "<other><int name=\"a\" value=\"1\" /></other>",  // wrong root
        "<map><int name=\"a\" value=\"many\" /></map>",   // unreadable value
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        writeFile(text);
        platform::Debug::ClearCapture();
        Prefs::Open(dir.path());
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_TRUE(platform::Debug::CapturedContains("prefs.xml"));
        EXPECT_EQ(Files::ReadText(dir / "prefs.xml.corrupt"), text);  // the newest bad copy
        Prefs::SetInt("brUlaza", 1);
        Prefs::Open(dir.path());
        EXPECT_EQ(Prefs::GetInt("brUlaza"), 1);
    }
    EXPECT_EQ(Files::ReadText(dir / "Photo01.png"), "picture");
}
