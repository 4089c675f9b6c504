/*
 * Turns the command line into Options and hands them to RunGame, whose result becomes the exit
 * status; a bad option or path ends the run earlier with status 2 and one line on stderr.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/game_folders.hpp"
#include "app/options.hpp"
#include "platform/core/memory.hpp"

int main(int argc, char** argv) {
    platform::Memory::ReturnBigBlocksWhenFreed();
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        std::fprintf(stderr, "dressup: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(VersionText(), stdout);
        return 0;
    }
    // Comes after the help and version answers, so those two need no scene folder.
    if (!CheckOptionPaths(options, ThisGameFolders().content / "scenes", error,
                          ThisGameFolders().content / "Lokalizacija")) {
        std::fprintf(stderr, "dressup: %s\n", error.c_str());
        return 2;
    }
    return RunGame(options);
}
