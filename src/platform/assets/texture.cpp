/*
 * Creates textures and sprites and keeps each texture's byte count in DecodedPixels in step with
 * its pixel buffer. Changes made through SetImage and Resize end in Apply, which raises the
 * version and recounts.
 */
#include "platform/assets/texture.hpp"

namespace platform {

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    Image img;
    img.width = width > 0 ? width : 0;
    img.height = height > 0 ? height : 0;
    // Widening before the product matters: 40000 x 40000 x 4 is 6.4 billion, beyond a 32-bit int.
    img.rgba.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);
    return FromImage(std::move(img), std::move(name));
}

std::shared_ptr<Texture> Texture::FromImage(Image image, std::string name) {
    auto t = std::make_shared<Texture>();
    t->image_ = std::move(image);
    t->name = std::move(name);
    t->Recount();
    return t;
}

Texture::~Texture() {
    // Gives back what was last counted, not the present size, which may differ if pixels() was
    // resized without Apply().
    DecodedPixels::Remove(counted_);
    if (gpu_.handle && gpu_.release) gpu_.release(gpu_.handle);
}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    Apply();
}

void Texture::Resize(int width, int height) {
    image_ = ResizeBilinear(image_, width, height);
    Apply();
}

void Texture::Recount() {
    const std::size_t now = image_.rgba.size();
    if (now == counted_) return;
    DecodedPixels::Add(now);
    DecodedPixels::Remove(counted_);
    counted_ = now;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float x, float y, float w, float h,
                                       Vector2 pivot, float pixelsPerUnit, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->x_ = x;
    s->y_ = y;
    s->w_ = w;
    s->h_ = h;
    s->pivot_ = pivot;
    s->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->name = std::move(name);
    return s;
}

}  // namespace platform
