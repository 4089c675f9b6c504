#include "platform/core/files.hpp"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform_io/temp_dir.hpp"

namespace Files = platform::Files;

namespace {

std::size_t entriesIn(const std::filesystem::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

}  // namespace

TEST(Files, WriteAtomicReplacesAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto target = dir / "banner.xml";
    ASSERT_TRUE(Files::WriteAtomic(target, std::string_view("old contents, longer than the new")));
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic(target, std::string_view("new"), &error)) << error;
    EXPECT_EQ(Files::ReadText(target), "new");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(Files, FailedWriteReportsAndLeavesNothing) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(dir / "no-such-folder/x.txt", std::string_view("x"), &error));
    EXPECT_FALSE(error.empty());
    // A folder in the way of the rename: the write fails and its temporary file goes away.
    ASSERT_TRUE(Files::CreateDirectories(dir / "taken/inner"));
    EXPECT_FALSE(Files::WriteAtomic(dir / "taken", std::string_view("x"), &error));
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(Files, ReadExistsAndDelete) {
    TempDir dir;
    const auto file = dir / "a.bin";
    const std::uint8_t data[] = {0, 1, 2, 255};
    EXPECT_FALSE(Files::ReadAll(file));
    EXPECT_FALSE(Files::ReadAll(dir.path()));  // a folder is not a file
    ASSERT_TRUE(Files::WriteAtomic(file, std::span<const std::uint8_t>(data)));
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_FALSE(Files::IsDirectory(file));
    EXPECT_EQ(Files::ReadAll(file), std::vector<std::uint8_t>(std::begin(data), std::end(data)));
    EXPECT_TRUE(Files::Delete(file));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_TRUE(Files::Delete(file));  // already gone is fine
}
