// The menu entry speaks the game's ten languages: its name in each is the game's title of that
// language file (Arabic as written, in reading order, for the desktop to lay out), and each has a
// comment of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <pugixml.hpp>

namespace {

const std::filesystem::path kSource = std::filesystem::path(DRESSUP_CONTENT_DIR).parent_path();

std::map<std::string, std::string> EntryKeys() {
    std::ifstream in(kSource / "packaging" / "dressup.desktop.in");
    std::map<std::string, std::string> keys;
    for (std::string line; std::getline(in, line);)
        if (const auto eq = line.find('='); eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    return keys;
}

std::string Title(const std::filesystem::path& file) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(file.c_str())) << file;
    return doc.first_child().first_child().text().get();
}

TEST(DesktopEntry, NamesAndCommentsInEveryLanguage) {
    const auto keys = EntryKeys();
    ASSERT_TRUE(keys.count("Name"));
    EXPECT_EQ(keys.at("Name"), Title(kSource / "content" / "Lokalizacija" / "local_en.xml"));
    for (const char* code : {"sr", "ar", "de", "es", "fr", "ru", "pt", "it", "tr"}) {
        SCOPED_TRACE(code);
        const std::string lang = code;
        const auto file = lang == "ar" ? kSource / "tools" / "arabic" / "local_ar.source.xml"
                                       : kSource / "content" / "Lokalizacija" / ("local_" + lang + ".xml");
        const std::string name = "Name[" + lang + "]", comment = "Comment[" + lang + "]";
        ASSERT_TRUE(keys.count(name));
        EXPECT_EQ(keys.at(name), Title(file));
        ASSERT_TRUE(keys.count(comment));
        EXPECT_FALSE(keys.at(comment).empty());
        EXPECT_NE(keys.at(comment), keys.at("Comment"));
    }
}

}  // namespace
