#pragma once
// The more-games banner list: read from the device's cache, refreshed once per run from the
// banner server together with the pictures the device lacks. It sits on an object of the
// start-up scene that survives scene changes, so the transfers go on while the player moves on;
// the list, its refresh mark and its folder are process-wide, read by the panel.
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

#include "catalogue/igra_podaci.hpp"
#include "catalogue/picture_saver.hpp"
#include "platform/assets/texture.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/io/web_request.hpp"

class UcitajSaServera : public platform::Behaviour {
public:
    // Process-wide.
    static inline BannerList igre;
    static inline bool bAzurirano = false;
    static inline std::string moreGamesDataPath;
    // The command line's banner server (--banner-server); replaces serverPath when set.
    static inline std::string serverOverride;

    // Set in the scene; empty takes the deployment's banner server folder.
    std::string serverPath;
    std::string xmlName = "banner.xml";
    BannerList igreWeb;
    pugi::xml_document xmlDocWeb;

    // What a transfer may take: seconds to connect and in all, bytes of the list and of a picture.
    float connectTimeout = 10;
    float timeout = 30;
    int maxListBytes = 1 << 20;
    int maxPictureBytes = 8 << 20;
    // Pictures downloaded at the same time; the rest wait their turn.
    int parallelDownloads = 4;

    void Start() override;

    void PreuzmiLokalnuListu();
    platform::Routine PreuzmiWebListu();
    // The server's list as received: parsed, checked, written to the cache and shown. False, with
    // the cached list left as it was, when the text is not a sound banner list.
    bool PrimeniWebListu(const std::string& text);
    // False at the first item that lacks an element or repeats a title; what came before stays.
    bool ParseGameInfoLocal(const std::vector<pugi::xml_node>& nodes);
    bool ParseGameInfoWeb(const std::vector<pugi::xml_node>& nodes);
    void ZameniXML();
    // Queues the missing pictures and starts the lanes that fetch them, parallelDownloads at a time.
    platform::Routine AzurirajSlike();
    // One lane: fetches and saves the queued pictures one after another until none is left.
    platform::Routine PreuzmiSlike();
    platform::Routine LoadVelmoraImg(std::string url, std::string putanjaSnimanje);
    void SaveTextureToFile(const platform::Texture& texture, const std::string& putanjaSnimanje);

    static void Describe(platform::TypeBuilder<UcitajSaServera>& t);

private:
    platform::WebRequest::Limits Limits(int maxBytes) const;
    std::deque<std::string> picturesToFetch_;  // picture names, in list order
    std::unordered_set<std::string> queued_;   // the same names, to queue each once
    int lanes_ = 0;                            // PreuzmiSlike routines running
    long long lastDecodeFrame_ = -1;
    std::unique_ptr<catalogue::PictureSaver> saver_;
    // A picture name that may be fetched and written: plain, and not the list's own file.
    bool UsablePicture(const std::string& slika) const;
};
