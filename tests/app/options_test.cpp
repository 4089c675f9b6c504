// The command line: every option of the contract, and a clear refusal of anything else.
#include <gtest/gtest.h>

#include "app/options.hpp"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// ParseOptions gets the arguments without the program name, fills o and returns true, or returns
// false with a reason in error. The scene and host given here differ from their defaults, Splash
// and desktop, so a value that was parsed but not stored would show.
TEST(Options, ReadsEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions(
        {"--headless", "--size", "1536x2048",  "--data-dir", "/tmp/d",      "--scene",         "ScenaMain",
         "--host",     "none",   "--host-log", "h.jsonl",    "--log",       "g.log",           "--script",
         "-",          "--seed", "42",         "--camera",   "synthetic:2", "--banner-server", "http://127.0.0.1:8000/",
         "--assets",   "/a",     "--shots",    "/s",         "--verbose",   "--language",      "de",
         "--rounds",   "10"},
        o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1536);
    EXPECT_EQ(o.height, 2048);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scene, "ScenaMain");
    EXPECT_EQ(o.host, "none");
    EXPECT_EQ(o.hostLog, "h.jsonl");
    EXPECT_EQ(o.logFile, "g.log");
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.camera, "synthetic:2");
    EXPECT_EQ(o.bannerServer, "http://127.0.0.1:8000/");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.shotsDir, "/s");
    EXPECT_TRUE(o.verbose);
    // A short code is stored with the prefix added, "de" as "local_de", which is also the base
    // name of its texts file. The full form is accepted as well, as the path checks further down
    // use it.
    EXPECT_EQ(o.language, "local_de");
    EXPECT_EQ(o.rounds, 10);
}

// Rows with a lone option test a missing value, the others an unknown name, a stray word, or a
// value that is malformed or out of range. "12x" and "2x" make sure that a number has to fill the
// whole value and not just start it.
TEST(Options, RefusesBadInputWithOneLine) {
    const std::vector<std::vector<std::string>> bad = {
        {"--sise", "10x10"},    {"--size"},
        {"--size", "1080"},     {"--size", "0x100"},
        {"--size", "ax b"},     {"--host", "phone"},
        {"--seed", "-3"},       {"--seed", "12x"},
        {"--camera", "usb"},    {"--camera", "synthetic:x"},
        {"--scene", ""},        {"extra"},
        {"--language"},         {"--language", "../en"},
        {"--language", "DE"},   {"--language", "local_"},
        {"--language", "d"},    {"--language", "deutsch"},
        {"--language", "de/x"}, {"--rounds", "0"},
        {"--rounds", "2x"},     {"--rounds", "1001"},
    };
    for (const auto& args : bad) {
        Options o;
        std::string error;
        // Some rows hold a single argument, so only args[0] can be printed for every row.
        EXPECT_FALSE(ParseOptions(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// A scene name never reaches outside the scene folder: a bad one is a bad value (status 2).
TEST(Options, SceneNamesArePlainNames) {
    // The name is a std::string because the two names that test the length are built at run time.
    struct Case {
        std::string name;
        bool ok;
    };
    // The limit on length is tested from both sides: 64 letters pass and 65 fail. The accepted
    // names hold only letters, digits, an underscore and a hyphen. A dot is refused even inside a
    // name, which keeps out both parent folders and file endings.
    const Case cases[] = {
        {"ScenaMain", true},
        {"Scena_2-b", true},
        {std::string(64, 'a'), true},
        {"../../x", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {".", false},
        {"..", false},
        {"Splash.xml", false},
        {"Scena Main", false},
        {"Sc\xc3\xa9na", false},
        {"a\nb", false},
        {std::string(65, 'a'), false},
    };
    for (const auto& c : cases) {
        Options o;
        std::string error;
        EXPECT_EQ(ParseOptions({"--scene", c.name}, o, error), c.ok) << c.name;
        if (!c.ok) {
            // With a start position of 0, rfind can match only at the very beginning, so this
            // checks a prefix: 0 when the message opens with these words, npos otherwise.
            EXPECT_EQ(error.rfind("bad --scene: bad scene name", 0), 0u) << error;
            // One refused name has a line break inside it, and the message must still be a single
            // line.
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
}

TEST(Options, DefaultsAndHelp) {
    Options o;
    std::string error;
    // An empty command line is valid and leaves the defaults in place.
    ASSERT_TRUE(ParseOptions({}, o, error));
    EXPECT_EQ(o.scene, "Splash");
    EXPECT_EQ(o.host, "desktop");
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.verbose);
    // Asking for help or the version counts as a successful parse that sets a flag, so a caller
    // has to look at these flags even when true comes back.
    ASSERT_TRUE(ParseOptions({"--help"}, o, error));
    EXPECT_TRUE(o.help);
    EXPECT_NE(std::string(UsageText()).find("--banner-server"), std::string::npos);
    EXPECT_NE(std::string(UsageText()).find("--verbose"), std::string::npos);
    ASSERT_TRUE(ParseOptions({"--version"}, o, error));
    EXPECT_TRUE(o.version);
}

// --help gives each option the parser takes a line of its own, and the synopsis names it.
TEST(Options, HelpHasALineForEveryOption) {
    const std::string usage = UsageText();
    // The synopsis is everything before the first blank line of the help text.
    const std::string synopsis = usage.substr(0, usage.find("\n\n"));
    for (const char* opt : {"--headless", "--size", "--data-dir", "--scene", "--host", "--host-log", "--log",
                            "--verbose", "--script", "--seed", "--shots", "--camera", "--banner-server", "--assets",
                            "--language", "--rounds", "--help", "--version"}) {
        // An option's own line starts with two spaces, and a space or comma must follow the name.
        // Without that last check, the line for "--host-log" would also satisfy "--host".
        const std::string line = std::string("\n  ") + opt;
        std::size_t at = usage.find(line + " ");
        if (at == std::string::npos) at = usage.find(line + ",");
        EXPECT_NE(at, std::string::npos) << opt;
        bool named = false;  // as a whole word: "--host" is not named by "--host-log"
        // The search moves on by one character after each rejected match, so a longer option that
        // comes first does not hide the whole word behind it.
        for (std::size_t p = synopsis.find(opt); p != std::string::npos && !named; p = synopsis.find(opt, p + 1)) {
            // For a match at the very end of the synopsis this index equals its length. A const
            // string gives the null character there, which counts as the end of a word.
            const char next = synopsis[p + std::strlen(opt)];
            named = next != '-' && !std::isalpha(static_cast<unsigned char>(next));
        }
        EXPECT_TRUE(named) << opt << " in the synopsis";
    }
}

// Named files and folders are checked before anything starts, so a typo ends with status 2.
TEST(Options, RefusesPathsThatCannotServe) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("options_paths_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "texts");
    // Each of these temporary streams closes at the end of its statement, so the files are
    // complete before the checks read them. German is the only language with a texts file here,
    // which is why "fr" is refused below.
    std::ofstream(dir / "texts" / "local_de.xml") << "<texts/>";
    // Splash is the default scene, so rows that name no scene still need this file to pass the
    // scene check.
    std::ofstream(dir / "scenes" / "Splash.xml") << "<scene name=\"Splash\"/>";
    std::ofstream(dir / "script.txt") << "quit\n";
    std::ofstream(dir / "plain") << "x";
    const std::string blocked = (dir / "plain" / "below").string();  // under a file: never creatable

    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // The data folder in the first row does not exist yet and is still accepted, while a missing
    // script or assets folder is refused. Rounds need both a script and a data folder of their
    // own.
    const Case cases[] = {
        {{"--script", (dir / "script.txt").string(), "--data-dir", (dir / "data").string(), "--host-log",
          (dir / "h.jsonl").string(), "--assets", dir.string()},
         true},
        {{"--script", "-"}, true},
        {{"--host", "none", "--host-log", blocked}, true},  // no host: nothing is written there
        {{"--scene", "Nowhere"}, false},
        {{"--script", (dir / "missing.txt").string()}, false},
        {{"--script", dir.string()}, false},
        {{"--data-dir", blocked}, false},
        {{"--host-log", blocked}, false},
        {{"--assets", (dir / "missing").string()}, false},
        {{"--language", "local_de"}, true},
        {{"--language", "fr"}, false},  // a code the game has no texts for
        {{"--rounds", "3", "--script", (dir / "script.txt").string(), "--data-dir", (dir / "data").string()}, true},
        {{"--rounds", "3", "--script", (dir / "script.txt").string()}, false},  // rounds on the player's own data
        {{"--rounds", "3", "--data-dir", (dir / "data").string()}, false},      // nothing to repeat
    };
    for (const auto& c : cases) {
        Options o;
        std::string error;
        // Every row must parse, so that a refusal can come only from CheckOptionPaths.
        ASSERT_TRUE(ParseOptions(c.args, o, error)) << error;
        EXPECT_EQ(CheckOptionPaths(o, dir / "scenes", error, dir / "texts"), c.ok) << c.args[0] << " " << c.args[1];
        if (!c.ok) {
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
    fs::remove_all(dir);
}

}  // namespace

// The banner server when the command line names none: the environment first, then the config
// file's line; only web and file addresses count, and nothing set means no server at all.
TEST(Options, BannerServerFromTheEnvironmentOrTheConfigFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("dressup-conf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto conf = dir / "dressup.conf";
    struct Case {
        const char* name;
        const char* environment;  // null: unset
        const char* file;         // null: no file
        const char* expect;
    } cases[] = {
        {"nothing set", nullptr, nullptr, ""},
        {"the environment", "https://banners.test/list/", "banner-server = https://other.test/\n",
         "https://banners.test/list/"},
        {"the file", nullptr, "# my servers\nbanner-server = http://127.0.0.1:8000/  # at home\n",
         "http://127.0.0.1:8000/"},
        {"the file's last line wins", nullptr, "banner-server=https://a.test/\nbanner-server=https://b.test/\n",
         "https://b.test/"},
        {"a commented line", nullptr, "# banner-server = https://a.test/\n", ""},
        {"another key", nullptr, "banner-servers = https://a.test/\n", ""},
        {"not a web address", "ftp://a.test/", nullptr, ""},
        {"a bare word", nullptr, "banner-server = example\n", ""},
        {"set empty in the environment", "", "banner-server = https://a.test/\n", ""},
    };
    // A null environment falls through to the file, but an empty one is a setting in itself: the
    // last row expects no server although its file names one. In the file, a "#" after the address
    // starts a comment, and the key has to match in full.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the row before must go first, or rows without a file would read it.
        std::filesystem::remove(conf);
        if (c.file) std::ofstream(conf) << c.file;
        EXPECT_EQ(BannerServerSetting(c.environment, conf), c.expect);
    }
    std::filesystem::remove_all(dir);
}

// The manual page documents every option the help text lists (each one in the synopsis and with
// an entry of its own), and says where Save puts the pictures.
TEST(Options, TheManualPageListsEveryOption) {
    std::ifstream in(std::filesystem::path(DRESSUP_CONTENT_DIR).parent_path() / "docs" / "dressup.6");
    ASSERT_TRUE(in);
    // The empty braces become the end-of-stream iterator, so the whole page is read.
    std::string page((std::istreambuf_iterator<char>(in)), {});
    // As man(7) writes them: "\-\-data\-dir".
    auto roff = [](const std::string& opt) {
        std::string out;
        for (char ch : opt) out += ch == '-' ? std::string("\\-") : std::string(1, ch);
        return out;
    };
    const std::string usage = UsageText();
    std::size_t entries = 0;
    // The options are taken from the help text itself, so a new option listed there must be added
    // to the manual page before this test passes again.
    for (std::size_t at = usage.find("\n  --"); at != std::string::npos; at = usage.find("\n  --", at + 1)) {
        const std::size_t end = usage.find_first_of(" ,\n", at + 3);
        // The name starts three characters after the line break. With the break at 10, "--size"
        // starts at 13 and ends before 19, and 19 - 10 - 3 gives its length, 6.
        const std::string opt = usage.substr(at + 3, end - at - 3);
        ++entries;
        SCOPED_TRACE(opt);
        const std::string word = roff(opt);
        const std::size_t synopsisEnd = page.find(".SH DESCRIPTION");
        bool inSynopsis = false, entry = false;
        // All matches are visited, because one in the synopsis and one in the entry are usually
        // different places.
        for (std::size_t p = page.find(word); p != std::string::npos; p = page.find(word, p + 1)) {
            const char next = p + word.size() < page.size() ? page[p + word.size()] : '\n';
            // The page writes a hyphen as a backslash and a hyphen, so a backslash after "--host"
            // means that the match is the start of "--host-log".
            if (next == '\\' || std::isalpha(static_cast<unsigned char>(next))) continue;  // a longer option
            if (p < synopsisEnd) inSynopsis = true;
            // On the first line rfind finds nothing, and npos + 1 wraps round to 0, the start of
            // the page.
            const std::size_t lineStart = page.rfind('\n', p) + 1;
            // An entry is a bold macro line directly below a ".TP" line. That line takes four
            // characters with its line break: for a macro line at 204, ".TP" must stand at 200 to
            // 202.
            if (page.compare(lineStart, 3, ".B ") == 0 || page.compare(lineStart, 4, ".BI ") == 0 ||
                page.compare(lineStart, 4, ".BR ") == 0)
                entry |= page.compare(lineStart - 4, 3, ".TP") == 0;
        }
        EXPECT_TRUE(inSynopsis);
        EXPECT_TRUE(entry) << "no entry of its own under OPTIONS";
    }
    ASSERT_GT(entries, 0u);  // the help text was read
    // The search is literal, so both words must stay on one line of the page's source.
    EXPECT_NE(page.find("pictures folder"), std::string::npos);
    EXPECT_NE(page.find("DRESSUP_BANNER_SERVER"), std::string::npos);
}
