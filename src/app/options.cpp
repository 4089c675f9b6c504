/*
 * Turns the words of the command line into Options and settles the banner server from the
 * environment or the config file. ParseOptions judges the form of each value; CheckOptionPaths
 * runs on its result and looks at the disk, where it may create the data folder and the host log.
 * Both stop at the first fault and describe it in error, so after false the Options can be partly
 * filled. BannerServerSetting and ConfigFilePath use no Options and can be called on their own.
 */
#include "app/options.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/files.hpp"
#include "platform/scene_io/scene_loader.hpp"

namespace {
// Splits at the first x, and each side must be a whole number from 16 to 16384. "1080x1920" splits
// at index 4 into 1080 and 1920; in "1080x1920x2" the second number stops at the next x, short of
// the end, and the size is refused. On failure w and h may already have changed.
bool parseSize(const std::string& v, int& w, int& h) {
    auto x = v.find('x');
    if (x == std::string::npos) return false;
    auto num = [](std::string_view s, int& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 16 && out <= 16384;
    };
    return num(std::string_view(v).substr(0, x), w) && num(std::string_view(v).substr(x + 1), h);
}

// "de" or "local_de": two or three small letters, so the code names a file and nothing else.
bool parseLanguage(const std::string& v, std::string& code) {
    std::string_view s = v;
    if (s.starts_with("local_")) s.remove_prefix(6);
    // Measured after the prefix is gone, so a bare "local_" leaves nothing and is refused.
    if (s.size() < 2 || s.size() > 3) return false;
    for (char c : s)
        if (c < 'a' || c > 'z') return false;
    // Both spellings end in one form: "de" and "local_de" each give "local_de", the name
    // CheckOptionPaths looks for with .xml added.
    code = "local_" + std::string(s);
    return true;
}

bool validCamera(const std::string& v) {
    if (v == "none" || v == "v4l2" || v == "synthetic") return true;
    // "synthetic:" is ten characters, so the number starts at index 10. It must fill the rest and
    // lie from 0 to 8: "synthetic:2" passes, while "synthetic:" has no digits and "synthetic:9" is
    // too large.
    if (v.rfind("synthetic:", 0) == 0) {
        int n = 0;
        std::string_view s = std::string_view(v).substr(10);
        auto r = std::from_chars(s.data(), s.data() + s.size(), n);
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && n >= 0 && n <= 8;
    }
    return false;
}
}  // namespace

const char* UsageText() {
    return "usage: dressup [--headless] [--size WxH] [--data-dir DIR] [--scene NAME] [--host none|desktop]\n"
           "               [--host-log FILE] [--log FILE] [--verbose] [--script FILE|-] [--seed N] [--shots DIR]\n"
           "               [--camera none|synthetic[:N]|v4l2] [--banner-server URL] [--assets DIR]\n"
           "               [--language CODE] [--rounds N]\n"
           "       dressup --help | --version\n"
           "\n"
           "  --headless           no window: offscreen drawing, dummy audio, exactly 1/60 s per frame\n"
           "  --size WxH           screen size in pixels (headless 1080x1920, window 540x960)\n"
           "  --data-dir DIR       preferences, pictures and caches (default $XDG_DATA_HOME/dressup)\n"
           "  --scene NAME         first scene (default Splash)\n"
           "  --host none|desktop  host activity: desktop (default) or none (every host call skipped)\n"
           "  --host-log FILE      write every host operation as one JSON line\n"
           "  --log FILE           write the whole log, every trace included, to a file as well\n"
           "  --verbose            show every trace on the console (default: warnings and errors)\n"
           "  --script FILE|-      run an automation script (- reads standard input), then quit\n"
           "  --seed N             seed of the random source\n"
           "  --shots DIR          folder for a script's screenshots and dumps (default: current folder)\n"
           "  --camera KIND        capture devices: none, synthetic[:N] or v4l2 (default v4l2, none headless)\n"
           "  --banner-server URL  folder of the more-games banner list (default: $DRESSUP_BANNER_SERVER, else\n"
           "                       the line banner-server = URL of ~/.config/dressup/dressup.conf; else none,\n"
           "                       and the game asks nothing of the network)\n"
           "  --assets DIR         folder of the generated pictures and sounds (default: the installed ones)\n"
           "  --language CODE      texts in that language: de or local_de (default: the locale; headless English)\n"
           "  --rounds N           run the script N times in one process (needs --script and --data-dir): each\n"
           "                       round starts afresh in DATA_DIR/round-K; reports each round's peak memory\n"
           "  --help, -h           this text\n"
           "  --version            the game's version\n";
}

namespace {
std::string Trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t\r");
    // Text of blanks alone has no first character to keep; without this return substr would get
    // npos as its start and throw.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool UsableServer(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "file://"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::strlen(scheme)) return true;
    return false;
}
}  // namespace

std::string BannerServerSetting(const char* fromEnvironment, const std::filesystem::path& configFile) {
    // An empty setting passes without a word, since it means no server; an unusable one is
    // reported on stderr and becomes empty, so a bad setting never stops the game here.
    auto checked = [](const std::string& url, const std::string& where) {
        if (url.empty() || UsableServer(url)) return url;
        std::fprintf(stderr,
                     "dressup: the banner server %s in %s is not an http, https or file address; none is used\n",
                     url.c_str(), where.c_str());
        return std::string();
    };
    // A variable that is set decides alone, even when its value is empty or refused: the config
    // file is then not read, so an empty variable turns off a server named there.
    if (fromEnvironment) return checked(Trimmed(fromEnvironment), kBannerServerVariable);
    std::string found;
    if (configFile.empty()) return found;
    const auto text = platform::Files::ReadText(configFile, 64 * 1024);
    if (!text) return found;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        // Steps over the newline. After a last line without one, end is the text's size, so start
        // passes it and the loop ends.
        start = end + 1;
        // Cut before the search for =, so a setting that is commented out is not found. The cut
        // falls at the first # wherever it stands, also inside an address.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const auto eq = line.find('=');
        // Only the first = divides key from value, so an address may hold more of them.
        if (eq == std::string::npos || Trimmed(line.substr(0, eq)) != "banner-server") continue;
        // The search goes on after a match, so a later line with an empty value clears an earlier
        // address, and only the final one is checked.
        found = Trimmed(line.substr(eq + 1));
    }
    return checked(found, configFile.string());
}

std::filesystem::path ConfigFilePath() {
    // Only an absolute path counts: a relative or empty XDG_CONFIG_HOME is passed over as if
    // unset, and HOME is tried by the same rule.
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && c[0] == '/')
        return std::filesystem::path(c) / "dressup" / "dressup.conf";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / ".config" / "dressup" / "dressup.conf";
    return {};
}

const char* VersionText() { return "dressup " DRESSUP_VERSION "\n"; }

// Reads from left to right, a repeated option replacing its earlier value. --help and --version
// only set a flag, so a bad option after them still fails.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word whatever it looks like and moves i past it, so "--log --verbose"
        // names a log file "--verbose". The reference a still means the option itself.
        auto value = [&](std::string& dst) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            dst = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, out.width, out.height)) {
                error = "bad --size \"" + v + "\" (expected WxH, for example 1080x1920)";
                return false;
            }
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
            // Checks only a name given here; CheckOptionPaths later joins it into a path and looks
            // for the default scene too.
            if (std::string why; !platform::SceneLoader::CheckSceneName(out.scene, why)) {
                error = "bad --scene: " + why;
                return false;
            }
        } else if (a == "--host") {
            if (!value(v)) return false;
            if (v != "none" && v != "desktop") {
                error = "bad --host \"" + v + "\" (expected none or desktop)";
                return false;
            }
            out.host = v;
        } else if (a == "--host-log") {
            if (!value(out.hostLog)) return false;
        } else if (a == "--log") {
            if (!value(out.logFile)) return false;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            unsigned long long n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            // For an unsigned target from_chars takes no minus sign, so "-1" fails, as does a
            // number too large for the type; the end test refuses "12x".
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "bad --seed \"" + v + "\" (expected a whole number)";
                return false;
            }
            out.seed = n;
        } else if (a == "--camera") {
            if (!value(v)) return false;
            if (!validCamera(v)) {
                error = "bad --camera \"" + v + "\" (expected none, synthetic[:N] or v4l2)";
                return false;
            }
            out.camera = v;
        } else if (a == "--banner-server") {
            if (!value(out.bannerServer)) return false;
        } else if (a == "--assets") {
            if (!value(out.assetsDir)) return false;
        } else if (a == "--language") {
            if (!value(v)) return false;
            if (!parseLanguage(v, out.language)) {
                error = "bad --language \"" + v + "\" (expected a code such as de or local_de)";
                return false;
            }
        } else if (a == "--shots") {
            if (!value(out.shotsDir)) return false;
        } else if (a == "--rounds") {
            if (!value(v)) return false;
            auto r = std::from_chars(v.data(), v.data() + v.size(), out.rounds);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || out.rounds < 1 || out.rounds > 1000) {
                error = "bad --rounds \"" + v + "\" (expected a whole number from 1 to 1000)";
                return false;
            }
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return false;
        }
    }
    return true;
}

bool CheckOptionPaths(const Options& o, const std::filesystem::path& sceneFolder, std::string& error,
                      const std::filesystem::path& languageFolder) {
    namespace fs = std::filesystem;
    // With ec the file system calls answer false instead of throwing; its value is never read.
    std::error_code ec;
    if (!fs::is_regular_file(sceneFolder / (o.scene + ".xml"), ec)) {
        error = "bad --scene \"" + o.scene + "\" (no such scene)";
        return false;
    }
    // Opening the file as well tests that it can be read, which its being a regular file does not
    // show.
    if (!o.script.empty() && o.script != "-" && !(fs::is_regular_file(o.script, ec) && std::ifstream(o.script))) {
        error = "cannot read the script \"" + o.script + "\"";
        return false;
    }
    // Rounds start from a fresh data folder each: never the player's own.
    if (o.rounds > 1 && (o.script.empty() || o.dataDir.empty())) {
        error = "--rounds needs a --script and a --data-dir";
        return false;
    }
    if (!o.dataDir.empty()) {
        // The result is left alone because it is also false for a folder that already exists; the
        // test after it decides. The folder is made only once scene, script and rounds have
        // passed, so a mistake in those leaves none behind.
        fs::create_directories(o.dataDir, ec);
        if (!fs::is_directory(o.dataDir, ec)) {
            error = "cannot use the data folder \"" + o.dataDir + "\"";
            return false;
        }
    }
    if (!o.hostLog.empty() && o.host == "desktop") {
        // Append mode creates a missing file and keeps the lines of an existing one, so the trial
        // costs no earlier log.
        std::FILE* f = std::fopen(o.hostLog.c_str(), "a");
        if (!f) {
            error = "cannot write the host log \"" + o.hostLog + "\"";
            return false;
        }
        std::fclose(f);
    }
    if (!o.assetsDir.empty() && !fs::is_directory(o.assetsDir, ec)) {
        error = "no assets folder \"" + o.assetsDir + "\"";
        return false;
    }
    // An empty languageFolder, the default argument, skips this test.
    if (!o.language.empty() && !languageFolder.empty() &&
        !fs::is_regular_file(languageFolder / (o.language + ".xml"), ec)) {
        error = "no texts in the language \"" + o.language + "\"";
        return false;
    }
    return true;
}
