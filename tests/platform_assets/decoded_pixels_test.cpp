// The process-wide budget of decoded pixels: pictures that each pass the decode limits are still
// refused once the live textures would take the total past the budget, and freed textures give
// their share back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/image.hpp"
#include "platform/assets/texture.hpp"

namespace {

using platform::DecodedPixels;

std::vector<std::uint8_t> Png(int w, int h) {
    platform::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<std::size_t>(w) * h * 4, 90);
    return platform::EncodePng(img);
}

class Budget : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = DecodedPixels::budgetBytes();
        // 1 MiB on top of whatever other textures of this process hold.
        DecodedPixels::SetBudgetBytes(DecodedPixels::bytesInUse() + (1u << 20));
    }
    void TearDown() override { DecodedPixels::SetBudgetBytes(saved_); }
    std::size_t saved_ = 0;
};

TEST_F(Budget, LiveTexturesTogetherStayWithinIt) {
    const auto png = Png(256, 256);  // 256 KiB decoded
    std::vector<std::shared_ptr<platform::Texture>> kept;
    for (int i = 0; i < 4; ++i) {
        std::string why;
        auto img = platform::DecodeImage(png, &why);
        ASSERT_TRUE(img) << "picture " << i << ": " << why;
        kept.push_back(platform::Texture::FromImage(std::move(*img)));
    }
    std::string why;
    EXPECT_FALSE(platform::DecodeImage(png, &why)) << "a fifth picture fits past the budget";
    EXPECT_NE(why.find("past 1 MiB"), std::string::npos) << why;

    kept.pop_back();
    EXPECT_TRUE(platform::DecodeImage(png, &why)) << "a freed texture kept its share: " << why;

    // Changing a texture's size moves its share: shrunk, there is room; grown back, there is not.
    kept[0]->Resize(16, 16);
    auto img = platform::DecodeImage(png, &why);
    ASSERT_TRUE(img) << why;
    kept.push_back(platform::Texture::FromImage(std::move(*img)));
    kept[0]->SetImage(*platform::DecodeImage(Png(200, 200)));
    EXPECT_FALSE(platform::DecodeImage(Png(200, 200), &why));
}

TEST_F(Budget, AHugeHeaderIsRefusedBeforeAnyPixelExists) {
    // Within the per-picture limits, past the budget on its own.
    std::string why;
    EXPECT_FALSE(platform::DecodeImage(Png(1024, 1024), &why));
    EXPECT_NE(why.find("1024x1024"), std::string::npos) << why;
}

}  // namespace
