// The shared XML reader: size and nesting limits, no document type declarations, no entity
// expansion, and only regular files.
#include "platform/core/xml_file.hpp"

#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/core/files.hpp"
#include "platform_io/temp_dir.hpp"

using platform::ParseXmlText;
using platform::ReadXmlFile;
using platform::XmlLimits;
namespace Files = platform::Files;

namespace {

// Nested(2) gives "<a><a>x</a></a>". The text inside adds no level, which is why Nested(8) still
// fits a depth limit of 8.
std::string Nested(int depth, const std::string& inside = "x") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<a>";
    s += inside;
    for (int i = 0; i < depth; ++i) s += "</a>";
    return s;
}

// Starts from the default limits and overrides these two, so a test can use numbers small enough
// to hit exactly.
XmlLimits Limits(std::size_t bytes, int depth) {
    XmlLimits l;
    l.maxBytes = bytes;
    l.maxDepth = depth;
    return l;
}

}  // namespace

TEST(XmlFile, RefusesWhatIsPastTheLimitsOrDeclaresEntities) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        std::string says;  // part of the reason when refused
    };
    // The size cases count the seven bytes of "<a>" and "</a>": 993 letters make exactly 1000
    // bytes, which is accepted, and 994 make 1001, which is refused. Both limits are therefore
    // inclusive.
    const Case cases[] = {
        {"at the depth limit", Nested(8), true, ""},
        {"one past the depth limit", Nested(9), false, "nested deeper than the limit of 8"},
        {"far too deep", Nested(140), false, "nested deeper than the limit of 8"},
        {"at the size limit", "<a>" + std::string(1000 - 7, 'x') + "</a>", true, ""},
        {"one byte over the size limit", "<a>" + std::string(1000 - 6, 'x') + "</a>", false,
         "larger than the limit of 1000 bytes (1001 bytes)"},
        {"internal entities", "<!DOCTYPE a [<!ENTITY e \"eeee\"><!ENTITY f \"&e;&e;&e;\">]><a>&f;</a>", false,
         "DOCTYPE"},
        {"external entity", "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>", false, "DOCTYPE"},
        {"plain doctype", "<!DOCTYPE a><a/>", false, "DOCTYPE"},
        {"broken", "<a><b></a>", false, "mismatch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document for each case, so content from an earlier parse cannot pass for this
        // one's result.
        pugi::xml_document doc;
        const auto r = ParseXmlText(c.text, doc, Limits(1000, 8));
        EXPECT_EQ(static_cast<bool>(r), c.ok) << r.error;
        if (c.ok) {
            EXPECT_TRUE(doc.document_element());
        } else {
            EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
            EXPECT_FALSE(doc.first_child());  // nothing half-read is handed on
        }
    }
}

TEST(XmlFile, EntitiesStayLiteralExceptThePredefinedOnes) {
    pugi::xml_document doc;
    // The named entities and the character reference &#65; (the letter A) are decoded, while the
    // unknown &custom; stays as written and does not make the parse fail.
    ASSERT_TRUE(ParseXmlText("<a>&lt;&amp;&#65;&custom;</a>", doc));
    EXPECT_STREQ(doc.child_value("a"), "<&A&custom;");
}

TEST(XmlFile, ReadsOnlyRegularFilesWithinTheLimit) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAtomic(dir / "ok.xml", std::string_view("<a><b/></a>")));
    ASSERT_TRUE(Files::WriteAtomic(dir / "big.xml", "<a>" + std::string(2000, 'x') + "</a>"));
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // The reader has to refuse it by its file type, or this test would hang.
    ASSERT_EQ(::mkfifo((dir / "fifo.xml").c_str(), 0644), 0);
    struct Case {
        const char* name;
        Files::ReadStatus read;
    };
    const Case cases[] = {
        {"ok.xml", Files::ReadStatus::Ok},
        {"big.xml", Files::ReadStatus::TooLarge},
        {"fifo.xml", Files::ReadStatus::NotAFile},
        {"missing.xml", Files::ReadStatus::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document doc;
        std::string text;
        // The limit of 1000 bytes lies between the two regular files: ok.xml has 11 bytes and
        // big.xml has 2007. The last argument receives the raw text as well as the parsed
        // document.
        const auto r = ReadXmlFile(dir / c.name, doc, Limits(1000, 8), &text);
        EXPECT_EQ(r.read, c.read) << r.error;
        // The result counts as true for status Ok and as false for the three other statuses, so
        // callers can test it directly.
        EXPECT_EQ(static_cast<bool>(r), c.read == Files::ReadStatus::Ok);
        if (r) {
            EXPECT_EQ(text, "<a><b/></a>");
        }
    }
}
