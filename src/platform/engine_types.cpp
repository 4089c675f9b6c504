/*
 * Runs five services' registration functions in a fixed order, render first and audio last.
 */
#include "platform/engine_types.hpp"

namespace platform {

void RegisterEngineTypes() {
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterUiTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
}

}  // namespace platform
