#pragma once
// What one screen leaves for the next: the chosen fairy, the mode and the open wardrobe category,
// the stage placements, the photo permissions, the menus' fold-out flags, the scene that the
// loading screen opens next, and the outside links. Every screen may read and write it; it lives
// as long as the process and outlives every scene load. The screens register these fields under
// the names the scenes and scripts know (`ButtonManager::redBrojLika`, `GlavnaBiranje::linkSite`).
#include <string>

#include "common/deployment.hpp"
#include "platform/core/math.hpp"

struct GameState {
    // ---- the dress-up stage ----
    static inline int redBrojLika = 0;   // the chosen fairy, 0..3
    static inline int isMakeUp = 0;      // 1: the stage opens in make-up mode
    static inline int komadOdece = 0;    // the open wardrobe category, 0..13
    static inline int buttonsDole = 0;   // 1 while the side menu is out
    static inline int settingsDole = 0;  // the photo menu's settings fan-out
    static inline platform::Vector3 dressUpPos{1, 4.5f, 0};
    static inline platform::Vector3 dressUpZoom{1.2f, 1.2f, 1};
    static inline platform::Vector3 makeUpPos{1, 4.5f, 0};
    static inline platform::Vector3 makeUpZoom{1.2f, 1.2f, 1};
    static inline bool hasCameraPremission = false;
    static inline bool HasReadWritePremission = false;

    // ---- scene flow ----
    static inline std::string loadingScene;  // what the loading screen opens next

    // ---- outside links (deployment settings) ----
    static inline std::string linkRateUs = deployment::kLinkRateUs;
    static inline std::string linkMoreGames = deployment::kLinkMoreGames;
    static inline std::string linkSite = deployment::kLinkSite;
    static inline std::string linkPP = deployment::kLinkPP;
    static inline std::string linkYT = deployment::kLinkYT;
};
