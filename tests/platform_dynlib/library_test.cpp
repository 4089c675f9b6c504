#include "platform/dynlib/library.hpp"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

using platform::SharedLibrary;

// What a caller sees of a library it opens by name: the functions when all are there, else
// nothing bound and a reason that names what was missing.
TEST(SharedLibrary, BindsEveryFunctionOrSaysWhichIsMissing) {
    using Cos = double(double);
    struct Case {
        const char* name;
        std::string file;
        const char* symbol;
        bool ok;
        const char* why;
    } cases[] = {
        {"present", "libm.so.6", "cos", true, ""},
        {"no such function", "libm.so.6", "dressup_no_such_function", false, "dressup_no_such_function"},
        {"no such library", "libdressup-no-such.so.1", "cos", false, "libdressup-no-such.so.1"},
        {"no name", "", "cos", false, "no library named"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SharedLibrary lib(c.file);
        Cos* fn = nullptr;
        EXPECT_EQ(lib.Bind(fn, c.symbol), c.ok);
        EXPECT_EQ(lib.ok(), c.ok);
        EXPECT_EQ(fn != nullptr, c.ok);
        if (c.ok)
            EXPECT_DOUBLE_EQ(fn(0.0), 1.0);
        else
            EXPECT_NE(lib.error().find(c.why), std::string::npos) << lib.error();
    }
}
