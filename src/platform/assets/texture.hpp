#pragma once
// Textures and sprites. A texture made in code (or from pixels) keeps its pixels on the CPU: the
// game, the camera and the captures write and read them; once the software renderer's copy holds
// them (which it can read back) they live there alone until they are read or written again. A texture of a picture file
// knows its size from the file's header and decodes its pixels on first need; once the renderer has its own copy it
// drops them, and a later read decodes the file again. The renderer uploads a copy when it needs one and again after
// Apply().
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/assets/image.hpp"
#include "platform/core/asset.hpp"
#include "platform/core/math.hpp"

namespace platform {

class Texture : public Asset {
public:
    static constexpr const char* kKind = "Texture";
    const char* kind() const override { return kKind; }

    static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
    static std::shared_ptr<Texture> FromImage(Image image, std::string name = {});
    // The picture in FILE, its pixels not decoded yet; null (with the reason) when its header is
    // unreadable or past the decode limits.
    static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file, std::string name = {},
                                             std::string* error = nullptr);
    Texture() = default;
    ~Texture() override;
    // One texture owns its share of DecodedPixels.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels, decoded first when they are not held; empty when the file no longer gives the
    // picture its header promised (logged once; the texture then draws nothing).
    const Image& image() const;
    Image& pixels();  // change, then Apply(); from then on these pixels are the only copy
    void SetImage(Image image);
    void Resize(int width, int height);  // bilinear
    void Apply();
    std::uint64_t version() const { return version_; }

    // Something to draw: a size, and pixels that are held or can still be decoded.
    bool drawable() const { return width_ > 0 && height_ > 0 && !failed_; }
    bool holdsPixels() const { return !image_.rgba.empty(); }
    // Read from a file and never written: its pixels can be dropped and decoded again.
    bool fromFile() const { return !file_.empty(); }
    // Frees the pixels of a texture read from a file (the renderer, once it holds its copy).
    void DropPixels();
    // Frees the pixels of a picture made in code while the renderer's current copy holds them and
    // can give them back (GpuCopy::readBack): the next read or write takes them back first.
    void LendPixels();
    // Takes lent pixels back from the renderer's copy (before that copy goes).
    void TakeBackPixels() const;
    // Every texel opaque, for this version (decodes when the pixels are needed for it).
    bool opaque() const;
    // Every texel the same colour (a fill, a backdrop): that colour as RGBA; found out with
    // opaque(), in the same pass.
    std::optional<std::array<std::uint8_t, 4>> uniformColour() const;
    // Decodes the pixels of every texture given that needs them, several at a time.
    static void DecodeAll(std::span<Texture* const> textures);

    // The renderer's GPU copy: an opaque handle, its version, and how to free it (called when
    // the texture goes, also when only the renderer's other copies of it are left).
    struct GpuCopy {
        void* handle = nullptr;
        std::uint64_t version = 0;
        void* owner = nullptr;  // the renderer that made it
        std::function<void(void*)> release;
        // Where the copy can be read: fills the image with its pixels (false when it cannot).
        std::function<bool(void*, Image&)> readBack;
    };
    GpuCopy& gpu() const { return gpu_; }

private:
    void Recount() const;  // the pixels' share of DecodedPixels follows their size
    bool Adopt(std::optional<Image> image, const std::string& error, std::size_t reserved) const;
    void TakeSize() {
        width_ = image_.width > 0 ? image_.width : 0;
        height_ = image_.height > 0 ? image_.height : 0;
    }

    // The pixels are decoded on a const read: only their cache changes, never the picture.
    mutable Image image_;
    int width_ = 0, height_ = 0;
    std::filesystem::path file_;   // where the pixels can be read again; empty: they are the only copy
    mutable bool failed_ = false;  // the file stopped giving this picture
    mutable bool lent_ = false;    // made in code, its pixels held by the renderer's copy alone
    bool lentOpaque_ = false;
    mutable std::size_t counted_ = 0;
    std::uint64_t version_ = 1;
    void Scan() const;  // opaque_ and uniform_ for this version
    mutable std::uint64_t scannedVersion_ = 0;
    mutable bool opaque_ = false;
    mutable std::optional<std::array<std::uint8_t, 4>> uniform_;
    mutable GpuCopy gpu_;
};

class Sprite : public Asset {
public:
    static constexpr const char* kKind = "Sprite";
    const char* kind() const override { return kKind; }

    // rect in texture pixels from the top-left corner; pivot as a fraction of the rect from its
    // bottom-left corner; pixels per world unit.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float x, float y, float w, float h,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          std::string name = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    float x() const { return x_; }
    float y() const { return y_; }
    float w() const { return w_; }
    float h() const { return h_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    // Local bounds in world units relative to the pivot: min (left, bottom) and max (right, top).
    Vector2 boundsMin() const { return {-pivot_.x * w_ / ppu_, -pivot_.y * h_ / ppu_}; }
    Vector2 boundsMax() const { return {(1 - pivot_.x) * w_ / ppu_, (1 - pivot_.y) * h_ / ppu_}; }
    Vector2 size() const { return {w_ / ppu_, h_ / ppu_}; }

private:
    std::shared_ptr<Texture> texture_;
    float x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    Vector2 pivot_{0.5f, 0.5f};
    float ppu_ = 100;
};

class TextAsset : public Asset {
public:
    static constexpr const char* kKind = "TextAsset";
    const char* kind() const override { return kKind; }
    std::string text;
};

}  // namespace platform
