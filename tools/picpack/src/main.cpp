// pngcompare ORIGINAL CANDIDATE: exit 0 when the candidate shows no visible difference from the
// original (picture_diff.hpp says what that means), 1 when it does, 2 when either is unreadable.
// Prints the figures either way, for the build log.
#include <cstdio>
#include <string>

#include "picture_diff.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pngcompare ORIGINAL CANDIDATE\n");
        return 2;
    }
    std::string error;
    const auto a = platform::LoadImageFile(argv[1], &error);
    if (!a) {
        std::fprintf(stderr, "pngcompare: %s: %s\n", argv[1], error.c_str());
        return 2;
    }
    const auto b = platform::LoadImageFile(argv[2], &error);
    if (!b) {
        std::fprintf(stderr, "pngcompare: %s: %s\n", argv[2], error.c_str());
        return 2;
    }
    const picpack::Difference d = picpack::Compare(*a, *b);
    std::printf("%s\n", picpack::Describe(d).c_str());
    return picpack::Invisible(d) ? 0 : 1;
}
