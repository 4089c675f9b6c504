#pragma once
// A fresh world with the animation types, and a resource root in a temporary folder for clips
// written by the tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/engine_types.hpp"

class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RegisterCoreTypes();
        platform::RegisterRenderTypes();
        platform::RegisterAnimTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-anim-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        platform::Resources::SetRoots({root_});
        platform::Resources::ClearCache();
        platform::World::Get().Clear();
        platform::World::Get().SetFixedFrameTime(1.0 / 60.0);
        platform::Debug::ClearCapture();
    }
    void TearDown() override {
        platform::World::Get().Clear();
        platform::Resources::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Writes content at a resource path ("animations/X" -> X.xml under the root).
    void Write(const std::string& path, const std::string& text) {
        auto file = root_ / (path + ".xml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) platform::World::Get().Step();
    }
    // Runs frames until that much game time has passed.
    static void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    std::filesystem::path root_;
};
