#include "generate.hpp"
namespace artgen {
void generateInterface(Output&) {}
}
