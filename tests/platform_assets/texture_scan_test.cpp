// What a texture learns of its pixels for the renderer: every texel opaque, every texel one
// colour. One texel that differs decides it wherever it lies: in the first four, inside a
// stretch the scan reads sixteen bytes at a time, or in the tail past the last whole stretch.
#include <gtest/gtest.h>

#include <png.h>

#include <vector>

#include "platform/assets/image.hpp"
#include "platform/assets/texture.hpp"

namespace {

TEST(TextureScan, OneDifferentTexelAnywhereDecidesOpacityAndColour) {
    struct Case {
        int w, h;
        int at;    // the texel that differs; -1 none
        int byte;  // which of its bytes (3: alpha)
        bool opaque, uniform;
    } cases[] = {
        {1, 1, -1, 0, true, true},      {5, 3, -1, 0, true, true},       {64, 64, -1, 0, true, true},
        {64, 64, 0, 3, false, false},   {64, 64, 0, 1, true, false},     {64, 64, 1000, 3, false, false},
        {64, 64, 1000, 2, true, false}, {64, 64, 4095, 3, false, false}, {17, 3, 50, 0, true, false},
        {17, 3, 50, 3, false, false},   {5, 3, 14, 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " texel " << c.at << " byte " << c.byte);
        auto t = platform::Texture::Create(c.w, c.h);
        auto& px = t->pixels().rgba;
        for (std::size_t i = 0; i < px.size(); ++i) px[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(40 + i % 4);
        if (c.at >= 0) px[static_cast<std::size_t>(c.at) * 4 + c.byte] ^= 0x10;
        t->Apply();
        EXPECT_EQ(t->opaque(), c.opaque);
        EXPECT_EQ(t->uniformColour().has_value(), c.uniform);
    }
}

// A file without an alpha channel is opaque without a look at its texels; written through
// pixels(), it is looked at again.
TEST(TextureScan, APictureFileWithoutAlphaIsOpaqueUntilItsPixelsAreWritten) {
    std::vector<std::uint8_t> rgb(32 * 8 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 32;
    image.height = 8;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr));
    std::vector<std::uint8_t> file(size);
    ASSERT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, rgb.data(), 0, nullptr));
    auto decoded = platform::DecodeImage(file);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->opaque);
    auto t = platform::Texture::FromImage(std::move(*decoded));
    EXPECT_TRUE(t->opaque());
    EXPECT_FALSE(t->uniformColour());
    t->pixels().rgba[3] = 0;
    t->Apply();
    EXPECT_FALSE(t->opaque());
}

}  // namespace
