// Pictures decoded for a place: JPEGs scaled in their decoding to the smallest size that covers
// it, any picture shrunk to lie within a place that asks for it, phone photos upright by their
// EXIF orientation, the progressive scan limit, and background decodes on the decode pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/decode_pool.hpp"
#include "platform/assets/image.hpp"
#include "platform/core/files.hpp"
#include "support/jpeg_fixtures.hpp"

namespace {

using jpeg_fixtures::Bytes;
using platform::DecodeImage;
using platform::DecodeLimits;

// Builds pictures in memory, decodes them under limits that name a place, and checks the size, the
// turn or the refusal that comes out. Place and Png make some of the inputs, the JPEG fixtures the
// rest, and DecodeImage gives either an image or an error text. The fixture Background writes such
// files to a temporary folder and decodes them through the pool: Start hands back a pending
// decode, whose job is read once done() is true. The pool's settings are static, so the fixture
// puts the waiting flag back after each test.
DecodeLimits Place(int w, int h, bool within = false) {
    DecodeLimits limits;
    limits.fitWidth = w;
    limits.fitHeight = h;
    limits.fitWithin = within;
    return limits;
}

Bytes Png(int w, int h) {
    platform::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 200);
    return platform::EncodePng(img);
}

// Tests thresholds, not exact values, because JPEG is lossy. Green is not looked at, so a yellow
// pixel would count as red too; a white one fails on its blue.
bool Red(const platform::Image& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return p[0] > 150 && p[2] < 100;
}

TEST(PictureFit, JpegIsDecodedScaledToTheSmallestSizeCoveringThePlace) {
    struct Case {
        const char* name;
        int orientation;  // EXIF, honoured
        int placeW, placeH;
        int w, h;  // what comes out
    };
    // The scales that give these sizes are eighths. For a 300 x 500 place, six eighths of 800 x
    // 600 is 600 x 450, too low, so seven eighths gives 700 x 525. Turned, the picture is 600 x
    // 800 upright: four eighths is 300 x 400, too low, and five eighths gives 375 x 500.
    const Case cases[] = {
        {"no place: its own size", 0, 0, 0, 800, 600},
        {"a quarter covers it", 0, 100, 100, 200, 150},
        {"seven eighths for the height", 0, 300, 500, 700, 525},
        {"exactly its size", 0, 800, 600, 800, 600},
        {"a larger place: never enlarged", 0, 2000, 2000, 800, 600},
        {"turned a quarter: the place is met upright", 6, 300, 500, 375, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jpeg_fixtures::Spec spec;
        spec.width = 800;
        spec.height = 600;
        spec.orientation = c.orientation;
        DecodeLimits limits = Place(c.placeW, c.placeH);
        limits.upright = true;
        std::string error;
        const auto img = DecodeImage(jpeg_fixtures::Make(spec), &error, limits);
        ASSERT_TRUE(img) << error;
        EXPECT_EQ(img->width, c.w);
        EXPECT_EQ(img->height, c.h);
    }
}

TEST(PictureFit, ExifOrientationTurnsThePictureUpright) {
    // The red quarter of a 32 x 16 picture, as each orientation shows it.
    enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };
    struct Case {
        int orientation;
        bool upright;
        int w, h;
        Corner red;
    };
    // Orientations 5 to 8 swap the sides, 32 x 16 becoming 16 x 32; 1 to 4 keep them. The row with
    // 6 and upright off shows that the tag alone turns nothing, and 0 comes out like 1.
    const Case cases[] = {
        {1, true, 32, 16, TopLeft},     {2, true, 32, 16, TopRight},   {3, true, 32, 16, BottomRight},
        {4, true, 32, 16, BottomLeft},  {5, true, 16, 32, TopLeft},    {6, true, 16, 32, TopRight},
        {7, true, 16, 32, BottomRight}, {8, true, 16, 32, BottomLeft}, {6, false, 32, 16, TopLeft},
        {0, true, 32, 16, TopLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("orientation " + std::to_string(c.orientation) + (c.upright ? "" : ", not asked to turn"));
        jpeg_fixtures::Spec spec;
        spec.width = 32;
        spec.height = 16;
        spec.orientation = c.orientation;
        spec.quality = 98;
        DecodeLimits limits;
        limits.upright = c.upright;
        std::string error;
        const auto img = DecodeImage(jpeg_fixtures::Make(spec), &error, limits);
        ASSERT_TRUE(img) << error;
        // Stops here on a wrong size: the samples below are placed by the expected sides, and
        // reading row 24 of a picture 16 high would run past its pixels.
        ASSERT_EQ(img->width, c.w);
        ASSERT_EQ(img->height, c.h);
        // Sample points at the middle of the four quarters, away from the edges where JPEG blurs
        // colours together: for 32 x 16 they are x 8 and 24, y 4 and 12.
        const int l = c.w / 4, r = c.w * 3 / 4, t = c.h / 4, b = c.h * 3 / 4;
        EXPECT_EQ(Red(*img, l, t), c.red == TopLeft);
        EXPECT_EQ(Red(*img, r, t), c.red == TopRight);
        EXPECT_EQ(Red(*img, r, b), c.red == BottomRight);
        EXPECT_EQ(Red(*img, l, b), c.red == BottomLeft);
    }
}

TEST(PictureFit, ProgressiveScansPastTheLimitAreRefused) {
    jpeg_fixtures::Spec spec;
    spec.progressive = true;  // four scans
    const Bytes base = jpeg_fixtures::Make(spec);
    spec.progressive = false;
    spec.encoderScript = true;  // ten scans
    struct Case {
        const char* name;
        Bytes file;
        bool decodes;
    };
    const Case cases[] = {
        {"the encoder's own script", jpeg_fixtures::Make(spec), true},
        {"at the limit", jpeg_fixtures::WithScans(base, platform::kMaxJpegScans), true},
        {"one past it", jpeg_fixtures::WithScans(base, platform::kMaxJpegScans + 1), false},
        {"498 scans", jpeg_fixtures::WithScans(base, 498), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto img = DecodeImage(c.file, &error);
        EXPECT_EQ(img.has_value(), c.decodes) << error;
        // An empty result could have other causes, so the message has to name the scans.
        if (!c.decodes) {
            EXPECT_NE(error.find("too many scans"), std::string::npos) << error;
        }
    }
}

// A phone's photo: 108 MP, taken by the photo limits at a fraction of its size, refused by the
// limits of any other picture.
TEST(PictureFit, PhotoLimitsTakeAPhonesPhoto) {
    jpeg_fixtures::Spec spec;
    spec.width = 12000;
    spec.height = 9000;
    spec.grey = true;
    const Bytes photo = jpeg_fixtures::Make(spec);
    std::string error;
    // An eighth would be 1500 x 1125, wide enough for 1080 but below 1920 high, so the next step,
    // 3000 x 2250, is taken.
    const auto img = DecodeImage(photo, &error, DecodeLimits::Photo(1080, 1920));
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, 3000);  // a quarter: the smallest that is 1920 high
    EXPECT_EQ(img->height, 2250);
    EXPECT_FALSE(DecodeImage(photo, &error));
    EXPECT_NE(error.find("exceeds the decode limits"), std::string::npos) << error;

    // A panorama no scale makes tall enough before it is too wide: the widest that still fits.
    spec.width = 30000;
    spec.height = 1000;
    // A quarter is 7500 x 250, far below the height asked for, yet the next eighth would already
    // be 11250 wide. Covering the place gives way to the width limit here.
    const auto wide = DecodeImage(jpeg_fixtures::Make(spec), &error, DecodeLimits::Photo(1080, 1920));
    ASSERT_TRUE(wide) << error;
    EXPECT_EQ(wide->width, 7500);
    EXPECT_EQ(wide->height, 250);
}

TEST(PictureFit, PicturesLieWithinAPlaceThatAsksForIt) {
    jpeg_fixtures::Spec huge;
    huge.width = 8192;
    huge.height = 4394;
    huge.grey = true;
    struct Case {
        const char* name;
        Bytes file;
        int w, h;
    };
    // The tighter side sets the scale and the other is rounded up: 4096 * 220 / 2197 is 410.2,
    // giving 411. The JPEG is first decoded at an eighth, 1024 x 550, and 1024 * 220 / 550 is
    // 409.6, giving 410.
    const Case cases[] = {
        {"a PNG of 4096 x 2197", Png(4096, 2197), 411, 220},
        {"a JPEG of 8192 x 4394", jpeg_fixtures::Make(huge), 410, 220},
        {"the place's own size", Png(440, 220), 440, 220},
        {"smaller: kept", Png(300, 100), 300, 100},
        {"taller than the place", Png(100, 1000), 22, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto img = DecodeImage(c.file, &error, Place(440, 220, true));
        ASSERT_TRUE(img) << error;
        EXPECT_EQ(img->width, c.w);
        EXPECT_EQ(img->height, c.h);
    }
}

class Background : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("dressup-pool-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The flag belongs to the pool, not to a test, so leaving it on would change how later
        // tests see their decodes.
        platform::DecodePool::SetWaitAtFirstLook(false);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
        platform::Files::WriteAtomic(dir_ / name, bytes);
        return dir_ / name;
    }
    static platform::DecodeJob Job(const std::filesystem::path& file) {
        platform::DecodeJob job;
        job.file = file;
        return job;
    }
    std::filesystem::path dir_;
};

TEST_F(Background, EveryStartedDecodeFinishesWithItsOwnOutcome) {
    struct Case {
        const char* name;
        std::filesystem::path file;
        int width;  // 0: none
        // True when the file could not be read at all, as opposed to bytes that were read but are
        // no picture.
        bool unread;
    };
    const Case cases[] = {
        {"a picture", Write("a.png", Png(30, 20)), 30, false},
        {"another", Write("b.png", Png(50, 10)), 50, false},
        {"words", Write("c.png", Bytes{'h', 'i'}), 0, false},
        {"missing", dir_ / "none.png", 0, true},
        {"a folder", dir_, 0, true},
    };
    std::vector<std::shared_ptr<platform::PendingDecode>> pending;
    for (const Case& c : cases) pending.push_back(platform::DecodePool::Start(Job(c.file)));
    // One that nobody waits for any more is dropped or finished, never a fault.
    platform::DecodePool::Start(Job(cases[0].file)).reset();
    // Has to come before the checks below: until the pool is idle, a decode may still be running
    // and its outcome is not settled.
    platform::DecodePool::WaitIdle();
    EXPECT_EQ(platform::DecodePool::busy(), 0u);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(pending[i]->done());
        const platform::DecodeJob& job = pending[i]->job();
        EXPECT_EQ(job.unread, cases[i].unread) << job.error;
        EXPECT_EQ(job.image ? job.image->width : 0, cases[i].width) << job.error;
        if (!job.image) {
            EXPECT_FALSE(job.error.empty());
        }
    }
}

TEST_F(Background, AHeadlessRunSeesADecodeDoneAtItsFirstLook) {
    platform::DecodePool::SetWaitAtFirstLook(true);
    jpeg_fixtures::Spec spec;
    spec.width = 2000;
    spec.height = 1500;
    const auto file = Write("p.jpg", jpeg_fixtures::Make(spec));
    // Repeated because a worker could finish in time by luck once. The 3 MP picture takes long
    // enough to decode that a done() that did not wait would likely be false.
    for (int i = 0; i < 5; ++i) {
        auto pending = platform::DecodePool::Start(Job(file));
        ASSERT_TRUE(pending->done());
        ASSERT_TRUE(pending->job().image) << pending->job().error;
        EXPECT_EQ(pending->job().image->width, 2000);
    }
}

}  // namespace
