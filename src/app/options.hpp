#pragma once
// The game's command line.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    int width = 0, height = 0;  // 0: the default of the backend
    std::string dataDir;
    std::string scene = "Splash";
    std::string host = "desktop";
    std::string hostLog;
    std::string logFile;
    bool verbose = false;  // the console shows every trace, not only warnings and errors
    std::string script;    // "-" for standard input
    std::optional<unsigned long long> seed;
    std::string camera;  // none | synthetic[:N] | v4l2; empty: the default of the mode
    std::string bannerServer;
    std::string assetsDir;
    std::string shotsDir;  // where a script's relative screenshot and dump paths go
    // The script this many times in one process, each round from the first scene on a data
    // folder of its own (DATA_DIR/round-N), with each round's peak resident memory reported.
    int rounds = 1;
    // The language the desktop reports at start-up, as a language file's code ("local_de");
    // empty: the user's locale in a window, none headless.
    std::string language;
};

// false with a one-line message for an unknown option, a missing value or a bad value.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
// false with a one-line message when a named file or folder cannot serve: no such first scene
// in sceneFolder, an unreadable script, a data or host-log path that cannot be written, a
// missing assets folder, a language without texts. Run before anything starts, so a typo ends with status 2, not a
// half-started game.
bool CheckOptionPaths(const Options& options, const std::filesystem::path& sceneFolder, std::string& error,
                      const std::filesystem::path& languageFolder = {});
// The banner server when the command line names none: the environment variable
// DRESSUP_BANNER_SERVER (its value `fromEnvironment`, null when unset), else the line
// "banner-server = URL" of the config file (the last such line wins; '#' starts a comment).
// Only http, https and file addresses count; empty: no banner server, so no banner request.
inline constexpr const char* kBannerServerVariable = "DRESSUP_BANNER_SERVER";
std::string BannerServerSetting(const char* fromEnvironment, const std::filesystem::path& configFile);
// $XDG_CONFIG_HOME/dressup/dressup.conf, else ~/.config/dressup/dressup.conf; empty without a home.
std::filesystem::path ConfigFilePath();

// Every option on a line of its own.
const char* UsageText();
// "dressup 1.2.3\n", the version the build was configured with.
const char* VersionText();
