#pragma once
// Deployment settings: chosen when the game is built (CMake cache variables, harmless defaults
// under example.org). Everything else reads them from here.
namespace deployment {
inline constexpr const char* kLinkRateUs = DRESSUP_LINK_RATE_US;
inline constexpr const char* kLinkMoreGames = DRESSUP_LINK_MORE_GAMES;
inline constexpr const char* kLinkSite = DRESSUP_LINK_SITE;
inline constexpr const char* kLinkPP = DRESSUP_LINK_PP;
inline constexpr const char* kLinkYT = DRESSUP_LINK_YT;
inline constexpr const char* kShareLink = DRESSUP_SHARE_LINK;
// Empty: no banner server, and no banner request at all.
inline constexpr const char* kServerPath = DRESSUP_BANNER_SERVER;
}  // namespace deployment
