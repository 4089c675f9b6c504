#pragma once
// Textures and sprites. A texture keeps its pixels on the CPU (the software renderer draws from
// them headless, the screen capture and the photo screens read and write them); the renderer
// uploads a copy to the GPU when it needs one and again after Apply().
#include <cstdint>
#include <functional>
#include <memory>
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
    Texture() = default;
    ~Texture() override;
    // One texture owns its share of DecodedPixels.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    Image& pixels() { return image_; }  // change, then Apply()
    void SetImage(Image image);
    void Resize(int width, int height);  // bilinear
    void Apply() {
        ++version_;
        Recount();
    }
    std::uint64_t version() const { return version_; }

    // The renderer's GPU copy: an opaque handle, its version, and how to free it.
    struct GpuCopy {
        void* handle = nullptr;
        std::uint64_t version = 0;
        void* owner = nullptr;  // the renderer that made it
        std::function<void(void*)> release;
    };
    GpuCopy& gpu() const { return gpu_; }

private:
    void Recount();  // the pixels' share of DecodedPixels follows their size

    Image image_;
    std::size_t counted_ = 0;
    std::uint64_t version_ = 1;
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
