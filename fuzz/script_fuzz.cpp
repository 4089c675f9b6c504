// The script parser: lines split into arguments, expressions and values read against an empty
// world, as a script's `expect` and `set` do.
#include <sstream>

#include "fuzz_support.hpp"
#include "platform/automation/expression.hpp"
#include "platform/automation/script_driver.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in{std::string(fuzz::Text(data, size))};
    std::string line;
    int lines = 0;
    while (std::getline(in, line) && ++lines < 64) {
        std::vector<std::string> args;
        std::string error;
        if (!platform::ScriptDriver::Tokenize(line, args, error)) continue;
        for (const auto& a : args) {
            platform::ExprPlace place;
            if (platform::EvaluateExpression(a, place, error)) {
                platform::Value v;
                (void)platform::ParseForPlace(a, place, v, error);
            }
            (void)platform::ValueMatches(platform::Value{}, a, 0.01);
        }
    }
    platform::Debug::ClearCapture();
    return 0;
}
