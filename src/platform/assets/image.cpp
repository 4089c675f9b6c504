#include "platform/assets/image.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <png.h>
// libjpeg's headers expect size_t and FILE to be declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "platform/assets/png_decode.hpp"
#include "platform/assets/png_encode.hpp"
#include "platform/core/files.hpp"

namespace platform {

bool Image::empty() const { return width <= 0 || height <= 0 || rgba.empty(); }

// There is no bounds check: x must be in [0, width) and y in [0, height). The operands are widened
// before multiplying so a large picture does not overflow int. With width 10, pixel(3, 2) is at
// byte (2 * 10 + 3) * 4 = 92.
std::uint8_t* Image::pixel(int x, int y) {
    return rgba.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

const std::uint8_t* Image::pixel(int x, int y) const {
    return rgba.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

namespace {

// Both C libraries report fatal errors by longjmp. Every function below that calls setjmp keeps
// only trivially destructible locals and receives its buffers from the caller, so a jump never
// skips a C++ destructor.

bool wellFormed(const Image& image) {
    // The sign tests come first, because a negative size cast to size_t would turn into a huge
    // number.
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The per-picture limits alone, for a header read before any decode.
bool withinSizeLimits(std::uint64_t w, std::uint64_t h, const DecodeLimits& limits, std::string* error) {
    if (w == 0 || h == 0) {
        setError(error, "image has zero size");
        return false;
    }
    if (w > static_cast<std::uint64_t>(std::max(limits.maxWidth, 0)) ||
        h > static_cast<std::uint64_t>(std::max(limits.maxHeight, 0)) ||
        w * h > static_cast<std::uint64_t>(limits.maxPixels)) {
        setError(error, "image " + std::to_string(w) + "x" + std::to_string(h) + " exceeds the decode limits");
        return false;
    }
    return true;
}

// Checked before any pixel buffer exists, so a header that claims a giant picture costs nothing.
bool withinLimits(std::uint64_t w, std::uint64_t h, const DecodeLimits& limits, std::string* error) {
    if (!withinSizeLimits(w, h, limits, error)) return false;
    const std::uint64_t bytes = w * h * 4;
    std::size_t inUse = DecodedPixels::bytesInUse();
    const std::size_t budget = DecodedPixels::budgetBytes();
    inUse -= std::min(inUse, limits.reservedBytes);  // this picture's own share is not another's
    if (inUse > budget || bytes > budget - inUse) {
        setError(error, "image " + std::to_string(w) + "x" + std::to_string(h) +
                            " would take the decoded pictures past " + std::to_string(budget >> 20) + " MiB (" +
                            std::to_string(inUse >> 20) + " MiB in use)");
        return false;
    }
    return true;
}

// Atomic because the count and the budget belong to the whole process and may be touched from
// several threads.
std::atomic<std::size_t> g_decodedBytes{0};
std::atomic<std::size_t> g_decodedBudget{DecodedPixels::kDefaultBudgetBytes};

// ---- PNG reading -----------------------------------------------------------

struct PngSource {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    // Fixed arrays rather than strings, so the callbacks can fill them without allocating just
    // before a longjmp. Longer texts are cut to fit.
    char message[240] = {};
    char warning[120] = {};
};

// libpng often explains an error in the warning just before it ("width exceeds user limit"
// before "Invalid IHDR data"), so the reason carries both.
void pngFail(png_structp png, png_const_charp msg) {
    // The error pointer is the PngSource that decodePng handed to png_create_read_struct.
    auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
    if (src->warning[0])
        std::snprintf(src->message, sizeof src->message, "%s (%s)", msg ? msg : "error", src->warning);
    else
        std::snprintf(src->message, sizeof src->message, "%s", msg ? msg : "error");
    // libpng requires that an error handler does not return; this lands in the setjmp of whichever
    // read step is active.
    png_longjmp(png, 1);
}

// Each warning replaces the one before, so pngFail reports the latest.
void pngKeepWarning(png_structp png, png_const_charp msg) {
    auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(src->warning, sizeof src->warning, "%s", msg ? msg : "");
}

void pngIgnoreWarning(png_structp, png_const_charp) {}

void pngReadFromMemory(png_structp png, png_bytep out, std::size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // pos never passes size, so the subtraction cannot wrap, whereas pos + n could. png_error does
    // not return, so the copy below is reached only when n bytes remain.
    if (src->size - src->pos < n) png_error(png, "file is truncated");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// Reads the header and sets up the conversion to RGBA8.
bool pngReadHeader(png_structp png, png_infop info, png_uint_32* w, png_uint_32* h, std::size_t* rowBytes) {
    // Each step arms its own jump point, since jumping into a function that has already returned
    // is undefined. The outputs are written last and mean nothing when this returns false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const int colour = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    png_set_expand(png);  // palette and low-depth grey to 8 bits, tRNS to alpha
    // Keeps the high byte of each 16-bit sample, as Image holds 8 bits per channel.
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // only affects images without alpha
    png_set_interlace_handling(png);
    // Applies the transformations requested above to info, so they must all be set before it.
    // After it png_get_rowbytes describes the converted rows: 40 bytes for a picture 10 pixels
    // wide.
    png_read_update_info(png, info);
    *w = png_get_image_width(png, info);
    *h = png_get_image_height(png, info);
    *rowBytes = png_get_rowbytes(png, info);
    return true;
}

// The caller supplies one pointer per picture row, each with room for rowBytes bytes. On false the
// rows may be partly filled.
bool pngReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    // The end chunk is not required: a picture whose pixels are all present is kept.
    png_read_image(png, rows);
    return true;
}

// Whether every chunk before the pixels fits in the file. libpng reserves a chunk's claimed length
// before it reads it, and only warns about a claim past its chunk limit: a text chunk claiming
// 2 GiB in a file of a few hundred bytes would be reserved whole. Such a chunk cannot be read
// anyway, so the file is refused before libpng sees it.
bool chunksBeforePixelsFit(std::span<const std::uint8_t> bytes) {
    std::size_t pos = 8;  // after the signature
    while (bytes.size() - pos >= 8) {
        const std::uint8_t* c = bytes.data() + pos;
        const std::uint64_t length = (std::uint64_t{c[0]} << 24) | (c[1] << 16) | (c[2] << 8) | c[3];
        if (std::memcmp(c + 4, "IDAT", 4) == 0) return true;  // read as a stream from here
        if (length + 12 > bytes.size() - pos) return false;
        pos += static_cast<std::size_t>(length) + 12;
    }
    return true;  // no pixels at all: libpng says so
}

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string* error, const DecodeLimits& limits) {
    if (bytes.size() < 8 || !chunksBeforePixelsFit(bytes)) {
        setError(error, "PNG: a chunk is longer than the file");
        return std::nullopt;
    }
    PngSource src;
    src.data = bytes.data();
    src.size = bytes.size();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, pngFail, pngKeepWarning);
    if (!png) {
        setError(error, "PNG: out of memory");
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        setError(error, "PNG: out of memory");
        return std::nullopt;
    }
    png_set_read_fn(png, &src, pngReadFromMemory);
    // libpng refuses oversized headers itself too, and bounds the memory of ancillary chunks
    // (compressed text and profiles could otherwise inflate without end).
    png_set_user_limits(png, static_cast<png_uint_32>(std::clamp(limits.maxWidth, 1, 0x7fffffff)),
                        static_cast<png_uint_32>(std::clamp(limits.maxHeight, 1, 0x7fffffff)));
    png_set_chunk_malloc_max(png, 8u << 20);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);

    std::optional<Image> result;
    png_uint_32 w = 0, h = 0;
    std::size_t rowBytes = 0;
    if (!pngReadHeader(png, info, &w, &h, &rowBytes)) {
        setError(error, std::string("PNG: ") + src.message);
    } else if (!withinLimits(w, h, limits, error)) {
    } else if (rowBytes != static_cast<std::size_t>(w) * 4) {
        setError(error, "PNG: unexpected row layout");
    } else {
        Image image;
        image.width = static_cast<int>(w);
        image.height = static_cast<int>(h);
        image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
        std::vector<png_bytep> rows(h);
        for (png_uint_32 y = 0; y < h; ++y) rows[y] = image.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        if (pngReadRows(png, rows.data()))
            result = std::move(image);
        else
            setError(error, std::string("PNG: ") + src.message);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
}

// ---- JPEG reading ----------------------------------------------------------

constexpr long kMaxJpegWarnings = 1000;

// libjpeg hands its callbacks a pointer to cinfo, and readerOf steps back from it to this struct.
// Members must stay plain data, as decodeJpeg clears the whole struct with memset and errors leave
// by longjmp.
struct JpegReader {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errMgr;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // Set once jpeg_create_decompress has returned; decides whether there is anything to destroy.
    bool created;
};

// Valid only for a cinfo that is embedded in a JpegReader.
JpegReader* readerOf(j_common_ptr c) {
    return reinterpret_cast<JpegReader*>(reinterpret_cast<char*>(c) - offsetof(JpegReader, cinfo));
}

// libjpeg requires that error_exit does not return. The text is formatted first, while the error
// parameters are still in place.
void jpegFail(j_common_ptr c) {
    JpegReader* r = readerOf(c);
    (*c->err->format_message)(c, r->message);
    std::longjmp(r->jump, 1);
}

// Warnings are tolerated, except running out of data: libjpeg would pad the rest of the picture
// with grey and call it a success.
void jpegMessage(j_common_ptr c, int level) {
    // libjpeg passes -1 for a warning and 0 or more for trace messages, which are dropped.
    if (level >= 0) return;
    c->err->num_warnings++;
    // For these cases the warning becomes a fatal error, and jpegFail jumps away with its text as
    // the reason.
    if (c->err->msg_code == JWRN_JPEG_EOF || c->err->num_warnings > kMaxJpegWarnings) jpegFail(c);
}

void jpegProgress(j_common_ptr c) {
    auto* d = reinterpret_cast<j_decompress_ptr>(c);
    if (d->input_scan_number > kMaxJpegScans) {
        JpegReader* r = readerOf(c);
        std::snprintf(r->message, sizeof r->message, "too many scans (more than %d)", kMaxJpegScans);
        std::longjmp(r->jump, 1);
    }
}

bool jpegReadHeader(JpegReader* r, const std::uint8_t* data, std::size_t size, bool keepExif) {
    if (setjmp(r->jump)) return false;
    jpeg_create_decompress(&r->cinfo);
    r->created = true;
    r->cinfo.progress = &r->progress;
    jpeg_mem_src(&r->cinfo, data, static_cast<unsigned long>(size));
    if (keepExif) jpeg_save_markers(&r->cinfo, JPEG_APP0 + 1, 0xffff);
    if (jpeg_read_header(&r->cinfo, TRUE) != JPEG_HEADER_OK) {
        std::snprintf(r->message, sizeof r->message, "no image in file");
        return false;
    }
    const bool cmyk = r->cinfo.jpeg_color_space == JCS_CMYK || r->cinfo.jpeg_color_space == JCS_YCCK;
    r->cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    return true;
}

// The EXIF orientation (1 to 8) of the first APP1 block that carries one; 1 when none does.
int exifOrientation(const jpeg_decompress_struct& cinfo) {
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
        if (m->marker != JPEG_APP0 + 1 || m->data_length < 14 || std::memcmp(m->data, "Exif\0\0", 6) != 0) continue;
        const std::uint8_t* t = m->data + 6;  // the TIFF block
        const std::size_t n = m->data_length - 6;
        const bool little = t[0] == 'I' && t[1] == 'I';
        if (!little && !(t[0] == 'M' && t[1] == 'M')) continue;
        auto u16 = [&](std::size_t at) -> unsigned { return little ? t[at] | t[at + 1] << 8 : t[at] << 8 | t[at + 1]; };
        auto u32 = [&](std::size_t at) -> std::uint64_t {
            return little ? std::uint64_t{u16(at)} | std::uint64_t{u16(at + 2)} << 16
                          : std::uint64_t{u16(at)} << 16 | u16(at + 2);
        };
        if (u16(2) != 42) continue;
        const std::uint64_t ifd = u32(4);
        if (ifd + 2 > n) continue;
        const unsigned entries = u16(static_cast<std::size_t>(ifd));
        for (unsigned e = 0; e < entries; ++e) {
            const std::uint64_t at = ifd + 2 + std::uint64_t{e} * 12;
            if (at + 12 > n) break;
            const auto a = static_cast<std::size_t>(at);
            if (u16(a) != 0x0112 || u16(a + 2) != 3) continue;  // Orientation, a SHORT
            const unsigned v = u16(a + 8);
            return v >= 1 && v <= 8 ? static_cast<int>(v) : 1;
        }
    }
    return 1;
}

// Orientations 5 to 8 turn the picture by a quarter: its width becomes its height.
bool quarterTurn(int orientation) { return orientation >= 5; }

// The DCT scaling, in eighths, that gives the smallest picture still covering the place (turned
// as it will be shown); false when the library refuses the header.
bool jpegChooseScale(JpegReader* r, const DecodeLimits& limits, int orientation) {
    if (setjmp(r->jump)) return false;
    r->cinfo.scale_denom = 8;
    auto covers = [&] {
        JDIMENSION w = r->cinfo.output_width, h = r->cinfo.output_height;
        if (quarterTurn(orientation)) std::swap(w, h);
        return w >= static_cast<JDIMENSION>(std::max(limits.fitWidth, 0)) &&
               h >= static_cast<JDIMENSION>(std::max(limits.fitHeight, 0));
    };
    auto fits = [&] {
        const std::uint64_t w = r->cinfo.output_width, h = r->cinfo.output_height;
        return w <= static_cast<std::uint64_t>(std::max(limits.maxWidth, 0)) &&
               h <= static_cast<std::uint64_t>(std::max(limits.maxHeight, 0)) && w * h <= limits.maxPixels;
    };
    unsigned eighths = 1;
    for (; eighths <= 8; ++eighths) {
        r->cinfo.scale_num = eighths;
        jpeg_calc_output_dimensions(&r->cinfo);
        if (covers()) break;
    }
    // A panorama may not cover the place before it outgrows the limits: then the largest that
    // fits them, covering the place one way only.
    for (eighths = std::min(eighths, 8u); eighths > 1 && !fits(); --eighths) {
        r->cinfo.scale_num = eighths - 1;
        jpeg_calc_output_dimensions(&r->cinfo);
    }
    return true;
}

bool jpegReadPixels(JpegReader* r, std::uint8_t* out, unsigned width, unsigned height) {
    if (setjmp(r->jump)) return false;
    jpeg_start_decompress(&r->cinfo);
    // Checked before the first row is written, because out has room for exactly width * height * 4
    // bytes.
    if (r->cinfo.output_width != width || r->cinfo.output_height != height || r->cinfo.output_components != 4) {
        std::snprintf(r->message, sizeof r->message, "unexpected output layout");
        return false;
    }
    while (r->cinfo.output_scanline < height) {
        // libjpeg advances output_scanline as it delivers rows, so it serves as both loop counter
        // and row index.
        JSAMPROW row = out + static_cast<std::size_t>(r->cinfo.output_scanline) * width * 4;
        if (jpeg_read_scanlines(&r->cinfo, &row, 1) != 1) {
            std::snprintf(r->message, sizeof r->message, "file is truncated");
            return false;
        }
    }
    // The decompressor is left unfinished; jpeg_destroy_decompress in decodeJpeg releases it in
    // whatever state it is.
    return true;
}

// Converts in place, one pixel at a time. Adobe files store ink inverted, 255 meaning none; other
// files are flipped to that form first. A channel is then c * k / 255, rounded: c = 200 and k =
// 128 give (25600 + 127) / 255 = 100. The products stay well within unsigned range.
void cmykToRgba(Image& image, bool adobeInverted) {
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        std::uint8_t* p = image.rgba.data() + i;
        unsigned c = p[0], m = p[1], y = p[2], k = p[3];
        if (!adobeInverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // The four inputs were copied to locals above, so overwriting p here does not disturb the
        // next channels.
        p[0] = static_cast<std::uint8_t>((c * k + 127) / 255);
        p[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        p[2] = static_cast<std::uint8_t>((y * k + 127) / 255);
        p[3] = 255;
    }
}

// The picture as EXIF orientation `o` says it is to be seen.
Image turnUpright(const Image& in, int o) {
    if (o <= 1 || o > 8) return in;
    const int w = in.width, h = in.height;
    Image out;
    out.width = quarterTurn(o) ? h : w;
    out.height = quarterTurn(o) ? w : h;
    out.rgba.resize(in.rgba.size());
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sx = x, sy = y;
            switch (o) {
                case 2: sx = w - 1 - x; break;
                case 3: sx = w - 1 - x, sy = h - 1 - y; break;
                case 4: sy = h - 1 - y; break;
                case 5: sx = y, sy = x; break;
                case 6: sx = y, sy = h - 1 - x; break;
                case 7: sx = w - 1 - y, sy = h - 1 - x; break;
                case 8: sx = w - 1 - y, sy = x; break;
            }
            std::memcpy(out.pixel(x, y), in.pixel(sx, sy), 4);
        }
    return out;
}

std::optional<Image> decodeJpeg(std::span<const std::uint8_t> bytes, std::string* error, const DecodeLimits& limits) {
    JpegReader r;
    std::memset(&r, 0, sizeof r);
    r.cinfo.err = jpeg_std_error(&r.errMgr);
    r.errMgr.error_exit = jpegFail;
    r.errMgr.emit_message = jpegMessage;
    r.progress.progress_monitor = jpegProgress;

    // Scaled in decoding, the file may be larger than the picture that comes out of it.
    const bool scaled = limits.fitWidth > 0 || limits.fitHeight > 0;
    DecodeLimits source = limits;
    if (scaled) {
        source.maxWidth = source.maxHeight = limits.maxSourceSide;
        source.maxPixels = limits.maxSourcePixels;
    }
    std::optional<Image> result;
    int orientation = 1;
    if (!jpegReadHeader(&r, bytes.data(), bytes.size(), limits.upright)) {
        setError(error, std::string("JPEG: ") + r.message);
    } else if (!withinSizeLimits(r.cinfo.image_width, r.cinfo.image_height, source, error)) {
    } else if (orientation = limits.upright ? exifOrientation(r.cinfo) : 1;
               scaled && !jpegChooseScale(&r, limits, orientation)) {
        setError(error, std::string("JPEG: ") + r.message);
    } else if (const JDIMENSION w = scaled ? r.cinfo.output_width : r.cinfo.image_width,
               h = scaled ? r.cinfo.output_height : r.cinfo.image_height;
               !withinLimits(w, h, limits, error)) {
    } else {
        // Progressive files buffer every coefficient of the file's own size; the library errors
        // out rather than going beyond this (it has no backing store).
        const std::size_t pixels = std::min<std::size_t>(scaled ? limits.maxSourcePixels : limits.maxPixels, 1u << 28);
        r.cinfo.mem->max_memory_to_use = static_cast<long>(std::min<std::size_t>(pixels * 8, 320u << 20) + (16u << 20));
        Image image;
        image.width = static_cast<int>(w);
        image.height = static_cast<int>(h);
        image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
        if (jpegReadPixels(&r, image.rgba.data(), w, h)) {
            if (r.cinfo.out_color_space == JCS_CMYK) cmykToRgba(image, r.cinfo.saw_Adobe_marker);
            if (orientation != 1) image = turnUpright(image, orientation);
            result = std::move(image);
        } else {
            setError(error, std::string("JPEG: ") + r.message);
        }
    }
    if (r.created) jpeg_destroy_decompress(&r.cinfo);
    return result;
}

// Halves a picture (each pixel the mean of four, weighted by alpha) while it stays at least the
// place's size, then, for a place it must lie within, scales it to fit inside keeping its shape.
void fitToPlace(Image& image, const DecodeLimits& limits) {
    const int fw = std::max(limits.fitWidth, 0), fh = std::max(limits.fitHeight, 0);
    if (fw == 0 && fh == 0) return;
    while (image.width >= 2 * std::max(fw, 1) && image.height >= 2 * std::max(fh, 1)) {
        Image half;
        half.width = image.width / 2;
        half.height = image.height / 2;
        half.rgba.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) * 4);
        for (int y = 0; y < half.height; ++y)
            for (int x = 0; x < half.width; ++x) {
                const std::uint8_t* p[4] = {image.pixel(2 * x, 2 * y), image.pixel(2 * x + 1, 2 * y),
                                            image.pixel(2 * x, 2 * y + 1), image.pixel(2 * x + 1, 2 * y + 1)};
                unsigned alpha = 0, c[3] = {0, 0, 0}, plain[3] = {0, 0, 0};
                for (const std::uint8_t* q : p) {
                    alpha += q[3];
                    for (int ch = 0; ch < 3; ++ch) {
                        c[ch] += q[ch] * q[3];
                        plain[ch] += q[ch];
                    }
                }
                std::uint8_t* o = half.pixel(x, y);
                for (int ch = 0; ch < 3; ++ch)
                    o[ch] = static_cast<std::uint8_t>(alpha ? (c[ch] + alpha / 2) / alpha : (plain[ch] + 2) / 4);
                o[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
            }
        image = std::move(half);
    }
    if (!limits.fitWithin || fw == 0 || fh == 0 || (image.width <= fw && image.height <= fh)) return;
    const double s = std::min(static_cast<double>(fw) / image.width, static_cast<double>(fh) / image.height);
    const int w = std::clamp(static_cast<int>(std::lround(image.width * s)), 1, fw);
    const int h = std::clamp(static_cast<int>(std::lround(image.height * s)), 1, fh);
    image = ResizeBilinear(image, w, h);
}

// ---- PNG writing -----------------------------------------------------------

struct PngSink {
    std::vector<std::uint8_t>* out = nullptr;
};

void pngWriteToMemory(png_structp png, png_bytep data, std::size_t n) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    // A C++ exception must not travel through libpng's C frames, so a failed insert is turned into
    // a flag and then into a libpng error.
    bool failed = false;
    try {
        sink->out->insert(sink->out->end(), data, data + n);
    } catch (...) {
        failed = true;
    }
    // Outside the handler: jumping out of a catch block would leak the exception.
    if (failed) png_error(png, "out of memory");
}

// Memory needs no flushing, but libpng replaces a null flush function with its default, which
// expects a FILE.
void pngFlushNothing(png_structp) {}

// The message is discarded: EncodePngLibpng reports failure through an empty result only.
void pngWriteFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The settings and the IHDR must come before png_write_info, which writes the header. False means
// that out may already hold part of a file.
bool pngWriteAll(png_structp png, png_infop info, png_uint_32 w, png_uint_32 h, png_bytepp rows, int level,
                 bool everyFilter) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_compression_level(png, std::clamp(level, 0, 9));
    // Fixing one filter spares libpng the trial of several filters on each row; with everyFilter
    // its own choice is kept.
    if (!everyFilter) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::size_t DecodedPixels::budgetBytes() { return g_decodedBudget.load(); }
void DecodedPixels::SetBudgetBytes(std::size_t bytes) { g_decodedBudget.store(bytes); }
std::size_t DecodedPixels::bytesInUse() { return g_decodedBytes.load(); }
void DecodedPixels::Add(std::size_t bytes) { g_decodedBytes.fetch_add(bytes); }
bool DecodedPixels::TryReserve(std::size_t bytes) {
    std::size_t now = g_decodedBytes.load();
    do {
        const std::size_t budget = g_decodedBudget.load();
        if (now > budget || bytes > budget - now) return false;
    } while (!g_decodedBytes.compare_exchange_weak(now, now + bytes));
    return true;
}
void DecodedPixels::Remove(std::size_t bytes) {
    // Never below zero, which would read as the whole budget in use and refuse every picture.
    std::size_t now = g_decodedBytes.load();
    while (!g_decodedBytes.compare_exchange_weak(now, now > bytes ? now - bytes : 0)) {}
}

namespace {
std::optional<Image> fitted(std::optional<Image> image, const DecodeLimits& limits) {
    if (image) fitToPlace(*image, limits);
    return image;
}
}  // namespace

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error, const DecodeLimits& limits) {
    if (bytes.empty()) {
        setError(error, "empty input");
        return std::nullopt;
    }
    if (bytes.size() > limits.maxInputBytes) {
        setError(error, "input of " + std::to_string(bytes.size()) + " bytes exceeds the decode limits");
        return std::nullopt;
    }
    static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) {
        // The fast reader takes only files whose first chunk is the header; their size and the
        // decoded pictures' budget are checked here, as the full reader checks them.
        if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
            const auto be32 = [&](std::size_t at) {
                return std::uint64_t{bytes[at]} << 24 | std::uint64_t{bytes[at + 1]} << 16 |
                       std::uint64_t{bytes[at + 2]} << 8 | std::uint64_t{bytes[at + 3]};
            };
            if (!withinLimits(be32(16), be32(20), limits, error)) return std::nullopt;
            if (auto fast = DecodePngFast(bytes, limits)) return fitted(std::move(fast), limits);
        }
        return fitted(decodePng(bytes, error, limits), limits);
    }
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return fitted(decodeJpeg(bytes, error, limits), limits);
    setError(error, "not a PNG or JPEG file");
    return std::nullopt;
}

DecodeLimits DecodeLimits::Photo(int placeWidth, int placeHeight) {
    DecodeLimits limits;
    limits.fitWidth = std::max(placeWidth, 1);
    limits.fitHeight = std::max(placeHeight, 1);
    limits.maxSourceSide = 65535;  // the most a JPEG frame header can say
    limits.maxSourcePixels = 120'000'000;
    limits.maxInputBytes = 64u << 20;
    limits.upright = true;
    return limits;
}

std::optional<Image> LoadImageFile(const std::filesystem::path& path, std::string* error, const DecodeLimits& limits) {
    // The size is checked before reading so a huge file is never pulled into memory.
    Files::ReadResult read;
    const auto bytes = Files::ReadAll(path, limits.maxInputBytes, &read);
    if (!bytes) {
        setError(error, path.string() + ": " + read.error);
        return std::nullopt;
    }
    // Collected separately so the path can be put in front, as in "a.png: empty input".
    std::string reason;
    auto image = DecodeImage(*bytes, &reason, limits);
    if (!image) setError(error, path.string() + ": " + reason);
    return image;
}

namespace {

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

// The first bytes of a regular file (at most max), opened without blocking so a FIFO or a device
// put in its place is refused rather than waited on. Its whole size goes to *fileSize.
bool readHead(const std::filesystem::path& path, std::size_t max, std::vector<std::uint8_t>& out,
              std::uint64_t* fileSize, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setError(error, std::generic_category().message(errno));
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) setError(error, "not a regular file");
    if (ok) {
        *fileSize = static_cast<std::uint64_t>(st.st_size);
        out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(max, *fileSize)));
        std::size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
    }
    ::close(fd);
    return ok;
}

// The frame size of a JPEG from its first start-of-frame marker; false when bytes end before it.
bool jpegSize(std::span<const std::uint8_t> b, std::uint32_t* w, std::uint32_t* h) {
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xff) return false;
        const std::uint8_t m = b[i + 1];
        if (m == 0xff) {  // fill byte
            ++i;
            continue;
        }
        if (m == 0x01 || (m >= 0xd0 && m <= 0xd8)) {  // markers without a length
            i += 2;
            continue;
        }
        const std::size_t len = std::size_t{b[i + 2]} << 8 | b[i + 3];
        const bool frame = m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
        if (frame) {
            if (i + 9 > b.size() || len < 7) return false;
            *h = std::uint32_t{b[i + 5]} << 8 | b[i + 6];
            *w = std::uint32_t{b[i + 7]} << 8 | b[i + 8];
            return true;
        }
        if (len < 2) return false;
        i += 2 + len;
    }
    return false;
}

}  // namespace

std::optional<ImageSize> ReadImageSize(const std::filesystem::path& path, std::string* error,
                                       const DecodeLimits& limits) {
    std::vector<std::uint8_t> head;
    std::uint64_t fileSize = 0;
    std::string reason;
    auto fail = [&](const std::string& why) {
        setError(error, path.string() + ": " + why);
        return std::nullopt;
    };
    if (!readHead(path, 64u << 10, head, &fileSize, &reason)) return fail(reason);
    if (fileSize > limits.maxInputBytes)
        return fail("input of " + std::to_string(fileSize) + " bytes exceeds the decode limits");
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::uint32_t w = 0, h = 0;
    if (head.size() >= 8 && std::memcmp(head.data(), kPng, 8) == 0) {
        // The header chunk comes first in every PNG the decoders accept.
        if (head.size() < 24 || std::memcmp(head.data() + 12, "IHDR", 4) != 0) return fail("PNG: no header");
        w = bigEndian32(head.data() + 16);
        h = bigEndian32(head.data() + 20);
    } else if (head.size() >= 3 && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff) {
        // Metadata can push the frame header past the first bytes: then the whole file is read.
        if (!jpegSize(head, &w, &h)) {
            Files::ReadResult read;
            const auto all = Files::ReadAll(path, limits.maxInputBytes, &read);
            if (!all) return fail(read.error);
            if (!jpegSize(*all, &w, &h)) return fail("JPEG: no frame header");
        }
    } else {
        return fail(head.empty() ? "empty input" : "not a PNG or JPEG file");
    }
    if (!withinSizeLimits(w, h, limits, &reason)) return fail(reason);
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

// The fast encoder serves everything; libpng's stays for weighing the two (png_encode.hpp).
std::vector<std::uint8_t> EncodePng(const Image& image) { return EncodePngWith(image, PngEncoding{}); }

// Returns an empty vector on any reported failure. The output, the sink and the row pointers stay
// in this frame, outside the reach of the jumps in pngWriteAll.
std::vector<std::uint8_t> EncodePngLibpng(const Image& image, int level, bool everyFilter) {
    std::vector<std::uint8_t> out;
    if (!wellFormed(image)) return out;
    PngSink sink{&out};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngWriteFail, pngIgnoreWarning);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    png_set_write_fn(png, &sink, pngWriteToMemory, pngFlushNothing);
    const auto w = static_cast<png_uint_32>(image.width);
    const auto h = static_cast<png_uint_32>(image.height);
    std::vector<png_bytep> rows(h);
    // libpng's signature wants non-const rows, but it filters copies, so the source image is not
    // modified.
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = const_cast<png_bytep>(image.rgba.data() + static_cast<std::size_t>(y) * w * 4);
    // Drops the bytes written before the failure, so a truncated PNG is not returned.
    if (!pngWriteAll(png, info, w, h, rows.data(), level, everyFilter)) out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

Image ResizeBilinear(const Image& src, int width, int height) {
    if (!wellFormed(src) || width <= 0 || height <= 0) return {};

    // For each destination column (row): the two source neighbours and the weight of the second.
    struct Tap {
        int i0, i1;
        float f;
    };
    // Maps the centre of each destination pixel to a source position and splits it into index and
    // fraction. From 4 to 2 pixels the scale is 2 and the positions are 0.5 and 2.5, giving pairs
    // 0,1 and 2,3 with weight 0.5. From 2 to 4 the first position is -0.25, raised to 0, and the
    // last is 1.25, held at the final pixel.
    auto taps = [](int srcN, int dstN) {
        std::vector<Tap> t(static_cast<std::size_t>(dstN));
        const double scale = static_cast<double>(srcN) / dstN;
        for (int i = 0; i < dstN; ++i) {
            const double s = std::max(0.0, (i + 0.5) * scale - 0.5);
            int i0 = static_cast<int>(s);
            // Keeps i0 + 1 inside the source; a source one pixel wide always takes this branch.
            if (i0 >= srcN - 1) {
                t[static_cast<std::size_t>(i)] = {srcN - 1, srcN - 1, 0.0f};
            } else {
                t[static_cast<std::size_t>(i)] = {i0, i0 + 1, static_cast<float>(s - i0)};
            }
        }
        return t;
    };
    const auto xs = taps(src.width, width);
    const auto ys = taps(src.height, height);

    Image dst;
    dst.width = width;
    dst.height = height;
    dst.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Adds 0.5 to round to nearest. The clamp comes first, so the largest value is 255.5, which
    // still truncates to 255.
    auto toByte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };

    for (int y = 0; y < height; ++y) {
        const Tap& ty = ys[static_cast<std::size_t>(y)];
        std::uint8_t* out = dst.pixel(0, y);
        for (int x = 0; x < width; ++x, out += 4) {
            const Tap& tx = xs[static_cast<std::size_t>(x)];
            const std::uint8_t* p[4] = {src.pixel(tx.i0, ty.i0), src.pixel(tx.i1, ty.i0), src.pixel(tx.i0, ty.i1),
                                        src.pixel(tx.i1, ty.i1)};
            // The four weights add up to 1, so a flat area keeps its value.
            const float w[4] = {(1 - tx.f) * (1 - ty.f), tx.f * (1 - ty.f), (1 - tx.f) * ty.f, tx.f * ty.f};
            float alpha = 0, c[3] = {0, 0, 0}, plain[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // Colour counts in proportion to weight times alpha. Halfway between an opaque
                // pixel with red 255 and a transparent one with red 0, alpha is 127.5 and red is
                // 0.5 * 255 * 255 / 127.5 = 255, where a plain average would darken it to 127.5.
                const float wa = w[k] * p[k][3];
                alpha += wa;
                for (int ch = 0; ch < 3; ++ch) {
                    c[ch] += wa * p[k][ch];
                    plain[ch] += w[k] * p[k][ch];
                }
            }
            // With all four samples transparent there is no alpha to divide by, so the plain
            // average is used.
            for (int ch = 0; ch < 3; ++ch) out[ch] = toByte(alpha > 0 ? c[ch] / alpha : plain[ch]);
            out[3] = toByte(alpha);
        }
    }
    return dst;
}

}  // namespace platform
