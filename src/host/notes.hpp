#pragma once
// The short notes the game shows the player after something they asked for ends (a picture
// saved, copied or made the wallpaper, or why not) and when the run cannot keep what it changes.
// Whoever learns the outcome posts it here, on the frame thread or not; the screens' note helper
// (common/screen_note) takes it on the next frame and shows it over whatever screen is running.
#include <optional>

namespace host {

enum class Note {
    Saved,           // the picture is among the user's pictures
    SaveFailed,      // it could not be saved
    Copied,          // the picture (or where it lies) is on the clipboard
    LinkCopied,      // the game's link is on the clipboard
    ShareFailed,     // nothing could be shared
    WallpaperSet,    // the desktop shows the picture
    WallpaperReady,  // the desktop cannot be told: the picture waits in the data folder
    WallpaperFailed,
    LoadFailed,     // the chosen picture could not be opened
    DropPicture,    // no file chooser here: a picture can be dropped on the window
    AlreadyOpen,    // another copy holds the data folder: nothing of this run is kept
    NotKept,        // the data folder cannot be locked or read: nothing of this run is kept
    PictureFailed,  // the final screen's picture could not be written
    NoRoom,         // every picture number is taken: nothing was written
};
inline constexpr int kNoteCount = static_cast<int>(Note::NoRoom) + 1;

// Queues a note; thread-safe.
void PostNote(Note note);
// The oldest queued note, if any.
std::optional<Note> TakeNote();
// Forgets every queued note (a new run of the engine).
void ClearNotes();

}  // namespace host
