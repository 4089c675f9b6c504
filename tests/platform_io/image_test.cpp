/*
 * Checks that pictures survive encoding and decoding, that bad input is refused with a reason, and
 * that resizing blends as it should. The helpers build the input in memory: pictures with known
 * pixels, JPEGs written by libjpeg, and PNG or JPEG bytes whose headers claim another size. PNG
 * results are compared byte for byte, since the format loses nothing, while JPEG colours get a
 * tolerance. The fast PNG reader may decline a file by returning nothing; DecodeImage has to give
 * either the picture or an error.
 */
#include "platform/assets/image.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include "platform/assets/png_decode.hpp"
#include "platform/assets/png_encode.hpp"
#include "temp_dir.hpp"

using platform::DecodeImage;
using platform::DecodeLimits;
using platform::Image;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Red follows the column, green the row, blue both, and alpha falls with either, so a swapped row,
// column or channel changes the result. Values wrap past 255 in wide pictures: column 7 gives 280,
// stored as 24.
Image makeImage(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 40);
            p[1] = static_cast<std::uint8_t>(y * 60);
            p[2] = static_cast<std::uint8_t>(x * y * 13);
            p[3] = static_cast<std::uint8_t>(255 - x * 30 - y);
        }
    return img;
}

Image uniform(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {r, g, b, a});
    return img;
}

// Two halves, left one colour and right another, so a wrong row or column order shows.
Bytes makeJpeg(J_COLOR_SPACE space, int w, int h) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size zero libjpeg allocates the output itself. The buffer may move as
    // it grows, so out and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = space == JCS_GRAYSCALE ? 1 : 3;
    c.in_color_space = space;
    // The defaults depend on the input colour space, so that has to be set first; the quality then
    // adjusts what the defaults set up.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * static_cast<std::size_t>(c.input_components));
    for (int x = 0; x < w; ++x) {
        const bool left = x < w / 2;
        if (space == JCS_GRAYSCALE) {
            row[static_cast<std::size_t>(x)] = left ? 40 : 220;
        } else {
            unsigned char* p = &row[static_cast<std::size_t>(x) * 3];
            p[0] = left ? 230 : 10;
            p[1] = 20;
            p[2] = left ? 10 : 200;
        }
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    Bytes bytes(out, out + size);
    jpeg_destroy_compress(&c);
    // Destroying the compressor leaves the output buffer to the caller, who frees it after the
    // copy above.
    std::free(out);
    return bytes;
}

// The CRC-32 that ends each PNG chunk, computed here so that a made-up header is judged by its
// size and not by a wrong checksum.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // The subtraction turns the lowest bit into a mask, all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out is 1.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

// Most significant byte first, the order PNG uses: 13 becomes 0, 0, 0, 13.
void put32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

// Signature and a correct IHDR chunk declaring the given size, nothing else.
Bytes pngHeader(std::uint32_t w, std::uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes chunk = {'I', 'H', 'D', 'R'};
    put32(chunk, w);
    put32(chunk, h);
    // Eight bits a channel, RGBA, then the standard compression and filter methods and no
    // interlacing.
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
    // The length counts the 13 data bytes alone, while the checksum also covers the four letters
    // of the type. In all that makes 8 + 4 + 17 + 4 = 33 bytes.
    put32(b, 13);
    b.insert(b.end(), chunk.begin(), chunk.end());
    put32(b, crc32(chunk.data(), chunk.size()));
    return b;
}

// A real PNG whose header is rewritten to claim another size (with a valid checksum).
Bytes pngClaiming(std::uint32_t w, std::uint32_t h) {
    Bytes real = platform::EncodePng(makeImage(4, 4));
    Bytes fake = pngHeader(w, h);
    // Both headers are 33 bytes long, so dropping that many from the real file leaves its
    // remaining chunks whole after the new header.
    fake.insert(fake.end(), real.begin() + static_cast<std::ptrdiff_t>(fake.size()), real.end());
    return fake;
}

// Patches the frame header (SOF0) of a baseline JPEG.
Bytes jpegClaiming(std::uint16_t w, std::uint16_t h) {
    Bytes b = makeJpeg(JCS_RGB, 16, 16);
    // Starts after the two-byte start marker. From the marker at i come two length bytes and one
    // for precision, then height before width, so 60000 goes in as 0xea, 0x60. The bound keeps i +
    // 8 inside the data.
    for (std::size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xff && b[i + 1] == 0xc0) {
            b[i + 5] = static_cast<std::uint8_t>(h >> 8);
            b[i + 6] = static_cast<std::uint8_t>(h);
            b[i + 7] = static_cast<std::uint8_t>(w >> 8);
            b[i + 8] = static_cast<std::uint8_t>(w);
            break;
        }
    return b;
}

// The fraction must not exceed 1, or resize would add zero bytes instead of cutting; the length is
// rounded down.
Bytes firstPart(Bytes b, double fraction) {
    b.resize(static_cast<std::size_t>(static_cast<double>(b.size()) * fraction));
    return b;
}

}  // namespace

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
    const Image original = makeImage(7, 5);
    const Bytes png = platform::EncodePng(original);
    ASSERT_FALSE(png.empty());
    std::string error;
    const auto decoded = DecodeImage(png, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 7);
    EXPECT_EQ(decoded->height, 5);
    EXPECT_EQ(decoded->rgba, original.rgba);
}

// Every encoder the captures may use writes a file libpng reads back exactly: one pixel, odd
// widths, rows that differ from the row above in every byte (the "up" filter wraps around).
TEST(ImageCodec, EveryPngEncoderRoundTripsEveryPixel) {
    using platform::PngEncoding;
    const PngEncoding encoders[] = {
        {PngEncoding::Encoder::Rows, 1, false},     {PngEncoding::Encoder::Rows, 9, false},
        {PngEncoding::Encoder::Deflate, 1, false},  {PngEncoding::Encoder::Deflate, 6, false},
        {PngEncoding::Encoder::Deflate, 12, false}, {PngEncoding::Encoder::Libpng, 1, false},
        {PngEncoding::Encoder::Libpng, 6, true},
    };
    const Image images[] = {makeImage(1, 1), makeImage(7, 5), makeImage(3, 9), makeImage(64, 33)};
    for (const auto& how : encoders)
        for (const auto& original : images) {
            SCOPED_TRACE(std::to_string(static_cast<int>(how.encoder)) + " level " + std::to_string(how.level) + " " +
                         std::to_string(original.width) + "x" + std::to_string(original.height));
            const Bytes png = platform::EncodePngWith(original, how);
            std::string error;
            const auto decoded = DecodeImage(png, &error);
            ASSERT_TRUE(decoded) << error;
            EXPECT_EQ(decoded->width, original.width);
            EXPECT_EQ(decoded->height, original.height);
            EXPECT_EQ(decoded->rgba, original.rgba);
        }
    // Read in place from rows further apart than a row (a screen surface's pitch): the same file.
    for (const auto& original : images) {
        // For a width of 7 a row is 28 bytes and the pitch 40. The 0xee filler would change the
        // output if the encoder took padding for pixels.
        const std::size_t stride = static_cast<std::size_t>(original.width) * 4, pitch = stride + 12;
        std::vector<std::uint8_t> padded(pitch * static_cast<std::size_t>(original.height), 0xee);
        for (int y = 0; y < original.height; ++y)
            std::copy_n(original.rgba.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                        padded.begin() + static_cast<std::ptrdiff_t>(y * pitch));
        EXPECT_EQ(
            platform::EncodePngRows(padded.data(), static_cast<std::ptrdiff_t>(pitch), original.width, original.height),
            platform::EncodePngWith(original, {}));
    }
    // One byte short of 4 x 4 x 4, so an encoder that went by width and height alone would read
    // past the end; an empty result is the refusal.
    Image torn = makeImage(4, 4);
    torn.rgba.pop_back();
    EXPECT_TRUE(platform::EncodePngWith(torn, {}).empty());
    EXPECT_TRUE(platform::EncodePngRows(torn.rgba.data(), 8, 4, 4).empty());  // a pitch shorter than a row
}

// Shipped pictures take the fast reader; what it gives must be what libpng gives, and a file it
// is unsure of (damaged, or of a kind it does not read) must be left to libpng whole.
TEST(ImageCodec, FastPngReaderMatchesOrStandsAside) {
    using platform::PngEncoding;
    const Image original = makeImage(37, 21);
    // Every filter libpng may choose, row by row, and the up filter alone.
    for (const auto& how : {PngEncoding{PngEncoding::Encoder::Libpng, 6, true}, PngEncoding{}}) {
        const Bytes png = platform::EncodePngWith(original, how);
        const auto fast = platform::DecodePngFast(png, {});
        ASSERT_TRUE(fast);
        EXPECT_EQ(fast->rgba, original.rgba);
    }
    // RGB without alpha comes out opaque.
    Image rgb = makeImage(9, 7);
    // Drops each fourth byte for the writer and sets it to 255 in the expected picture, since a
    // file without alpha can't carry it.
    std::vector<std::uint8_t> packed;
    for (std::size_t i = 0; i < rgb.rgba.size(); i += 4) {
        packed.insert(packed.end(), rgb.rgba.begin() + static_cast<long>(i),
                      rgb.rgba.begin() + static_cast<long>(i) + 3);
        rgb.rgba[i + 3] = 255;
    }
    png_image spec{};
    spec.version = PNG_IMAGE_VERSION;
    spec.width = 9;
    spec.height = 7;
    spec.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only reports the size needed; the second writes, and size
    // then holds the length used. A row stride of 0 means rows without gaps.
    ASSERT_TRUE(png_image_write_to_memory(&spec, nullptr, &size, 0, packed.data(), 0, nullptr));
    Bytes rgbPng(size);
    ASSERT_TRUE(png_image_write_to_memory(&spec, rgbPng.data(), &size, 0, packed.data(), 0, nullptr));
    rgbPng.resize(size);
    const auto fastRgb = platform::DecodePngFast(rgbPng, {});
    ASSERT_TRUE(fastRgb);
    EXPECT_EQ(fastRgb->rgba, rgb.rgba);

    const Bytes good = platform::EncodePngWith(original, {});
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes flipped = good;
    // The end chunk takes the last 12 bytes and the data chunk's checksum the 4 before, so 20 from
    // the end lies in the last bytes of the compressed data.
    flipped[good.size() - 20] ^= 0x40;  // inside the pixel data: the checksum no longer holds
    Case cases[] = {
        {"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"damaged pixel data", flipped},
        {"no end chunk", Bytes(good.begin(), good.end() - 12)},
        {"larger than the limits", good},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeLimits limits;
        // The other cases keep the default limits, so it is the damage that gets them declined.
        // This file is whole, but 37 pixels wide against a limit of 16.
        if (std::string(c.name) == "larger than the limits") limits.maxWidth = 16;
        EXPECT_FALSE(platform::DecodePngFast(c.bytes, limits));
    }
    EXPECT_FALSE(DecodeImage(flipped));  // libpng refuses it too
}

// The packed pictures are palettes (of 1 to 8 bits, some with transparent entries) and greys: the
// fast reader gives the colours libpng's writer was handed, at widths that end a row mid-byte.
TEST(ImageCodec, FastPngReaderReadsPalettesAndGreys) {
    struct Case {
        const char* name;
        png_uint_32 format;
        int entries;  // palette size; 0 for grey
        int width;
    };
    // The number of entries decides the depth libpng writes: 2 fit in 1 bit, 4 in 2, 16 in 4, 200
    // in 8. A row of 13 one-bit pixels fills one byte and five bits of the next, so the reader has
    // to skip the unused three.
    const Case cases[] = {
        {"1-bit palette", PNG_FORMAT_RGB_COLORMAP, 2, 13},
        {"2-bit palette", PNG_FORMAT_RGBA_COLORMAP, 4, 7},
        {"4-bit palette", PNG_FORMAT_RGBA_COLORMAP, 16, 9},
        {"8-bit palette", PNG_FORMAT_RGBA_COLORMAP, 200, 31},
        {"grey", PNG_FORMAT_GRAY, 0, 11},
        {"grey and alpha", PNG_FORMAT_GA, 0, 10},
    };
    const int h = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int channels = PNG_IMAGE_SAMPLE_CHANNELS(c.format & ~PNG_FORMAT_FLAG_COLORMAP);
        std::vector<std::uint8_t> colormap(static_cast<std::size_t>(std::max(c.entries, 1)) * 4), pixels;
        Image expected;
        expected.width = c.width;
        expected.height = h;
        for (int i = 0; i < c.entries; ++i) {
            std::uint8_t* e = colormap.data() + i * channels;
            e[0] = static_cast<std::uint8_t>(i * 37);
            e[1] = static_cast<std::uint8_t>(255 - i * 11);
            e[2] = static_cast<std::uint8_t>(i * i);
            // Every third entry is fully transparent, starting with the first, and the others fade
            // from 254 down, so a wrongly matched transparency table shows.
            if (channels == 4) e[3] = static_cast<std::uint8_t>(i % 3 == 0 ? 0 : 255 - i);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Stays below the number of entries, so an index never points outside the palette;
                // a grey may take any byte value.
                const int v = (x * 7 + y * 3) % (c.entries ? c.entries : 256);
                if (c.entries) {
                    pixels.push_back(static_cast<std::uint8_t>(v));
                    const std::uint8_t* e = colormap.data() + v * channels;
                    // The writer keeps a fully transparent entry's colour as it was given.
                    expected.rgba.insert(expected.rgba.end(),
                                         {e[0], e[1], e[2], channels == 4 ? e[3] : std::uint8_t(255)});
                } else {
                    const auto g = static_cast<std::uint8_t>(v), a = static_cast<std::uint8_t>(255 - x * 9);
                    pixels.push_back(g);
                    if (channels == 2) pixels.push_back(a);
                    expected.rgba.insert(expected.rgba.end(), {g, g, g, channels == 2 ? a : std::uint8_t(255)});
                }
            }
        png_image spec{};
        spec.version = PNG_IMAGE_VERSION;
        spec.width = static_cast<png_uint_32>(c.width);
        spec.height = h;
        spec.format = c.format;
        spec.colormap_entries = static_cast<png_uint_32>(c.entries);
        png_alloc_size_t size = 0;
        const void* map = c.entries ? colormap.data() : nullptr;
        ASSERT_TRUE(png_image_write_to_memory(&spec, nullptr, &size, 0, pixels.data(), 0, map));
        Bytes png(size);
        ASSERT_TRUE(png_image_write_to_memory(&spec, png.data(), &size, 0, pixels.data(), 0, map));
        png.resize(size);
        const auto fast = platform::DecodePngFast(png, {});
        ASSERT_TRUE(fast);
        EXPECT_EQ(fast->rgba, expected.rgba);
        const auto general = DecodeImage(png);
        ASSERT_TRUE(general);
        EXPECT_EQ(general->rgba, expected.rgba);
    }
}

// The fast reader undoes each of PNG's five filters itself, for RGB and RGBA rows: every filter
// alone, on widths that end a row inside a vector and on one pixel, with few distinct values so
// the Paeth predictor meets ties and the sums wrap.
TEST(ImageCodec, FastPngReaderUndoesEveryFilterAsWritten) {
    // Uses libpng's row interface, because the one-call writer used above offers no choice of
    // filter. An empty result means that libpng reported an error.
    auto write = [](const Image& img, bool alpha, int filter) {
        Bytes out;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // libpng reports errors by jumping back here, where setjmp then returns nonzero.
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            return Bytes{};
        }
        // The pointer to out travels through libpng as its I/O pointer, since a lambda passed as a
        // plain function pointer can't capture it. The file arrives in pieces, so each call
        // appends.
        png_set_write_fn(
            png, &out,
            [](png_structp p, png_bytep data, png_size_t n) {
                auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
                o->insert(o->end(), data, data + n);
            },
            nullptr);
        png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height), 8,
                     alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, 0, filter);
        png_write_info(png, info);
        std::vector<std::uint8_t> row;
        for (int y = 0; y < img.height; ++y) {
            row.clear();
            for (int x = 0; x < img.width; ++x)
                row.insert(row.end(), img.pixel(x, y), img.pixel(x, y) + (alpha ? 4 : 3));
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        return out;
    };
    const struct {
        const char* name;
        int flag;
    } filters[] = {{"none", PNG_FILTER_NONE},
                   {"sub", PNG_FILTER_SUB},
                   {"up", PNG_FILTER_UP},
                   {"average", PNG_FILTER_AVG},
                   {"paeth", PNG_FILTER_PAETH}};
    for (const bool alpha : {false, true})
        for (const auto& f : filters)
            for (const int width : {1, 2, 5, 33}) {
                SCOPED_TRACE(std::string(alpha ? "RGBA " : "RGB ") + f.name + " " + std::to_string(width));
                Image img;
                img.width = width;
                img.height = 6;
                std::uint32_t seed = 7;
                for (int i = 0; i < width * img.height * 4; ++i) {
                    // A fixed seed gives the same picture on every run. Only the top four bits are
                    // used, so at most 16 values occur: 3 gives 255, and 4 gives 340, stored as
                    // 84.
                    seed = seed * 1664525u + 1013904223u;
                    img.rgba.push_back(static_cast<std::uint8_t>((seed >> 28) * 85 / 5 * 5));
                }
                if (!alpha)
                    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
                const Bytes png = write(img, alpha, f.flag);
                ASSERT_FALSE(png.empty());
                const auto fast = platform::DecodePngFast(png, {});
                ASSERT_TRUE(fast);
                EXPECT_EQ(fast->rgba, img.rgba);
            }
}

TEST(ImageCodec, LoadImageFileReadsAndReportsThePath) {
    TempDir dir;
    const Bytes png = platform::EncodePng(makeImage(3, 2));
    std::FILE* f = std::fopen((dir / "a.png").c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
    EXPECT_TRUE(platform::LoadImageFile(dir / "a.png"));
    std::string error;
    EXPECT_FALSE(platform::LoadImageFile(dir / "missing.png", &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

TEST(ImageCodec, JpegDecodesToOpaqueRgbaInOrder) {
    struct Case {
        J_COLOR_SPACE space;
        std::uint8_t left[3], right[3];
    };
    const Case cases[] = {
        {JCS_RGB, {230, 20, 10}, {10, 20, 200}},
        {JCS_GRAYSCALE, {40, 40, 40}, {220, 220, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space == JCS_RGB ? "rgb" : "grey");
        std::string error;
        const auto img = DecodeImage(makeJpeg(c.space, 32, 16), &error);
        ASSERT_TRUE(img) << error;
        ASSERT_EQ(img->width, 32);
        ASSERT_EQ(img->height, 16);
        // Sampled well away from the colour change at column 16, where JPEG may blur; the
        // tolerance of 12 covers what quality 95 loses elsewhere.
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_NEAR(img->pixel(4, 8)[ch], c.left[ch], 12);
            EXPECT_NEAR(img->pixel(27, 8)[ch], c.right[ch], 12);
        }
        EXPECT_EQ(img->pixel(0, 0)[3], 255);
        EXPECT_EQ(img->pixel(31, 15)[3], 255);
    }
}

TEST(ImageCodec, HostileInputsFailWithAReason) {
    DecodeLimits small;
    // Below the 256 pixels of the PNG and the 4096 of the JPEG, so both good files are over it.
    small.maxPixels = 100;
    DecodeLimits tinyInput;
    tinyInput.maxInputBytes = 10;
    const Bytes goodPng = platform::EncodePng(makeImage(16, 16));
    const Bytes goodJpeg = makeJpeg(JCS_RGB, 64, 64);
    struct Case {
        const char* name;
        Bytes bytes;
        DecodeLimits limits;
    };
    // The claimed PNG sizes carry valid header checksums, so the checksum is not what stops them:
    // 8000 x 8000 is 64 million pixels. 60000 still fits JPEG's 16-bit size fields. On its own
    // libjpeg only warns about a cut-off file and fills in the rest, so the decoder has to turn
    // that into a failure.
    const Case cases[] = {
        {"empty", {}, {}},
        {"garbage", Bytes(300, 0x5a), {}},
        {"png signature only", Bytes(goodPng.begin(), goodPng.begin() + 8), {}},
        {"png header only", pngHeader(16, 16), {}},
        {"png truncated", firstPart(goodPng, 0.6), {}},
        {"png huge dimensions", pngClaiming(100000, 100000), {}},
        {"png too many pixels", pngClaiming(8000, 8000), {}},
        {"png zero width", pngClaiming(0, 4), {}},
        {"png over caller limits", goodPng, small},
        {"png over input limit", goodPng, tinyInput},
        {"jpeg header only", Bytes(goodJpeg.begin(), goodJpeg.begin() + 20), {}},
        {"jpeg truncated", firstPart(goodJpeg, 0.5), {}},
        {"jpeg huge dimensions", jpegClaiming(60000, 60000), {}},
        {"jpeg over caller limits", goodJpeg, small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(DecodeImage(c.bytes, &error, c.limits));
        EXPECT_FALSE(error.empty());
    }
}

// A chunk before the pixels that claims far more than the file holds (a text chunk of 2 GiB in a
// file of a hundred bytes) is refused before anything of that size is reserved for it.
TEST(ImageCodec, PngChunkLongerThanTheFileIsRefusedUpFront) {
    const Bytes good = platform::EncodePng(makeImage(4, 4));
    Bytes bad(good.begin(), good.begin() + 33);  // signature and header
    // The first four bytes are the length, 0x7a000025 or about two billion, in a file that ends up
    // 46 bytes long.
    const std::uint8_t text[] = {0x7a, 0x00, 0x00, 0x25, 't', 'E', 'X', 't', 'd', 'a', 't', 'e', 0};
    bad.insert(bad.end(), std::begin(text), std::end(text));
    std::string error;
    EXPECT_FALSE(DecodeImage(bad, &error));
    EXPECT_NE(error.find("longer than the file"), std::string::npos) << error;
    EXPECT_TRUE(DecodeImage(good, &error)) << "a whole file still reads";
}

TEST(ImageResize, TwoByTwoToFourByFourKeepsCorners) {
    Image src = uniform(2, 2, 0, 0, 0, 255);
    const std::uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // Row by row from the top left: red, green, blue, white. The corners below list the matching
    // output pixels in the same order.
    for (int i = 0; i < 4; ++i) std::memcpy(src.pixel(i % 2, i / 2), colours[i], 4);
    const Image dst = platform::ResizeBilinear(src, 4, 4);
    ASSERT_EQ(dst.width, 4);
    ASSERT_EQ(dst.height, 4);
    const int corners[4][2] = {{0, 0}, {3, 0}, {0, 3}, {3, 3}};
    for (int i = 0; i < 4; ++i)
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_EQ(dst.pixel(corners[i][0], corners[i][1])[ch], colours[i][ch]) << "corner " << i;
    // Between red and green the colour is a blend, not either one.
    EXPECT_GT(dst.pixel(1, 0)[0], 100);
    // Copying the nearest pixel would give 0 here. Sampled from pixel centres, column 1 lies at
    // 1.5 x 2 / 4 - 0.5 = 0.25, a quarter of the way to green: about 191 red and 64 green.
    EXPECT_GT(dst.pixel(1, 0)[1], 30);
}

TEST(ImageResize, UniformImageStaysUniform) {
    const Image src = uniform(3, 5, 200, 90, 17, 77);
    // Grows one side while shrinking the other, shrinks to one pixel, and grows both. Weights that
    // didn't add up to one would shift the values, and the partial alpha of 77 shows whether
    // colours weighted by alpha come back exact.
    for (auto [w, h] : {std::pair{7, 2}, {1, 1}, {9, 13}}) {
        const Image dst = platform::ResizeBilinear(src, w, h);
        ASSERT_EQ(dst.rgba.size(), static_cast<std::size_t>(w * h * 4));
        EXPECT_EQ(dst.rgba, uniform(w, h, 200, 90, 17, 77).rgba) << w << "x" << h;
    }
}

TEST(ImageResize, TransparentNeighboursDoNotTintTheEdge) {
    Image src = uniform(2, 1, 0, 0, 255, 255);
    const std::uint8_t clearRed[4] = {255, 0, 0, 0};
    std::memcpy(src.pixel(0, 0), clearRed, 4);
    // The middle of three pixels lies halfway between the two. Plain averaging would give about
    // 128 red; weighting colour by alpha gives the clear pixel no say, so blue stays 255 and only
    // alpha falls to half.
    const Image dst = platform::ResizeBilinear(src, 3, 1);
    const std::uint8_t* mid = dst.pixel(1, 0);
    EXPECT_EQ(mid[0], 0);
    EXPECT_EQ(mid[2], 255);
    EXPECT_NEAR(mid[3], 128, 1);
}
