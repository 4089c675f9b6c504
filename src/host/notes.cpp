#include "host/notes.hpp"

#include <deque>
#include <mutex>

namespace host {
namespace {
struct Queue {
    std::mutex mutex;
    std::deque<Note> notes;
};
Queue& queue() {
    static Queue q;
    return q;
}
}  // namespace

void PostNote(Note note) {
    std::lock_guard lock(queue().mutex);
    // A burst of one note (a button mashed) is said once.
    if (!queue().notes.empty() && queue().notes.back() == note) return;
    queue().notes.push_back(note);
}

std::optional<Note> TakeNote() {
    std::lock_guard lock(queue().mutex);
    if (queue().notes.empty()) return std::nullopt;
    const Note n = queue().notes.front();
    queue().notes.pop_front();
    return n;
}

void ClearNotes() {
    std::lock_guard lock(queue().mutex);
    queue().notes.clear();
}

}  // namespace host
