#pragma once
// Before the desktop game leaves for a web page or a store page (the about links, rating, more
// games, the banners), a grown-up answers a sum shown as digits, two numbers whose total has two
// digits: nothing a young child does at once. Only the right answer opens the address. The
// question is drawn over the game window, which goes on running beneath it; its cross, the back
// key, a tap beside the card or a minute without an answer closes it with nothing opened. It
// holds no words (digits, signs and the address's site), so it needs no language.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/window_overlay.hpp"

struct SDL_Texture;

namespace host {

class GrownUpGate : public platform::WindowOverlay {
public:
    using Opener = std::function<bool(const std::string& url)>;
    using Sums = std::function<std::pair<int, int>()>;  // the next question's two numbers

    static constexpr int kErase = 10, kCancel = 11, kKeys = 12;
    static constexpr double kTimeoutSeconds = 60;

    GrownUpGate(std::string url, Opener open, Sums sums);
    ~GrownUpGate() override;
    GrownUpGate(const GrownUpGate&) = delete;
    GrownUpGate& operator=(const GrownUpGate&) = delete;

    const std::string& url() const { return url_; }
    int a() const { return a_; }
    int b() const { return b_; }
    const std::string& typed() const { return typed_; }
    int wrongAnswers() const { return wrong_; }

    // A key of the pad: a digit 0..9, kErase or kCancel. The answer is judged once it has as
    // many digits as the total: right opens the address and closes, wrong asks a new sum.
    void Press(int key);
    // Another address asked for while the question shows: it takes the first one's place, with
    // a new sum.
    void Replace(std::string url);
    void Close();

    bool showing() const override { return showing_; }
    void HandleEvent(const SDL_Event& e, float scaleX, float scaleY) override;
    void Update(double seconds) override;
    void Draw(SDL_Renderer* renderer, int w, int h) override;

    // Where the card and the keys lie, in drawable pixels (top-left origin), for a window of
    // w x h pixels; Draw and the events use the same layout.
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
        bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    };
    struct Layout {
        Rect card, question, site;
        Rect keys[kKeys];
    };
    static Layout LayOut(int w, int h);

private:
    void NewSum();
    int KeyAt(float x, float y) const;
    SDL_Texture* TextTexture(SDL_Renderer* r, const std::string& text, int pixels);
    void FreeTextures();

    std::string url_;
    Opener open_;
    Sums sums_;
    int a_ = 0, b_ = 0;
    std::string typed_;
    int wrong_ = 0;
    bool showing_ = true;
    double idle_ = 0;        // seconds since the last key
    double wrongFlash_ = 0;  // the card's rim shows red this long after a wrong answer
    int pressedKey_ = -1;    // a key pressed and not yet released (-2: pressed beside the card)
    long long pressedFinger_ = -1;
    int layoutW_ = 0, layoutH_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    struct CachedText {
        std::string text;
        int pixels;
        SDL_Texture* texture;
        int w, h;
    };
    std::vector<CachedText> texts_;
};

// The address's site ("example.org" of "https://example.org/store/x"), shown so the grown-up
// sees where the game would go.
std::string SiteOf(const std::string& url);

// The OpenURL hook of a game in a window: every address waits for a grown-up's answer (the
// shown question takes a new address instead of a second question), then opens.
std::function<bool(const std::string&)> GrownUpOpenURLHandler();

}  // namespace host
