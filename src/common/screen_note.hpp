#pragma once
// A short, friendly note over whatever screen is running: a picture and a few words of the
// player's language on a soft card near the bottom, gone after two seconds. Any screen shows one
// directly; what the host and the start-up learn arrives through host/notes and is shown on the
// next frame. The card takes no touches, so play goes on under it.
#include <string>

#include "host/notes.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

namespace screen {

inline constexpr double kNoteSeconds = 2.0;
inline constexpr const char* kNoteObject = "Poruka";

// Where a note's words sit in the language files and its picture in the resource tree.
struct NoteLook {
    host::Note note;
    int position;
    const char* picture;
};
const NoteLook& LookOf(host::Note note);

// Shows the note now (a note already showing gives way to it). Without a camera on the running
// screen it is kept for the next screen that has one.
void ShowNote(host::Note note);
// Puts a showing note away at once (before the screen is captured into a picture).
void HideNote();
// Shows what was posted through host::PostNote; the engine runs it once a frame.
void ShowPostedNotes();

}  // namespace screen

// The card's own clock: it puts its object away once its time is up.
class Poruka : public platform::Behaviour {
public:
    float preostalo = static_cast<float>(screen::kNoteSeconds);  // seconds left on screen
    std::string tekst;                                           // the words shown

    void Update() override;
    static void Describe(platform::TypeBuilder<Poruka>& t);
};
