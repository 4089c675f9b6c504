// A program may end with a scene still loaded (an exit without the orderly shutdown): the
// objects then die among the other statics and must not reach lists, fonts or the mixer that
// went before them. The fault shows as a crash or, in the sanitizer build, as a report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/engine_setup.hpp"
#include "platform/audio/audio.hpp"
#include "platform/backend/backend.hpp"
#include "platform/core/world.hpp"

namespace {

TEST(Shutdown, AProgramEndingWithASceneLoadedExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto data = std::filesystem::temp_directory_path() / "dressup-shutdown-test";
    EXPECT_EXIT(
        {
            EngineSetup setup;
            setup.dataDir = data;
            setup.host = "none";
            InitEngine(setup);
            static platform::HeadlessBackend backend;  // torn down with the statics as well
            if (!backend.Init(setup.width, setup.height)) std::exit(3);
            platform::Audio::Init(true);
            if (!platform::World::Get().LoadSceneNow("ScenaMain")) std::exit(4);
            for (int i = 0; i < 120; ++i) platform::World::Get().Step();
            if (backend.ReadPixels().empty()) std::exit(5);  // draws: textures, text and its fonts
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

}  // namespace
