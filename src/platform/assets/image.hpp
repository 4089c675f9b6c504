#pragma once
// Pixel buffers and the image codecs: PNG and JPEG decoding (bounded, safe on hostile files),
// PNG encoding and bilinear resizing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// RGBA8, straight alpha, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool opaque = false;  // known opaque from its file (no alpha channel); false: not known

    bool empty() const;
    std::uint8_t* pixel(int x, int y);
    const std::uint8_t* pixel(int x, int y) const;
};

struct DecodeLimits {
    // Of the decoded picture.
    int maxWidth = 8192;
    int maxHeight = 8192;
    std::size_t maxPixels = 36'000'000;
    std::size_t maxInputBytes = 64u << 20;
    // Bytes of the decoded-pixels budget already set aside for this very picture (a decode on a
    // worker reserves its share first, so decodes running together cannot overrun the budget).
    std::size_t reservedBytes = 0;

    // A picture for a place of fitWidth x fitHeight pixels (0 x 0: at its own size). A JPEG is
    // decoded scaled in its DCT, by eighths, to the smallest size that still covers the place,
    // so the file's own size may then reach the source limits below; any picture is then halved
    // while it stays at least that size. With fitWithin it is shrunk further to lie inside it.
    int fitWidth = 0, fitHeight = 0;
    bool fitWithin = false;
    int maxSourceSide = 8192;
    std::size_t maxSourcePixels = 36'000'000;
    // Turned and mirrored as the file's EXIF orientation says, so a portrait photo is upright.
    bool upright = false;

    // A photo from the player's gallery shown over a place (the screen): a phone's photos
    // (up to 120 MP, 64 MiB) are decoded scaled to it, upright.
    static DecodeLimits Photo(int placeWidth, int placeHeight);
};

// The progressive scans a JPEG may have. An encoder writes 10 for a colour picture (6 per
// component otherwise, 24 for CMYK); each further scan costs a pass over every coefficient.
inline constexpr int kMaxJpegScans = 64;

// One budget for the decoded pixels the process keeps: every texture's pixels count against it
// while the texture lives, and the decoder refuses a picture that would take the total past it.
// The per-picture limits alone would let many pictures that each pass them (a long banner list,
// a gallery of photos) take gigabytes together.
class DecodedPixels {
public:
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{768} << 20;
    static std::size_t budgetBytes();
    static void SetBudgetBytes(std::size_t bytes);
    static std::size_t bytesInUse();
    static void Add(std::size_t bytes);
    static void Remove(std::size_t bytes);
    // Adds bytes only when the total stays within the budget; false (nothing added) otherwise.
    static bool TryReserve(std::size_t bytes);
};

// A picture file's size, read from its header without decoding any pixel. The same limits as
// decoding apply to the size (not the budget: nothing is allocated yet).
struct ImageSize {
    int width = 0, height = 0;
};
std::optional<ImageSize> ReadImageSize(const std::filesystem::path& path, std::string* error = nullptr,
                                       const DecodeLimits& limits = {});

// PNG or JPEG, chosen by the file signature. nullopt on any failure, with a one-line reason in
// *error. Dimensions are checked against the limits and the decoded-pixels budget before any
// pixel memory is allocated.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                 const DecodeLimits& limits = {});
std::optional<Image> LoadImageFile(const std::filesystem::path& path, std::string* error = nullptr,
                                   const DecodeLimits& limits = {});

// RGBA8 PNG; empty when the image is empty or malformed.
std::vector<std::uint8_t> EncodePng(const Image& image);

// Samples pixel centres; colours are weighted by alpha so transparent pixels do not bleed
// their (meaningless) colour into the edges. An empty source or size gives an empty image.
Image ResizeBilinear(const Image& src, int width, int height);

}  // namespace platform
