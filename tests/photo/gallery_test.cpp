// The gallery screen: the picker asked for on opening and on each pick-again control, pictures of
// any shape stretched over the same quad, files that are no usable picture changing nothing, a
// late pick after the screen closed, cancel and the back key in both views, and the bridge.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/decode_pool.hpp"

#include "photo_fixture.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/expect_near.hpp"

namespace {

using platform::Vector3;

using GalleryScreen = PhotoScene;

// Works out the CRC a PNG chunk carries: bits taken lowest first, starting from all ones, inverted
// at the end. PngHeaderOnly needs it to be right, so that a reader which checks the chunk goes on
// to the declared size instead of stopping at a bad checksum.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        // The mask 0u - (c & 1u) is all ones when the low bit is set and zero when it is not, so
        // the polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}
// The braced list makes exactly four characters and keeps the zero ones, so 13 becomes 00 00 00
// 0D. Going through a C string would lose them.
std::string BigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
// A PNG signature and a valid header chunk that declares w x h, and nothing after it.
std::string PngHeaderOnly(std::uint32_t w, std::uint32_t h) {
    // The explicit length 5 keeps the zero bytes; without it the string would end after the first
    // two. The chunk's data is then 4 + 4 + 5 = 13 bytes, the length written before it. The
    // checksum covers the type name as well as the data, so both are in this one string, while the
    // length counts the data alone.
    const std::string ihdr = "IHDR" + BigEndian(w) + BigEndian(h) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + ihdr + BigEndian(Crc32(ihdr));
}

// The file grown to `size` bytes without writing them (a sparse file).
std::string Sparse(const std::string& path, std::uintmax_t size) {
    // The file must exist already, since resize_file throws for a missing one; the bytes it adds
    // read as zeros.
    std::filesystem::resize_file(path, size);
    return path;
}

// A small progressive file whose last scan repeats until it has `scans` of them.
std::string Scans(int scans) {
    jpeg_fixtures::Spec spec;
    spec.progressive = true;
    const auto bytes = jpeg_fixtures::WithScans(jpeg_fixtures::Make(spec), scans);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(GalleryScreen, OpeningAsksThePickerWithItsTextAndPickAgainWithout) {
    Open();
    // Unlike OpenCamera, OpenGallery does not clear the host's calls, so the request made on
    // opening is still there to count.
    OpenGallery();
    EXPECT_EQ(h.host().Count("pickImage"), 1u);
    EXPECT_TRUE(h.Logged("UcitajSliku: trazi sliku"));
    EXPECT_EQ(Sent("ucitajslikumenu***UcitajSliku"), 1u);
    EXPECT_FALSE(Active("menuSlikanje/Dugmad/Veliko/btnTake"));
    EXPECT_TRUE(Active("menuSlikanje/Dugmad/Veliko/btnRetake"));
    EXPECT_FALSE(Active("menuSlikanje/Dugmad/btnFrontKamera"));
    EXPECT_TRUE(Active("menuSlikanje/Dugmad/btnDone")) << "done is there before any picture";
    EXPECT_FALSE(TalkCollider().enabled());
    EXPECT_FALSE(Active("Canvas/Panel/Scroll View"));
    ExpectNear(h.Find("MainScena/Buttons")->transform().localPosition(), {0, 0, -30}, "button bar hidden");

    platform::Debug::ClearCapture();
    ASSERT_TRUE(h.Tap("btnSlikaj"));
    // The calls are not cleared between the two requests, only the log is, so this counts the
    // opening and the tap together.
    EXPECT_EQ(h.host().Count("pickImage"), 2u);
    bool bare = false;
    // Compared whole, because the opening's line starts with the same words and a partial match
    // would not show that the text is empty.
    for (const auto& line : platform::Debug::Captured()) bare = bare || line.text == "UcitajSliku: ";
    EXPECT_TRUE(bare) << "the pick-again control sends no text";
    EXPECT_EQ(Sent("ucitajslikumenu***UcitajSliku"), 2u);
    // Neither request hands its text to the host; the text is seen only in the log.
    for (const auto& c : h.host().calls())
        if (c.op == "pickImage") {
            EXPECT_TRUE(c.args.empty());
        }
}

TEST_F(GalleryScreen, PortraitAndLandscapePicturesFillTheSameQuad) {
    struct Case {
        int w, h;
    } cases[] = {{1080, 1920}, {1920, 1080}};
    Open();
    OpenGallery();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Set again before each pick, so that the upright check below proves the load resets the
        // turn.
        h.Find("SlikaGame/SlikaPrava")->transform().SetLocalEulerAngles({0, 0, 270});  // left by the camera
        const std::string path = Picture("p" + std::to_string(c.w) + ".png", c.w, c.h);
        ASSERT_EQ(path.front(), '/');
        EXPECT_EQ(UcitajSliku::FileUrl(path), "file:///" + path) << "an absolute path gives four slashes";
        Pick(path);
        EXPECT_TRUE(Active("SlikaGame"));
        auto tex = Backdrop().mainTexture;
        ASSERT_TRUE(tex);
        // The texture keeps the picture's own size while the quad's scale is the same for both, so
        // a 1080 x 1920 and a 1920 x 1080 picture both end at 23 x 32.
        EXPECT_EQ(tex->width(), c.w);
        EXPECT_EQ(tex->height(), c.h);
        auto& quad = h.Find("SlikaGame/SlikaPrava")->transform();
        ExpectNear(quad.localScale(), {23, 32, 1}, "stretched over the quad");
        ExpectNear(quad.localEulerAngles(), {0, 0, 0}, "upright");
    }
}

TEST_F(GalleryScreen, FilesThatAreNoUsablePictureChangeNothing) {
    Open();
    OpenGallery();
    const std::string good = Picture("good.png", 40, 60);
    Pick(good);
    // The texture is compared by identity below, so a reload of an equal picture would be noticed
    // too.
    auto shown = Backdrop().mainTexture;
    ASSERT_TRUE(shown);

    const std::string big = Picture("big.png", 9000, 1);  // wider than the decoder takes
    const auto png = platform::Files::ReadAll(good);
    ASSERT_TRUE(png);
    // The stream is a temporary that closes at the end of its statement, so the bytes are in the
    // file before the path is returned.
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(h.dataDir() / name, std::ios::binary) << bytes;
        return (h.dataDir() / name).string();
    };
    // cut.png holds the first half of a good file. cut.jpg needs its explicit length of 11,
    // because its fifth byte is zero and a plain literal would end there.
    const std::string cases[] = {
        write("notes.png", "these are words, not pixels"),
        write("cut.png", std::string(png->begin(), png->begin() + static_cast<long>(png->size() / 2))),
        write("cut.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11)),
        big,
        (h.dataDir() / "missing.png").string(),
        (h.dataDir()).string(),  // a folder
        "",
    };
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        Pick(path);
        EXPECT_TRUE(Active("SlikaGame"));
        EXPECT_EQ(Backdrop().mainTexture, shown);
        EXPECT_TRUE(Active("menuSlikanje/ucitajSliku"));
    }
}

TEST_F(GalleryScreen, NamesThatAUrlReadsSpeciallyStillLoad) {
    Open();
    OpenGallery();
    const std::string path = Picture("50% #1?.png", 8, 8);
    // Only the characters with a meaning in a URL are escaped: % to %25, # to %23 and ? to %3F,
    // while the space stays. Left bare, # would start a fragment and ? a query, cutting the file
    // name short.
    EXPECT_EQ(UcitajSliku::FileUrl("/a/50% #1?.png"), "file:////a/50%25 %231%3F.png");
    Pick(path);
    ASSERT_TRUE(Backdrop().mainTexture);
    EXPECT_EQ(Backdrop().mainTexture->width(), 8);
}

TEST_F(GalleryScreen, RetakeKeepsTheOldPictureUntilANewOneLoads) {
    Open();
    OpenGallery();
    Pick(Picture("a.png", 30, 40, 10));
    auto first = Backdrop().mainTexture;
    // Drops the request made on opening, so the counts of one below belong to the retake alone.
    h.host().ClearCalls();
    ASSERT_TRUE(h.Tap("btnRetake"));
    EXPECT_EQ(h.host().Count("pickImage"), 1u);
    EXPECT_EQ(Sent("ucitajslikumenu***UcitajSliku"), 1u);
    EXPECT_TRUE(Active("SlikaGame"));
    EXPECT_EQ(Backdrop().mainTexture, first);
    // Its width of 50 against the first picture's 30 tells which of the two is shown.
    Pick(Picture("b.png", 50, 20, 250));
    ASSERT_NE(Backdrop().mainTexture, first);
    EXPECT_EQ(Backdrop().mainTexture->width(), 50);
}

// The place and zoom she returns to depend on GameState::isMakeUp: at 1 they are the makeUpPos and
// makeUpZoom set in the loop, at 0 the dress-up ones. Each round loads the scene afresh, so
// nothing is carried over from the closing before it.
TEST_F(GalleryScreen, CancelAndTheBackKeyPutTheDressUpScreenBack) {
    struct Case {
        const char* name;
        int makeUp;
        bool backKey;
        Vector3 pos, zoom;
    } cases[] = {
        {"cancel, dress-up view", 0, false, {1, 4.5f, 0}, {1.2f, 1.2f, 1}},
        {"cancel, make-up view", 1, false, {0, 1, 0}, {1.6f, 1.6f, 1}},
        {"back key, make-up view", 1, true, {0, 1, 0}, {1.6f, 1.6f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        GameState::isMakeUp = c.makeUp;
        GameState::makeUpPos = {0, 1, 0};
        GameState::makeUpZoom = {1.6f, 1.6f, 1};
        OpenGallery();
        Pick(Picture("c.png", 20, 20));
        // A turn of 12 degrees to be undone; without it the check for no turn would pass even if
        // closing reset nothing.
        Zezav().transform().SetLocalEulerAngles({0, 0, 12});
        h.host().ClearCalls();
        if (c.backKey)
            h.Escape();
        else
            ASSERT_TRUE(h.Tap("btnCancelSlike"));
        ExpectNear(Zezav().transform().localPosition(), c.pos, "place");
        ExpectNear(Zezav().transform().localScale(), c.zoom, "zoom");
        ExpectNear(Zezav().transform().localEulerAngles(), {0, 0, 0}, "no turn");
        EXPECT_FALSE(Active("SlikaGame"));
        EXPECT_FALSE(Active("menuSlikanje"));
        EXPECT_TRUE(TalkCollider().enabled());
        EXPECT_TRUE(Active("Canvas/Panel/Scroll View"));
        EXPECT_TRUE(Active("Canvas/Panel/Elementi"));
        // Asks for the button's own switch, since its parent menuSlikanje is off by now and Active
        // would be false whatever the button's state.
        EXPECT_TRUE(h.Find("menuSlikanje/Dugmad/btnFrontKamera")->activeSelf());
        ExpectNear(h.Find("MainScena/Buttons")->transform().localPosition(), {0, -25, -3}, "button bar back");
        // Both ways close the screen alike, but only the tapped button reports its label.
        EXPECT_EQ(Sent("ucitajslikumenu***btnCancelSlike"), c.backKey ? 0u : 1u);
        // Back to the value SetUp gives, so the next round's scene loads in the dress-up view.
        GameState::isMakeUp = 0;
    }
}

TEST_F(GalleryScreen, DoneKeepsThePictureAndAPickAfterTheScreenClosedIsIgnored) {
    Open();
    OpenGallery();
    Pick(Picture("keep.png", 16, 24));
    auto kept = Backdrop().mainTexture;
    ASSERT_TRUE(h.Tap("btnDone"));
    EXPECT_EQ(h.host().Count("Eclipse_Reklame", "Done 2!"), 1u);
    EXPECT_EQ(Sent("ucitajslikumenu***btnDone"), 1u);
    EXPECT_FALSE(Active("menuSlikanje"));
    EXPECT_TRUE(Active("ZadnjiMeni"));
    EXPECT_TRUE(Active("SlikaGame"));
    // Take and retake are back the other way round from how the gallery set them on opening. Their
    // own switches are read because the menu above them is off.
    EXPECT_TRUE(h.Find("menuSlikanje/Dugmad/Veliko/btnTake")->activeSelf());
    EXPECT_FALSE(h.Find("menuSlikanje/Dugmad/Veliko/btnRetake")->activeSelf());

    // Pick runs the frames a load takes, so a picture accepted late would have replaced the kept
    // one by the check below.
    Pick(Picture("late.png", 64, 64));
    EXPECT_EQ(Backdrop().mainTexture, kept);
}

// Each hostile pick says why in the log, keeps the shown picture and leaves the screen working.
TEST_F(GalleryScreen, HostilePicksAreRefusedWithAReason) {
    Open();
    OpenGallery();
    Pick(Picture("good.png", 40, 60));
    const auto shown = Backdrop().mainTexture;
    ASSERT_TRUE(shown);
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(h.dataDir() / name, std::ios::binary) << bytes;
        return (h.dataDir() / name).string();
    };
    const auto good = platform::Files::ReadAll(h.dataDir() / "good.png");
    ASSERT_TRUE(good);
    const std::string fifo = (h.dataDir() / "pipe.png").string();
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a loader
    // that simply opened the path would hang. The expected reason names the kind of file instead.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        const char* logged;
        // The loop only asks whether this is nonzero and works out the real budget itself, so the
        // 1 in the table is no size. At four bytes a pixel, the 2000 x 1000 picture needs
        // 8,000,000 bytes against the 4,194,304 left free.
        std::size_t budget = 0;  // 0: the default decoded-pixels budget
    };
    // The truncated file's 40 bytes hold the 8-byte signature, the whole 25-byte header chunk and
    // 7 bytes of the next chunk, so its size is readable but its pixels are not. The sparse file
    // is 67108864 + 1 bytes, one past the limit.
    const Case cases[] = {
        {"empty file", write("empty.png", ""), "Picture not decoded: empty input"},
        {"truncated", write("cut.png", std::string(good->begin(), good->begin() + 40)), "Picture not decoded: "},
        {"not a picture", write("words.jpg", "these are words"), "Picture not decoded: not a PNG or JPEG file"},
        {"declares 100000 x 100000", write("huge.png", PngHeaderOnly(100000, 100000)), "exceeds the decode limits"},
        {"a progressive JPEG of 498 scans", write("scans.jpg", Scans(498)),
         "Picture not decoded: JPEG: too many scans"},
        {"past 64 MiB", Sparse(write("vast.jpg", "\xFF\xD8\xFF"), (64u << 20) + 1),
         "Picture not loaded: larger than the limit of 67108864 bytes"},
        {"past the decoded-pixels budget", Picture("wide.png", 2000, 1000), "would take the decoded pictures past", 1},
        {"a folder", h.dataDir().string(), "Picture not loaded: not a regular file"},
        {"a FIFO", fifo, "Picture not loaded: not a regular file"},
        {"empty path", "", "Picture not loaded: "},
    };
    // The budget is shared by the whole program, so it is put back after every pick; otherwise the
    // tightened one would also refuse the cases that follow and the good picture at the end.
    const std::size_t savedBudget = platform::DecodedPixels::budgetBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A budget with room for what is loaded now and 4 MiB more.
        if (c.budget) platform::DecodedPixels::SetBudgetBytes(platform::DecodedPixels::bytesInUse() + (4u << 20));
        // Cleared for each case because some share a reason: the folder's line would otherwise
        // satisfy the check for the FIFO.
        platform::Debug::ClearCapture();
        Pick(c.path);
        platform::DecodedPixels::SetBudgetBytes(savedBudget);
        EXPECT_TRUE(GameHarness::Logged(c.logged)) << "no clear reason logged";
        EXPECT_EQ(Backdrop().mainTexture, shown);
        EXPECT_TRUE(Active("menuSlikanje/ucitajSliku"));
    }
    // And a good picture still loads afterwards.
    Pick(Picture("after.png", 30, 30));
    EXPECT_NE(Backdrop().mainTexture, shown);
}

TEST_F(GalleryScreen, EmptyPathFromTheHostGoesToTheScreenUnchanged) {
    Open();
    OpenGallery();
    platform::Debug::ClearCapture();
    Pick("");
    bool forwarded = false;
    // The whole line must match, with nothing after the colon, which shows that the empty path was
    // passed on as it came. No picture was picked before, so the backdrop stays off.
    for (const auto& line : platform::Debug::Captured()) forwarded = forwarded || line.text == "path: ";
    EXPECT_TRUE(forwarded);
    EXPECT_FALSE(Active("SlikaGame"));
    EXPECT_TRUE(Active("menuSlikanje/ucitajSliku"));
}

}  // namespace

namespace {

// A phone's photos: larger than any transfer or decode took before, stored turned with an EXIF
// orientation. Each loads, decoded no larger than it must be to cover the screen, upright.
TEST_F(GalleryScreen, PhonePhotosLoadScaledToTheScreenAndUpright) {
    struct Case {
        const char* name;
        jpeg_fixtures::Spec spec;
        int w, h;        // the backdrop's texture: at least the screen's 1080 x 1920, or the photo's own
        int redX, redY;  // the quarter where the photo's red corner shows
    };
    auto spec = [](int w, int h, int orientation, std::size_t padTo = 0) {
        jpeg_fixtures::Spec s;
        s.width = w;
        s.height = h;
        s.orientation = orientation;
        s.padTo = padTo;
        // Only the 12000 x 9000 photo, at 108,000,000 pixels, is past this. The 8000 x 6000 one
        // has 48,000,000 and stays in colour, so its red corner can be checked.
        s.grey = w * h > 50'000'000;  // quicker to make; the same to decode
        return s;
    };
    // 12000 x 9000 comes out at a quarter, 3000 x 2250, because an eighth would be 1500 x 1125,
    // lower than the screen's 1920. 8000 x 6000 stands 6000 x 8000 once turned, and a quarter of
    // that is 1500 x 2000. The red corner is stored top left: orientation 6 brings it to the top
    // right, 8 to the bottom left.
    const Case cases[] = {
        {"a file of 17 MB", spec(640, 480, 1, 17u << 20), 640, 480, 0, 0},
        {"108 MP", spec(12000, 9000, 0), 3000, 2250, 0, 0},
        {"portrait, stored turned a quarter", spec(1920, 1080, 6), 1080, 1920, 1, 0},
        {"portrait of 48 MP, stored turned the other way", spec(8000, 6000, 8), 1500, 2000, 0, 1},
    };
    Open();
    OpenGallery();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = jpeg_fixtures::Make(c.spec);
        const auto path = h.dataDir() / "photo.jpg";
        ASSERT_TRUE(platform::Files::WriteAtomic(path, bytes));
        // Each round overwrites the same photo.jpg, so a changed texture also shows that a path
        // picked before is read again.
        auto before = Backdrop().mainTexture;
        platform::Debug::ClearCapture();
        Pick(path.string());
        ASSERT_NE(Backdrop().mainTexture, before) << "not shown";
        const auto& tex = *Backdrop().mainTexture;
        EXPECT_EQ(tex.width(), c.w);
        EXPECT_EQ(tex.height(), c.h);
        if (!c.spec.grey) {
            auto red = [&](int qx, int qy) {
                // Samples the middle of a quarter: index 0 gives 1/4 of the side and index 1 gives
                // 3/4, so 270 or 810 across a width of 1080.
                const auto* p = tex.image().pixel(tex.width() * (1 + 2 * qx) / 4, tex.height() * (1 + 2 * qy) / 4);
                // Loose limits, since JPEG does not keep colours exactly.
                return p[0] > 150 && p[2] < 100;
            };
            EXPECT_TRUE(red(c.redX, c.redY));
            EXPECT_FALSE(red(1 - c.redX, c.redY));
            EXPECT_FALSE(red(c.redX, 1 - c.redY));
        }
    }
}

// The picture is read and decoded while frames go on, a turning sign shown meanwhile; a pick that
// fails takes the sign away too. The pool is held so that the frames meanwhile are there to see.
TEST_F(GalleryScreen, APickDecodesBehindATurningSign) {
    Open();
    OpenGallery();
    platform::GameObject* sign = h.Find("menuSlikanje/ucitajSliku/Ucitavanje");
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->activeSelf());
    std::ofstream(h.dataDir() / "words.png") << "words";
    struct Case {
        const char* name;
        std::string path;
        bool shown;
    };
    const Case cases[] = {
        {"a picture", Picture("sign.png", 300, 200), true},
        {"not a picture", (h.dataDir() / "words.png").string(), false},
    };
    // A setting shared with the other tests, so it is switched back on at the end.
    platform::DecodePool::SetWaitAtFirstLook(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Backdrop().mainTexture;
        // Held before the pick arrives, so the decode cannot finish before the three frames that
        // must show the sign and the old picture.
        platform::DecodePool::Hold(true);
        h.host().Callback("Komunikacija", "PutanjaSlike", c.path);
        h.Frames(3);
        EXPECT_TRUE(sign->activeInHierarchy());
        EXPECT_EQ(Backdrop().mainTexture, before);
        // The order matters: held work has to be let go before waiting for the pool to empty, and
        // the result is taken up on the screen only in the frame after that.
        platform::DecodePool::Hold(false);
        platform::DecodePool::WaitIdle();
        h.Frames(1);
        EXPECT_FALSE(sign->activeSelf());
        // The sign goes in both cases, but the texture changes only for the real picture.
        EXPECT_EQ(Backdrop().mainTexture != before, c.shown);
    }
    platform::DecodePool::SetWaitAtFirstLook(true);
}

}  // namespace
