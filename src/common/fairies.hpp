#pragma once
// The four fairies, one row each: everything that differs from one fairy to the next. The row's
// index is her number everywhere (GameState::redBrojLika, 0..3); scenes and scripts call her
// by number + 1 ("Scena1", "Character1Talk"). What a fifth fairy takes besides her row:
// docs/architecture.md, "Adding a fairy or a category".
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace fairies {

// Where the carousel's value shows her: from `low` to `high`, each end in or out as flagged.
// The ends are doubles; the carousel's float value is widened before it is compared.
struct Band {
    double low, high;
    bool lowIncluded = false, highIncluded = false;
    bool Holds(float value) const {
        const double v = value;
        return (lowIncluded ? v >= low : v > low) && (highIncluded ? v <= high : v < high);
    }
};

struct Fairy {
    const char* name;  // her art and voice folders ("Odeca/Zezav/Kosa", "Glasovi/Prica/Zezav")

    // ---- the dress-up scene ----
    // Her root, one of the scena1..4 fields ("Scena1"); its collider, named as the root, is what
    // a finger drags over a photo.
    const char* sceneRoot;
    // Her figure under the root; its collider is the tap that talks (the photo screens switch it
    // off while they show).
    const char* body;
    const char* wardrobeFolder;  // the appliers' item folder: "Odeca/" + this + category + item
    const char* iconFolder;      // the item icons: this + "/" + the category's icon folder
    const char* hairSheet;       // frame sheet of the hair swing
    const char* wingSheet;       // frame sheet of the wing beat
    const char* playLabel;       // analytics label of a tap on her in the dress-up scene

    // ---- the main menu ----
    const char* carouselButton;  // her carousel button: its audio source speaks the introduction
    float restPosition;          // the carousel's value that shows her
    Band band;                   // the values where she is introduced and her dot shows
    const char* introduction;    // the menu controller's routine that introduces her
    const char* chooseLabel;     // analytics label of choosing her
    const char* choosePlace;     // the interstitial's place when she is chosen
    bool chooseOpensDressUp;     // choosing her opens the dress-up mode (the others keep the last mode)

    // ---- the voices ----
    // The screens call the players' operations by these names (screen::CallByName).
    const char* introduceOperation;  // the menu's sound player: starts her introduction
    const char* stopOperation;       // and stops it
    const char* talkOperation;       // the voice player: says her next talk line
    // Where the players and the settings dialog keep her voice.
    const char* introductionClip;    // the introduction ("Glasovi/Uvod/...")
    const char* introductionField;   // the menu's sound player's field that holds it
    bool introductionLouder;         // her introduction plays above the source's own volume
    const char* talkClips;           // folder of her talk lines, numbered from 1
    const char* talkField;           // the voice player's field that holds her talk lines
    const char* settingsSources[2];  // the settings dialog's two sources of her voice
};

// The fourth fairy's wardrobe folder carries her name, so her hair 1 and shoes 1 would sit on
// the sheets' usual paths: her hair and wings have folders of their own. She is reported under
// the third fairy's labels.
inline constexpr std::array<Fairy, 4> kFairies{{
    {.name = "Zezav",
     .sceneRoot = "Scena1",
     .body = "Scena1/Character1",
     .wardrobeFolder = "Character1/",
     .iconFolder = "Ikone/Character0",
     .hairSheet = "Odeca/Zezav/Kosa/1",
     .wingSheet = "Odeca/Zezav/Cipele/1",
     .playLabel = "Scenaplay***Character1",
     .carouselButton = "Characters/Holder/ScrollRect/Holder/Button1",
     .restPosition = 0.0f,
     .band = {0.0, 0.15, true, false},
     .introduction = "IntroduceZezav",
     .chooseLabel = "ScenaBiranje***Character1",
     .choosePlace = "Lik 1!",
     .chooseOpensDressUp = true,
     .introduceOperation = "PlayIntroduceZezav",
     .stopOperation = "StopIntroduceCharacter1",
     .talkOperation = "ZezavPrica",
     .introductionClip = "Glasovi/Uvod/Zezav",
     .introductionField = "introduceZezav",
     .introductionLouder = true,
     .talkClips = "Glasovi/Prica/Zezav",
     .talkField = "zezavVoices",
     .settingsSources = {"prica11", "prica12"}},
    {.name = "Aria",
     .sceneRoot = "Scena2",
     .body = "Scena2/Character2",
     .wardrobeFolder = "Character2/",
     .iconFolder = "Ikone/Character1",
     .hairSheet = "Odeca/Aria/Kosa/1",
     .wingSheet = "Odeca/Aria/Cipele/1",
     .playLabel = "Scenaplay***Character2",
     .carouselButton = "Characters/Holder/ScrollRect/Holder/Button2",
     .restPosition = 0.33f,
     .band = {0.3, 0.35},
     .introduction = "IntroduceAria",
     .chooseLabel = "ScenaBiranje***Character2",
     .choosePlace = "Ulaz",
     .chooseOpensDressUp = false,
     .introduceOperation = "PlayIntroduceAria",
     .stopOperation = "StopIntroduceCharacter2",
     .talkOperation = "AriaPrica",
     .introductionClip = "Glasovi/Uvod/Aria",
     .introductionField = "introduceAria",
     .introductionLouder = true,
     .talkClips = "Glasovi/Prica/Aria",
     .talkField = "ariaVoices",
     .settingsSources = {"prica21", "prica22"}},
    {.name = "Philip",
     .sceneRoot = "Scena3",
     .body = "Scena3/Character3",
     .wardrobeFolder = "Character3/",
     .iconFolder = "Ikone/Character2",
     .hairSheet = "Odeca/Philip/Kosa/1",
     .wingSheet = "Odeca/Philip/Cipele/1",
     .playLabel = "Scenaplay***Character3",
     .carouselButton = "Characters/Holder/ScrollRect/Holder/Button3",
     .restPosition = 0.66f,
     .band = {0.6, 0.7},
     .introduction = "IntroducePhilip",
     .chooseLabel = "ScenaBiranje***Character3",
     .choosePlace = "Ulaz",
     .chooseOpensDressUp = false,
     .introduceOperation = "PlayIntroducePhilip",
     .stopOperation = "StopIntroduceCharacter3",
     .talkOperation = "PhilipPrica",
     .introductionClip = "Glasovi/Uvod/Philip",
     .introductionField = "introducePhilip",
     .introductionLouder = true,
     .talkClips = "Glasovi/Prica/Philip",
     .talkField = "philipVoices",
     .settingsSources = {"prica31", "prica32"}},
    {.name = "Character4",
     .sceneRoot = "Scena4",
     .body = "Scena4/Character4",
     .wardrobeFolder = "Character4/",
     .iconFolder = "Ikone/Character3",
     .hairSheet = "Odeca/Character4/Frizura/1",
     .wingSheet = "Odeca/Character4/Krila/1",
     .playLabel = "Scenaplay***Character3",
     .carouselButton = "Characters/Holder/ScrollRect/Holder/Button4",
     .restPosition = 1.0f,
     .band = {0.8, 1.0, false, true},
     .introduction = "IntroduceCharacter4",
     .chooseLabel = "ScenaBiranje***Character3",
     .choosePlace = "Ulaz",
     .chooseOpensDressUp = false,
     .introduceOperation = "PlayIntroduceCharacter4",
     .stopOperation = "StopIntroduceCharacter4",
     .talkOperation = "Character4Prica",
     .introductionClip = "Glasovi/Uvod/Character4",
     .introductionField = "introduceCharacter4",
     .introductionLouder = false,
     .talkClips = "Glasovi/Prica/Character4",
     .talkField = "character4Voices",
     .settingsSources = {"prica41", "prica42"}},
}};

inline constexpr int kCount = static_cast<int>(kFairies.size());

// Her row, or nullptr when the number names no fairy.
inline const Fairy* Find(int index) {
    return index >= 0 && index < kCount ? &kFairies[static_cast<std::size_t>(index)] : nullptr;
}
// Her row; a number that names no fairy is the caller's fault.
inline const Fairy& At(int index) { return kFairies.at(static_cast<std::size_t>(index)); }

// A screen's one-per-fairy fields (scena1..4, collider1..4: the names the scenes know), listed in
// the table's order, and the one of fairy `index`; a number that names no fairy is the caller's
// fault. A list that misses a fairy does not compile.
template <class Object, class Owner, class T, std::size_t N>
decltype(auto) FieldOf(Object& owner, T Owner::*const (&fields)[N], int index) {
    static_assert(N == kFairies.size(), "one field for every fairy");
    if (!Find(index)) throw std::out_of_range("no fairy " + std::to_string(index));
    return (owner.*fields[index]);
}

// Every fairy's value of one field, in the table's order (the appliers' `likPath`).
template <class Out>
Out Each(const char* Fairy::*field) {
    Out out;
    for (const Fairy& f : kFairies) out.emplace_back(f.*field);
    return out;
}

// The nearest fairy to a carousel value (the first of two at the same distance).
inline int NearestOnCarousel(float value) {
    int best = 0;
    for (int i = 1; i < kCount; ++i)
        if (std::fabs(value - At(i).restPosition) < std::fabs(value - At(best).restPosition)) best = i;
    return best;
}

}  // namespace fairies
