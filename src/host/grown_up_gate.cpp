/*
 * Holds a link back until somebody answers an addition. GrownUpOpenURLHandler shows a gate as the
 * window's overlay; Draw lays the card out and remembers its size, HandleEvent uses that size to
 * turn taps and keys into PressAt calls, and PressAt opens the link or counts a wrong answer.
 * Update runs the timeout. Wrong answers and the lock live in a Memory shared between gates, so
 * closing the card does not clear them. Once Close has cleared showing_, Draw, HandleEvent,
 * PressAt and Update do nothing.
 */
#include "host/grown_up_gate.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "platform/core/log.hpp"
#include "platform/io/application.hpp"
#include "platform/render/text_renderer.hpp"

namespace host {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The pad's keys in reading order, three to a row.
constexpr int kPad[GrownUpGate::kKeys] = {1, 2, 3, 4, 5, 6, 7, 8, 9, GrownUpGate::kErase, 0, GrownUpGate::kCancel};

// An RGBA picture as a texture of the renderer, blended.
SDL_Texture* ToTexture(SDL_Renderer* r, const platform::Image& img) {
    // The surface borrows the picture's pixels, hence the const_cast, and creating the texture
    // copies them. So the surface can go at once, while the texture may outlive img. The pixels
    // must fill width times height times four bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.rgba.data()), img.width,
                                                        img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Color Rgb(unsigned hex, Uint8 a = 255) {
    return {static_cast<Uint8>(hex >> 16), static_cast<Uint8>(hex >> 8), static_cast<Uint8>(hex), a};
}

// Draws a filled box with rounded corners as a triangle fan around its centre. Each corner gives
// seven points, 15 degrees apart, 28 in all; y grows downwards, so -90 degrees is the top and the
// points run clockwise on screen. The radius is held to half the shorter side so that opposite
// corners cannot cross.
void FillRound(SDL_Renderer* r, const GrownUpGate::Rect& box, float radius, SDL_Color c) {
    radius = std::min({radius, box.w / 2, box.h / 2});
    std::vector<SDL_Vertex> v;
    v.push_back({{box.x + box.w / 2, box.y + box.h / 2}, c, {0, 0}});
    const struct {
        float cx, cy, from;
    } corners[4] = {{box.x + box.w - radius, box.y + radius, -90},
                    {box.x + box.w - radius, box.y + box.h - radius, 0},
                    {box.x + radius, box.y + box.h - radius, 90},
                    {box.x + radius, box.y + radius, 180}};
    for (const auto& k : corners)
        for (int i = 0; i <= 6; ++i) {
            const double a = (k.from + i * 15) * kPi / 180;
            v.push_back(
                {{k.cx + radius * static_cast<float>(std::cos(a)), k.cy + radius * static_cast<float>(std::sin(a))},
                 c,
                 {0, 0}});
        }
    std::vector<int> idx;
    const int n = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i % n + 1);
    }
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// A total drawn evenly from 110 to 999, made of a two-digit and a three-digit number: the
// question always has the same shape, and the answer's digits owe nothing to it.
std::pair<int, int> RandomSum() {
    static std::mt19937 gen{std::random_device{}()};
    const int total = std::uniform_int_distribution<int>(GrownUpGate::kLowestTotal, GrownUpGate::kHighestTotal)(gen);
    // The upper bound keeps the second number at 100 or more: a total of 150 allows 10 to 50,
    // leaving 140 to 100, and a total of 110 allows just 10 + 100.
    const int a = std::uniform_int_distribution<int>(10, std::min(99, total - 100))(gen);
    return {a, total - a};
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string MinutesAndSeconds(double seconds) {
    // Rounded up, so that 0:00 does not show while some time is left: 4.2 gives 0:05 and 59.2
    // gives 1:00.
    const int s = static_cast<int>(std::ceil(std::max(0.0, seconds)));
    const std::string ss = std::to_string(s % 60);
    return std::to_string(s / 60) + ":" + (ss.size() < 2 ? "0" + ss : ss);
}

}  // namespace

// Cuts the address down to the part that says where it leads, port included. The end is found
// before the '@' is looked for, so an '@' in the path is not taken for the one after a user name;
// the last '@' counts. Without "://" the search starts at the first character.
std::string SiteOf(const std::string& url) {
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const std::size_t end = url.find_first_of("/?#", start);
    std::string site = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const auto at = site.rfind('@'); at != std::string::npos) site = site.substr(at + 1);
    return site;
}

// One Memory for the whole run, handed to each gate that is made without its own. A new card
// therefore still knows the earlier wrong answers and a running lock.
std::shared_ptr<GrownUpGate::Memory> GrownUpGate::RunMemory() {
    static auto memory = std::make_shared<Memory>();
    return memory;
}

std::pair<int, int> GrownUpGate::DrawSum() { return RandomSum(); }

GrownUpGate::GrownUpGate(std::string url, Opener open, Sums sums, Card card, Clock clock,
                         std::shared_ptr<Memory> memory)
    : url_(std::move(url)),
      open_(std::move(open)),
      sums_(sums ? std::move(sums) : Sums(RandomSum)),
      card_(std::move(card)),
      clock_(clock ? std::move(clock) : Clock(SteadySeconds)),
      memory_(memory ? std::move(memory) : RunMemory()) {
    NewSum();
    shownLocked_ = locked();
    if (shownLocked_)
        platform::Debug::Log("OpenURL " + url_ + " not opened: links are locked for " +
                             MinutesAndSeconds(lockedSeconds()) + " after three wrong answers");
}

GrownUpGate::~GrownUpGate() { FreeTextures(); }

double GrownUpGate::Now() const { return clock_(); }

bool GrownUpGate::locked() const { return lockedSeconds() > 0; }

// The lock is just a time on clock_'s scale, so it ends by itself without anything having to clear
// it. A lockedUntil in the past gives zero.
double GrownUpGate::lockedSeconds() const { return std::max(0.0, memory_->lockedUntil - Now()); }

void GrownUpGate::NewSum() {
    const auto [a, b] = sums_();
    a_ = a;
    b_ = b;
    typed_.clear();
}

void GrownUpGate::Press(int key) { PressAt(key, Now()); }

void GrownUpGate::PressAt(int key, double keyTime) {
    if (!showing_) return;
    // Cancel is handled before the speed and lock checks, so neither can keep the card from being
    // closed.
    if (key == kCancel) {
        platform::Debug::Log("OpenURL " + url_ + " not opened: no grown-up answered");
        Close();
        return;
    }
    const double now = Now();
    // A gap that runs backwards (the event clock wrapped) counts as a slow one.
    const double gap = keyTime - lastKey_;
    const bool tooFast = gap >= 0 && gap < kFastestKeySeconds;
    // Noted for keys that are then ignored too, so a fast burst stays ignored until a long enough
    // pause comes. An ignored key does not put off the timeout either.
    lastKey_ = keyTime;
    if (locked()) return;  // the card shows why; its pad is gone
    if (tooFast) {
        ++ignored_;
        return;
    }
    idle_ = 0;
    if (key == kErase) {
        if (!typed_.empty()) typed_.pop_back();
        return;
    }
    if (key < 0 || key > 9) return;
    const std::string answer = std::to_string(a_ + b_);
    typed_.push_back(static_cast<char>('0' + key));
    // There is no confirm key: the digit that fills the answer's length decides. For 23 + 145, "1"
    // and "16" wait, "168" opens the link and "169" counts as wrong, so a slip must be erased
    // before the last digit.
    if (typed_.size() < answer.size()) return;
    if (typed_ == answer) {
        memory_->wrongInARow = 0;
        Close();
        platform::Debug::Log("OpenURL " + url_);
        if (!open_ || !open_(url_)) platform::Debug::LogWarning("OpenURL " + url_ + " could not be opened");
        return;
    }
    ++wrong_;
    if (++memory_->wrongInARow >= kWrongBeforeLock) {
        // The count starts afresh with the lock, so after it the next lock again takes the full
        // number of wrong answers.
        memory_->wrongInARow = 0;
        memory_->lockedUntil = now + kLockSeconds;
        platform::Debug::Log("OpenURL " + url_ +
                             " not opened: a wrong answer, the third in a row; links are locked "
                             "for a minute");
    } else {
        platform::Debug::Log("OpenURL " + url_ + " not opened: a wrong answer");
    }
    Close();
}

// Turns an open card to another link. A new question is drawn and the digits typed for the former
// link are dropped; the wrong answers counted in memory_ stay.
void GrownUpGate::Replace(std::string url) {
    url_ = std::move(url);
    idle_ = 0;
    NewSum();
}

void GrownUpGate::Close() {
    showing_ = false;
    pressedKey_ = -1;
    FreeTextures();
}

// Lays everything out in shares of the card's width. The card is 1.5 times as high as wide and
// takes at most 0.88 of the width and 0.9 of the height: 1600 by 900 gives min(1408, 540) = 540
// wide and 810 high, at 530, 45. The pad ends near 1.44 card widths, inside the card's 1.5, so
// there is little room to make a row above it taller.
GrownUpGate::Layout GrownUpGate::LayOut(int w, int h) {
    Layout l;
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const float cw = std::min(W * 0.88f, H * 0.6f), ch = cw * 1.5f;
    l.card = {(W - cw) / 2, (H - ch) / 2, cw, ch};
    const float pad = cw * 0.06f, gap = cw * 0.04f, inner = cw - 2 * pad;
    // A heading: the picture, then the words that it is for grown-ups.
    const float head = cw * 0.2f;
    l.picture = {l.card.x + pad, l.card.y + pad, head, head};
    l.title = {l.picture.x + head + gap, l.picture.y, inner - head - gap, head};
    // Room for two lines: where the link leads takes more words in some languages.
    l.leadsTo = {l.card.x + pad, l.picture.y + head + gap * 0.25f, inner, cw * 0.1f};
    l.site = {l.card.x + pad, l.leadsTo.y + l.leadsTo.h, inner, cw * 0.07f};
    l.question = {l.card.x + pad, l.site.y + l.site.h, inner, cw * 0.18f};
    const float kw = (inner - 2 * gap) / 3, kh = kw * 0.62f;
    const float top = l.question.y + l.question.h + gap;
    for (int i = 0; i < kKeys; ++i) {
        const int row = i / 3, col = i % 3;
        l.keys[kPad[i]] = {l.card.x + pad + col * (kw + gap), top + row * (kh + gap), kw, kh};
    }
    return l;
}

// Gives the key under a point, -1 for the card between its keys and -2 for the space beside the
// card. The size comes from the last Draw, so hits match what is on screen; before the first Draw
// the answer is -1. Under a lock just the cancel key is found.
int GrownUpGate::KeyAt(float x, float y) const {
    if (layoutW_ <= 0 || layoutH_ <= 0) return -1;
    const Layout l = LayOut(layoutW_, layoutH_);
    const bool padShown = !locked();
    for (int k = 0; k < kKeys; ++k)
        if ((padShown || k == kCancel) && l.keys[k].Contains(x, y)) return k;
    return l.card.Contains(x, y) ? -1 : -2;
}

void GrownUpGate::HandleEvent(const SDL_Event& e, float scaleX, float scaleY) {
    if (!showing_) return;
    // When the key came, by the event's own time: a frame that took long must not make keys
    // typed during it look like one burst.
    const double when = e.common.timestamp != 0 ? e.common.timestamp / 1000.0 : Now();
    auto key = [&](int k) { PressAt(k, when); };
    auto press = [&](float x, float y) { pressedKey_ = KeyAt(x, y); };
    // A key counts when press and release meet on it, so sliding off before letting go takes the
    // press back.
    auto release = [&](float x, float y) {
        const int at = KeyAt(x, y);
        const int pressed = pressedKey_;
        pressedKey_ = -1;
        if (pressed >= 0 && at == pressed)
            key(at);
        else if (pressed == -2 && at == -2)
            key(kCancel);  // a tap beside the card
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also sends touches as mouse events; those are skipped because the finger cases
            // handle them and a tap would count twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                press(static_cast<float>(e.button.x) * scaleX, static_cast<float>(e.button.y) * scaleY);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                release(static_cast<float>(e.button.x) * scaleX, static_cast<float>(e.button.y) * scaleY);
            break;
        case SDL_FINGERDOWN:
            // One finger at a time: others are ignored until the first lifts. SDL gives finger
            // positions as 0 to 1, hence the multiplication by the layout's size.
            if (pressedFinger_ < 0) {
                pressedFinger_ = static_cast<long long>(e.tfinger.fingerId);
                press(e.tfinger.x * static_cast<float>(layoutW_), e.tfinger.y * static_cast<float>(layoutH_));
            }
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(e.tfinger.fingerId) == pressedFinger_) {
                pressedFinger_ = -1;
                release(e.tfinger.x * static_cast<float>(layoutW_), e.tfinger.y * static_cast<float>(layoutH_));
            }
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            const SDL_Keycode k = e.key.keysym.sym;
            if (k >= SDLK_0 && k <= SDLK_9)
                key(k - SDLK_0);
            else if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
                key(k - SDLK_KP_1 + 1);
            else if (k == SDLK_KP_0)
                key(0);
            else if (k == SDLK_BACKSPACE || k == SDLK_DELETE)
                key(kErase);
            else if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
                key(kCancel);
            break;
        }
        default: break;
    }
}

void GrownUpGate::Update(double seconds) {
    if (!showing_) return;
    const bool wasLocked = shownLocked_;
    shownLocked_ = locked();
    if (wasLocked && !shownLocked_) {
        idle_ = 0;  // the lock is over: the card asks its question from now
        NewSum();
    }
    // This also runs under a lock, so a locked card closes after the same idle time.
    idle_ += seconds;
    if (idle_ >= kTimeoutSeconds) {
        platform::Debug::Log("OpenURL " + url_ + " not opened: no grown-up answered");
        Close();
    }
}

// The cache's key leaves out the colour, since Draw tints a texture just before copying it. The
// cache owns what is returned, and a later call may destroy the oldest entry, so use the texture
// at once. Null when no texture could be made; that is not stored, so the next call tries again.
SDL_Texture* GrownUpGate::TextTexture(SDL_Renderer* r, const std::string& text, int pixels, int wrap) {
    for (const auto& t : texts_)
        if (t.text == text && t.pixels == pixels && t.wrap == wrap) return t.texture;
    // Right-to-left lines (Arabic) are turned into the order of the screen.
    auto tex = platform::TextRenderer::Render(text, pixels, platform::TextAlign::Center, 1.0f, wrap, false, true);
    if (!tex || tex->width() <= 0) return nullptr;
    SDL_Texture* t = ToTexture(r, tex->image());
    if (!t) return nullptr;
    // A small cache: the card's words, the question and the keys; old questions go.
    if (texts_.size() > 40) {
        SDL_DestroyTexture(texts_.front().texture);
        texts_.erase(texts_.begin());
    }
    texts_.push_back({text, pixels, wrap, t});
    return t;
}

SDL_Texture* GrownUpGate::PictureTexture(SDL_Renderer* r) {
    if (!picture_ && !card_.picture.empty()) picture_ = ToTexture(r, card_.picture);
    return picture_;
}

void GrownUpGate::FreeTextures() {
    for (auto& t : texts_) SDL_DestroyTexture(t.texture);
    texts_.clear();
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = nullptr;
}

void GrownUpGate::Draw(SDL_Renderer* r, int w, int h) {
    if (!showing_ || !r || w <= 0 || h <= 0) return;
    if (renderer_ != r) {
        FreeTextures();  // made for another renderer
        renderer_ = r;
    }
    layoutW_ = w;
    layoutH_ = h;
    const Layout l = LayOut(w, h);
    const bool isLocked = locked();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 40, 16, 56, 170);
    SDL_RenderFillRect(r, nullptr);

    const float cw = l.card.w;
    const Rect rim{l.card.x - cw * 0.02f, l.card.y - cw * 0.02f, l.card.w + cw * 0.04f, l.card.h + cw * 0.04f};
    FillRound(r, rim, cw * 0.09f, isLocked ? Rgb(0xFF5A6E) : Rgb(0xB88CFF));
    FillRound(r, l.card, cw * 0.08f, Rgb(0xFFF4FA));

    smallestTextScale_ = 1;
    // Words (wrap: broken into lines as wide as the box) shrunk, never stretched, into the box.
    auto text = [&](const std::string& s, const Rect& box, int pixels, SDL_Color c, bool wrap = false) {
        SDL_Texture* t = TextTexture(r, s, pixels, wrap ? static_cast<int>(box.w) : 0);
        if (!t) return;
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        // The smallest factor wins: 400 by 50 in a box of 200 by 40 gives min(1, 0.5, 0.8) = 0.5,
        // drawn 200 by 25 and centred.
        const float scale =
            std::min({1.0f, box.w / static_cast<float>(std::max(tw, 1)), box.h / static_cast<float>(std::max(th, 1))});
        smallestTextScale_ = std::min(smallestTextScale_, static_cast<double>(scale));
        const SDL_FRect dst{box.x + (box.w - tw * scale) / 2, box.y + (box.h - th * scale) / 2, tw * scale, th * scale};
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_RenderCopyF(r, t, nullptr, &dst);
    };
    if (SDL_Texture* pic = PictureTexture(r)) {
        const float side = std::min(l.picture.w, l.picture.h);
        const float iw = static_cast<float>(card_.picture.width), ih = static_cast<float>(card_.picture.height);
        const float scale = side / std::max(iw, ih);
        const SDL_FRect dst{l.picture.x + (l.picture.w - iw * scale) / 2, l.picture.y + (l.picture.h - ih * scale) / 2,
                            iw * scale, ih * scale};
        SDL_RenderCopyF(r, pic, nullptr, &dst);
    }
    text(card_.forGrownUps, l.title, std::max(8, static_cast<int>(l.title.h * 0.45f)), Rgb(0x6B2A7F));

    if (isLocked) {
        // In place of the address and the pad: why nothing opens, and for how long.
        const Rect why{l.leadsTo.x, l.leadsTo.y, l.leadsTo.w, l.leadsTo.h + l.site.h + l.question.h * 0.5f};
        text(card_.locked, why, std::max(8, static_cast<int>(cw * 0.05f)), Rgb(0xC0304A), true);
        // Reaches down over the first row of the pad, which is not drawn now; the cancel key sits
        // in the last row.
        const Rect left{l.question.x, l.question.y + l.question.h * 0.5f, l.question.w, l.question.h * 1.5f};
        text(MinutesAndSeconds(lockedSeconds()), left, std::max(8, static_cast<int>(l.question.h * 0.7f)),
             Rgb(0x6B2A7F));
    } else {
        text(card_.leadsTo, l.leadsTo, std::max(8, static_cast<int>(cw * 0.044f)), Rgb(0x8A6A9A), true);
        text(SiteOf(url_), l.site, std::max(8, static_cast<int>(l.site.h * 0.8f)), Rgb(0x6B2A7F));
        // Underscores stand for the digits still to come, as in "23 + 145 = 1__".
        std::string answer = typed_;
        while (answer.size() < std::to_string(a_ + b_).size()) answer += "_";
        text(std::to_string(a_) + " + " + std::to_string(b_) + " = " + answer, l.question,
             std::max(8, static_cast<int>(l.question.h * 0.7f)), Rgb(0x6B2A7F));
    }

    for (int k = 0; k < kKeys; ++k) {
        if (isLocked && k != kCancel) continue;
        const Rect& key = l.keys[k];
        const bool held = pressedKey_ == k;
        const SDL_Color face = k == kCancel  ? Rgb(0xFF5A6E)
                               : k == kErase ? Rgb(0xD9C2FF)
                                             : Rgb(held ? 0xF2E6FF : 0xFFFFFF);
        FillRound(r, {key.x, key.y + key.h * 0.06f, key.w, key.h}, key.h * 0.3f, Rgb(0x000000, 40));
        FillRound(r, key, key.h * 0.3f,
                  held ? SDL_Color{static_cast<Uint8>(face.r * 0.9), static_cast<Uint8>(face.g * 0.9),
                                   static_cast<Uint8>(face.b * 0.9), 255}
                       : face);
        const std::string label = k == kCancel ? "\xE2\x9C\x95" : k == kErase ? "\xE2\x8C\xAB" : std::to_string(k);
        text(label, key, std::max(8, static_cast<int>(key.h * 0.62f)), k == kCancel ? Rgb(0xFFFFFF) : Rgb(0x6B2A7F));
    }
}

// The handler's true means that the link was taken over, not that it opened; that is settled later
// in PressAt. A gate already up is given the new link, while another kind of overlay, or none,
// makes the cast null and a new gate is shown. The card's contents are asked for anew with each
// gate.
std::function<bool(const std::string&)> GrownUpOpenURLHandler(std::function<GrownUpGate::Card()> card) {
    return [card = std::move(card)](const std::string& url) {
        if (auto gate = std::dynamic_pointer_cast<GrownUpGate>(platform::CurrentWindowOverlay())) {
            gate->Replace(url);
        } else {
            platform::ShowWindowOverlay(std::make_shared<GrownUpGate>(
                url, [](const std::string& u) { return platform::Application::LaunchURL(u); }, nullptr,
                card ? card() : GrownUpGate::Card{}));
        }
        platform::Debug::Log("OpenURL " + url + " waits for a grown-up's answer");
        return true;
    };
}

}  // namespace host
