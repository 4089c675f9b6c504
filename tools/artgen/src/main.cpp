// artgen OUTDIR                  writes every picture of the game into OUTDIR
// artgen --contact-sheets DIR     writes review sheets of the characters and their wardrobes
// artgen --icons DIR SIZE...      writes the application icon at each size
// artgen --maskable-icons DIR SIZE...  the full-bleed icon a phone cuts to its own shape
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "generate.hpp"

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::strcmp(argv[1], "--contact-sheets") == 0) {
            artgen::writeContactSheets(argv[2]);
            return 0;
        }
        const bool maskable = argc >= 4 && std::strcmp(argv[1], "--maskable-icons") == 0;
        if (argc >= 4 && (std::strcmp(argv[1], "--icons") == 0 || maskable)) {
            std::vector<int> sizes;
            for (int i = 3; i < argc; ++i) {
                char* end = nullptr;
                long n = std::strtol(argv[i], &end, 10);
                if (*end != '\0' || n <= 0 || n > 100000) {
                    std::fprintf(stderr, "artgen: bad icon size \"%s\"\n", argv[i]);
                    return 2;
                }
                sizes.push_back(static_cast<int>(n));
            }
            if (maskable)
                artgen::writeMaskableIcons(argv[2], sizes);
            else
                artgen::writeAppIcons(argv[2], sizes);
            return 0;
        }
        if (argc != 2 || argv[1][0] == '-') {
            std::fprintf(stderr,
                         "usage: artgen OUTDIR | artgen --contact-sheets DIR | artgen --icons DIR SIZE... | "
                         "artgen --maskable-icons DIR SIZE...\n");
            return 2;
        }
        artgen::Output out(argv[1]);
        artgen::generateAll(out);
        std::printf("artgen: %zu pictures in %s\n", out.paths().size(), argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
