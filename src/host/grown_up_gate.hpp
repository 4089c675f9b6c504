#pragma once
// Before the desktop game leaves for a web page or a store page (the about links, rating, more
// games, the banners), a grown-up answers a sum shown as digits: a two-digit and a three-digit
// number whose total is drawn evenly from 110 to 999, so no digit of the answer follows from
// the question's shape and a random key has one chance in ten of being right. Only the right
// answer opens the address; a wrong one closes the card, and three wrong answers in a row lock
// every link for a minute (the card says so when next asked for). Keys that come faster than a
// person types (mashing, a palm on the keyboard) are not counted.
//
// The card says in words and a picture that it is for grown-ups and where the link leads; the
// words come from the game's language files through Card. It is drawn over the game window,
// which goes on running beneath it; its cross, the back key, a tap beside the card or a minute
// without an answer closes it with nothing opened.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/image.hpp"
#include "platform/backend/window_overlay.hpp"

struct SDL_Texture;

namespace host {

// What the card says besides digits, in the player's language, and its picture.
struct GateCard {
    std::string forGrownUps = "For grown-ups";
    std::string leadsTo = "This link opens a web page:";
    std::string locked = "Too many wrong answers. Links open again in a minute.";
    platform::Image picture;  // RGBA; empty: none drawn
};

// Wrong answers in a row and the lock they lead to, shared by every card of the run: a
// card closed by a wrong answer is gone, the count is not.
struct GateMemory {
    int wrongInARow = 0;
    double lockedUntil = -1;  // clock seconds
};

class GrownUpGate : public platform::WindowOverlay {
public:
    using Opener = std::function<bool(const std::string& url)>;
    using Sums = std::function<std::pair<int, int>()>;  // the next question's two numbers
    using Clock = std::function<double()>;              // seconds, never going back

    using Card = GateCard;
    using Memory = GateMemory;

    static constexpr int kErase = 10, kCancel = 11, kKeys = 12;
    static constexpr double kTimeoutSeconds = 60;
    static constexpr int kWrongBeforeLock = 3;
    static constexpr double kLockSeconds = 60;
    // A digit this soon after the previous key is not counted: nobody types two digits of a sum
    // within a tenth of a second, a hand mashing the keys does.
    static constexpr double kFastestKeySeconds = 0.1;
    // A right answer by chance: the totals are even over this many values.
    static constexpr int kLowestTotal = 110, kHighestTotal = 999;

    GrownUpGate(std::string url, Opener open, Sums sums, Card card = {}, Clock clock = nullptr,
                std::shared_ptr<Memory> memory = nullptr);
    ~GrownUpGate() override;
    GrownUpGate(const GrownUpGate&) = delete;
    GrownUpGate& operator=(const GrownUpGate&) = delete;

    const std::string& url() const { return url_; }
    int a() const { return a_; }
    int b() const { return b_; }
    const std::string& typed() const { return typed_; }
    int wrongAnswers() const { return wrong_; }
    int ignoredKeys() const { return ignored_; }
    bool locked() const;           // links are locked: the card shows why and takes no digits
    double lockedSeconds() const;  // left of the lock; 0 when not locked
    const Card& card() const { return card_; }
    // How far the last drawing had to shrink its most shrunk words into their box (1: none).
    double smallestTextScale() const { return smallestTextScale_; }
    // A question as the card asks it: its two numbers.
    static std::pair<int, int> DrawSum();

    // A key of the pad: a digit 0..9, kErase or kCancel. The answer is judged once it has as
    // many digits as the total: right opens the address, wrong closes the card; either way the
    // card is gone.
    void Press(int key);
    // Another address asked for while the card shows: it takes the first one's place, with a
    // new sum.
    void Replace(std::string url);
    void Close();

    bool showing() const override { return showing_; }
    void HandleEvent(const SDL_Event& e, float scaleX, float scaleY) override;
    void Update(double seconds) override;
    void Draw(SDL_Renderer* renderer, int w, int h) override;

    // Where the card's parts and the keys lie, in drawable pixels (top-left origin), for a
    // window of w x h pixels; Draw and the events use the same layout.
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
        bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    };
    struct Layout {
        Rect card, picture, title, leadsTo, site, question;
        Rect keys[kKeys];
    };
    static Layout LayOut(int w, int h);

    // The run's shared memory of wrong answers (tests start it afresh).
    static std::shared_ptr<Memory> RunMemory();

private:
    void NewSum();
    void PressAt(int key, double keyTime);  // keyTime: when the key came, for the typing pace
    double Now() const;
    int KeyAt(float x, float y) const;
    SDL_Texture* TextTexture(SDL_Renderer* r, const std::string& text, int pixels, int wrap);
    SDL_Texture* PictureTexture(SDL_Renderer* r);
    void FreeTextures();

    std::string url_;
    Opener open_;
    Sums sums_;
    Card card_;
    Clock clock_;
    std::shared_ptr<Memory> memory_;
    int a_ = 0, b_ = 0;
    std::string typed_;
    int wrong_ = 0;
    int ignored_ = 0;
    bool showing_ = true;
    double idle_ = 0;           // seconds since the last counted key
    bool shownLocked_ = false;  // the lock showed at the last update
    double lastKey_ = -1e9;     // when the last key came (seconds), counted or not
    int pressedKey_ = -1;       // a key pressed and not yet released (-2: pressed beside the card)
    long long pressedFinger_ = -1;
    int layoutW_ = 0, layoutH_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    struct CachedText {
        std::string text;
        int pixels, wrap;
        SDL_Texture* texture;
    };
    std::vector<CachedText> texts_;
    SDL_Texture* picture_ = nullptr;
    double smallestTextScale_ = 1;
};

// The address's site ("example.org" of "https://example.org/store/x"), shown so the grown-up
// sees where the game would go.
std::string SiteOf(const std::string& url);

// The OpenURL hook of a game in a window: every address waits for a grown-up's answer (the
// shown card takes a new address instead of a second card), then opens. card gives the card's
// words and picture each time one is shown (the language may have changed); null: English.
std::function<bool(const std::string&)> GrownUpOpenURLHandler(std::function<GrownUpGate::Card()> card = nullptr);

}  // namespace host
