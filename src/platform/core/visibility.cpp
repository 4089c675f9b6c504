/*
 * Holds one flag for the whole process, visible until told otherwise.
 */
#include "platform/core/visibility.hpp"

namespace platform::Visibility {
namespace {
bool g_hidden = false;
}

void SetHidden(bool hidden) { g_hidden = hidden; }
bool Hidden() { return g_hidden; }

}  // namespace platform::Visibility
