#include "platform/assets/texture.hpp"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <vector>

#include "platform/assets/decode_pool.hpp"
#include "platform/core/log.hpp"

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
    t->TakeSize();
    t->name = std::move(name);
    t->Recount();
    return t;
}

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file, std::string name, std::string* error) {
    auto size = ReadImageSize(file, error);
    if (!size) return nullptr;
    auto t = std::make_shared<Texture>();
    t->width_ = size->width;
    t->height_ = size->height;
    t->file_ = file;
    t->name = std::move(name);
    return t;
}

Texture::~Texture() {
    DecodedPixels::Remove(counted_);
    if ((gpu_.handle || gpu_.owner) && gpu_.release) gpu_.release(gpu_.handle);
}

const Image& Texture::image() const {
    TakeBackPixels();
    if (image_.rgba.empty() && !file_.empty() && !failed_) {
        std::string error;
        auto img = LoadImageFile(file_, &error);
        Adopt(std::move(img), error, 0);
    }
    return image_;
}

Image& Texture::pixels() {
    image();
    file_.clear();          // written from now on: never dropped
    image_.opaque = false;  // and its alpha may change
    return image_;
}

void Texture::SetImage(Image image) {
    lent_ = false;  // these pixels replace the lent ones
    image_ = std::move(image);
    file_.clear();
    failed_ = false;
    Apply();
}

void Texture::Resize(int width, int height) {
    image_ = ResizeBilinear(image(), width, height);
    file_.clear();
    failed_ = false;
    Apply();
}

void Texture::Apply() {
    TakeBackPixels();  // applied without a write before it: the size comes from the pixels
    ++version_;
    TakeSize();
    Recount();
}

void Texture::DropPixels() {
    if (file_.empty() || image_.rgba.empty()) return;
    image_ = Image{};
    Recount();
}

void Texture::LendPixels() {
    if (!file_.empty() || image_.rgba.empty() || !gpu_.handle || !gpu_.readBack || gpu_.version != version_) return;
    lentOpaque_ = image_.opaque;
    image_ = Image{};
    lent_ = true;
    Recount();
}

void Texture::TakeBackPixels() const {
    if (!lent_) return;
    lent_ = false;
    if (!gpu_.handle || !gpu_.readBack || gpu_.version != version_) {
        Debug::LogError("Texture " + name + ": its pixels lent to the renderer's copy are gone");
        return;
    }
    Image back;
    if (!gpu_.readBack(gpu_.handle, back) || back.width != width_ || back.height != height_) {
        Debug::LogError("Texture " + name + ": its pixels could not be read back from the renderer's copy");
        return;
    }
    back.opaque = lentOpaque_;
    image_ = std::move(back);
    Recount();
}

void Texture::Scan() const {
    if (scannedVersion_ == version_) return;
    const Image& img = image();
    const auto& rgba = img.rgba;
    // A picture whose file has no alpha channel is opaque: only its colours are looked at (and
    // the look ends at the first that differs).
    const bool known = img.opaque && !rgba.empty();
    bool all = !rgba.empty() && !known, same = !rgba.empty();
    std::size_t i = 0;
#ifdef __SSE2__
    // Sixteen bytes (four texels) at a time, a line of 64 before the verdicts are looked at: a
    // screen-sized picture is read at the memory's pace, not a byte at a time.
    if (rgba.size() >= 16) {
        std::uint32_t first;
        std::memcpy(&first, rgba.data(), 4);
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u)),
                      ref = _mm_set1_epi32(static_cast<int>(first));
        for (; i + 64 <= rgba.size() && (all || same); i += 64) {
            // Opaque when every alpha byte of the AND of the stretch is 255; one colour when no
            // bit of any texel differs from the first's.
            __m128i both = _mm_set1_epi8(-1), differs = _mm_setzero_si128();
            for (std::size_t k = 0; k < 64; k += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba.data() + i + k));
                both = _mm_and_si128(both, v);
                differs = _mm_or_si128(differs, _mm_xor_si128(v, ref));
            }
            all = all && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(both, alpha), alpha)) == 0xffff;
            same = same && _mm_movemask_epi8(_mm_cmpeq_epi8(differs, _mm_setzero_si128())) == 0xffff;
        }
    }
#endif
    for (; i + 4 <= rgba.size() && (all || same); i += 4) {
        all = all && rgba[i + 3] == 255;
        same = same && std::memcmp(&rgba[i], rgba.data(), 4) == 0;
    }
    opaque_ = known || all;
    uniform_.reset();
    if (same) uniform_ = std::array<std::uint8_t, 4>{rgba[0], rgba[1], rgba[2], rgba[3]};
    scannedVersion_ = version_;
}

bool Texture::opaque() const {
    Scan();
    return opaque_;
}

std::optional<std::array<std::uint8_t, 4>> Texture::uniformColour() const {
    Scan();
    return uniform_;
}

// A decoded picture takes the place of the one the header promised, or the texture is marked
// as failed: a file replaced by another picture must not draw stretched into the old one's
// sprite rectangles.
bool Texture::Adopt(std::optional<Image> image, const std::string& error, std::size_t reserved) const {
    if (image && (image->width != width_ || image->height != height_)) {
        Debug::LogWarning(
            "Picture \"" + file_.string() + "\" changed since it was loaded: " + std::to_string(image->width) + "x" +
            std::to_string(image->height) + ", not " + std::to_string(width_) + "x" + std::to_string(height_));
        image.reset();
    } else if (!image) {
        Debug::LogWarning("Cannot read picture \"" + file_.string() + "\": " + error);
    }
    if (!image) {
        DecodedPixels::Remove(reserved);
        failed_ = true;
        return false;
    }
    // The worker's reservation becomes this texture's share, never counted twice.
    counted_ += reserved;
    image_ = std::move(*image);
    Recount();
    return true;
}

void Texture::DecodeAll(std::span<Texture* const> textures) {
    std::vector<DecodeJob> jobs;
    std::vector<const Texture*> owners;
    for (const Texture* t : textures) {
        if (!t || t->holdsPixels() || t->file_.empty() || t->failed_) continue;
        bool twice = false;
        for (const Texture* o : owners) twice = twice || o == t;
        if (twice) continue;
        const std::size_t bytes = static_cast<std::size_t>(t->width_) * static_cast<std::size_t>(t->height_) * 4;
        DecodeJob job;
        job.file = t->file_;
        // Set aside first, so decodes running together cannot take the budget past its end; a
        // picture that does not fit is decoded (and refused) on its own when it is drawn.
        if (!DecodedPixels::TryReserve(bytes)) continue;
        job.reservedBytes = bytes;
        jobs.push_back(std::move(job));
        owners.push_back(t);
    }
    if (jobs.empty()) return;
    DecodePool::DecodeAll(jobs);
    for (std::size_t i = 0; i < jobs.size(); ++i)
        owners[i]->Adopt(std::move(jobs[i].image), jobs[i].error, jobs[i].reservedBytes);
}

void Texture::Recount() const {
    const std::size_t now = image_.rgba.size();
    if (now > counted_)
        DecodedPixels::Add(now - counted_);
    else if (now < counted_)
        DecodedPixels::Remove(counted_ - now);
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
