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
#include "catalogue/cache_writer.hpp"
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
    // Fetches the server's list; a sound one is written to the cache (on the cache writer's
    // thread) and then shown, and the pictures it names that the device lacks are fetched.
    platform::Routine PreuzmiWebListu();
    // The server's list as received, parsed and checked into xmlDocWeb and igreWeb. False, with
    // the reason logged, when the text is not a sound banner list.
    bool ProcitajWebListu(const std::string& text);
    // False at the first item that lacks an element or repeats a title; what came before stays.
    bool ParseGameInfoLocal(const std::vector<pugi::xml_node>& nodes);
    bool ParseGameInfoWeb(const std::vector<pugi::xml_node>& nodes);
    // Writes the server's document over the cached list and shows its list, here and now.
    void ZameniXML();
    // The server's document as the cache keeps it (indented).
    std::string TekstKesa() const;
    // After the cache write: the server's list is shown, or the error is logged and the shown
    // list stays.
    void PosleUpisa(bool written, const std::string& error);
    // Queues the missing pictures and starts the lanes that fetch them, parallelDownloads at a time.
    platform::Routine AzurirajSlike();
    // One lane: fetches and saves the queued pictures one after another until none is left.
    platform::Routine PreuzmiSlike();
    // Fetches one picture and has the cache writer decode it and write it as PNG.
    platform::Routine LoadVelmoraImg(std::string url, std::string putanjaSnimanje);

    static void Describe(platform::TypeBuilder<UcitajSaServera>& t);

private:
    platform::WebRequest::Limits Limits(int maxBytes) const;
    std::deque<std::string> picturesToFetch_;  // picture names, in list order
    std::unordered_set<std::string> queued_;   // the same names, to queue each once
    int lanes_ = 0;                            // PreuzmiSlike routines running
    std::unique_ptr<catalogue::CacheWriter> writer_;
    catalogue::CacheWriter& Writer();
    // A picture name that may be fetched and written: plain, and not the list's own file.
    bool UsablePicture(const std::string& slika) const;
};
