// artgen OUTDIR                  writes every picture of the game into OUTDIR
// artgen --contact-sheets DIR     writes review sheets of the characters and their wardrobes
#include <cstdio>
#include <cstring>
#include <exception>

#include "generate.hpp"

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::strcmp(argv[1], "--contact-sheets") == 0) {
      artgen::writeContactSheets(argv[2]);
      return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
      std::fprintf(stderr, "usage: artgen OUTDIR | artgen --contact-sheets DIR\n");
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
