#pragma once
// The play scene's controller. Its cross-scene state is declared here for the main menu and the
// other play-scene components; the controller's behaviour comes with the dress-up screen.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class ButtonManager : public platform::Behaviour {
public:
    static inline int redBrojLika = 0;
    static inline int isMakeUp = 0;
    static inline int komadOdece = 0;
    static inline int buttonsDole = 0;
    static inline int settingsDole = 0;
    static inline platform::Vector3 dressUpPos{1, 4.5f, 0};
    static inline platform::Vector3 dressUpZoom{1.2f, 1.2f, 1};
    static inline platform::Vector3 makeUpPos{1, 4.5f, 0};
    static inline platform::Vector3 makeUpZoom{1.2f, 1.2f, 1};
    static inline bool hasCameraPremission = false;
    static inline bool HasReadWritePremission = false;

    static int GetKomadOdece() { return komadOdece; }

    static void Describe(platform::TypeBuilder<ButtonManager>& t);
};
