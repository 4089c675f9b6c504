#include "catalogue/ucitaj_sa_servera.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "catalogue/banner_xml.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/io/application.hpp"
#include "platform/core/files.hpp"
#include "common/deployment.hpp"

using platform::Debug;
namespace Files = platform::Files;

namespace {

constexpr const char* kFolder = "/MoreGamesData/";
constexpr std::size_t kLoggedDocument = 4000;   // a trace, not a copy of the file
constexpr std::size_t kCacheGuess = 256 << 10;  // room for a list of about 1,500 banners, indented

// Stops with false at the first item that lacks one of the three fields or repeats a title.
bool ParseInto(const std::vector<pugi::xml_node>& nodes, BannerList& list) {
    for (const pugi::xml_node& item : nodes) {
        std::string slika, naziv, adresa;
        if (!catalogue::ItemText(item, "Slika", slika) || !catalogue::ItemText(item, "Naziv", naziv) ||
            !catalogue::ItemText(item, "Adresa", adresa))
            return false;
        // The record takes title, picture, address, in that order; all three are strings, so a
        // swap would still compile.
        if (!list.Add(IgraPodaci(naziv, slika, adresa))) return false;
    }
    return true;
}

}  // namespace

void UcitajSaServera::Start() {
    platform::SceneManager::DontDestroyOnLoad(&gameObject());
    if (!serverOverride.empty())
        serverPath = serverOverride;
    else if (serverPath.empty())
        serverPath = deployment::kServerPath;
    // File names are appended to it.
    if (!serverPath.empty() && serverPath.back() != '/') serverPath += '/';
    Debug::Log(serverPath);

    moreGamesDataPath = platform::Application::dataPath().string() + kFolder;
    Debug::Log(moreGamesDataPath);
    if (bAzurirano) return;
    // A children's game asks nothing of the network that it was not told to: without a server
    // the panel shows the maker's own games.
    if (serverPath.empty()) {
        Debug::Log("No banner server is set: no banner list is asked for");
        return;
    }
    PreuzmiLokalnuListu();
    StartCoroutine(PreuzmiWebListu(), "PreuzmiWebListu");
}

void UcitajSaServera::PreuzmiLokalnuListu() {
    if (!Files::IsDirectory(moreGamesDataPath)) {
        Files::CreateDirectories(moreGamesDataPath);  // a failure shows as no pictures later
        return;
    }
    auto text = Files::ReadText(moreGamesDataPath + xmlName);
    if (!text) return;
    pugi::xml_document doc;
    std::string why;
    if (!catalogue::ParseXmlSafely(*text, doc, &why)) {
        Debug::LogWarning("Cached banner list not used: " + why);
        return;
    }
    auto items = catalogue::SelectItems(doc);
    if (!items || !ParseGameInfoLocal(*items)) {
        Debug::LogWarning(std::string("Cached banner list not used: ") +
                          (items ? "an item lacks a field or repeats a title" : "not a banner list"));
        return;
    }
    Debug::Log("LOC " + std::to_string(igre.size()));
}

bool UcitajSaServera::ParseGameInfoLocal(const std::vector<pugi::xml_node>& nodes) { return ParseInto(nodes, igre); }

bool UcitajSaServera::ParseGameInfoWeb(const std::vector<pugi::xml_node>& nodes) { return ParseInto(nodes, igreWeb); }

// A limit of zero or less becomes one byte; cast as it stands, a negative number would turn into a
// huge size.
platform::WebRequest::Limits UcitajSaServera::Limits(int maxBytes) const {
    platform::WebRequest::Limits l;
    l.connectSeconds = connectTimeout;
    l.totalSeconds = timeout;
    l.maxBytes = maxBytes > 0 ? static_cast<std::size_t>(maxBytes) : 1;
    return l;
}

platform::Routine UcitajSaServera::PreuzmiWebListu() {
    auto request = platform::WebRequest::Get(serverPath + xmlName, Limits(maxListBytes));
    co_await request;
    if (!request->error().empty()) {
        Debug::LogWarning("ERROR: " + request->error());
        co_return;
    }
    if (!ProcitajWebListu(request->text())) co_return;
    auto written = Writer().Text(TekstKesa(), moreGamesDataPath + xmlName);
    while (!written->done.load(std::memory_order_acquire)) co_await platform::NextFrame();
    PosleUpisa(written->written, written->error);
    StartCoroutine(AzurirajSlike(), "AzurirajSlike");
}

bool UcitajSaServera::ProcitajWebListu(const std::string& text) {
    igreWeb.clear();
    std::string why;
    if (!catalogue::ParseXmlSafely(text, xmlDocWeb, &why)) {
        // The cached list stays; say why the server's was refused.
        Debug::LogWarning("Banner list from the server refused: " + why);
        return false;
    }
    Debug::Log(text.size() > kLoggedDocument ? text.substr(0, kLoggedDocument) + "..." : text);
    auto items = catalogue::SelectItems(xmlDocWeb);
    if (!items || !ParseGameInfoWeb(*items)) {
        Debug::LogWarning(std::string("Banner list from the server refused: ") +
                          (items ? "an item lacks a field or repeats a title" : "not a banner list"));
        igreWeb.clear();
        return false;
    }
    Debug::Log("WEB " + std::to_string(igreWeb.size()));
    return true;
}

std::string UcitajSaServera::TekstKesa() const {
    struct ToString : pugi::xml_writer {
        std::string text;
        void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    } out;
    out.text.reserve(kCacheGuess);
    xmlDocWeb.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return std::move(out.text);
}

void UcitajSaServera::ZameniXML() {
    // Written beside the old list and renamed over it, here as on the writer's thread: a crash
    // leaves one list or the other, never none and never half of one.
    std::string error;
    const bool written = Files::WriteAtomic(moreGamesDataPath + xmlName, TekstKesa(), &error);
    PosleUpisa(written, error);
}

void UcitajSaServera::PosleUpisa(bool written, const std::string& error) {
    if (!written) {
        Debug::LogError("ERROR");
        Debug::Log(error);
        return;
    }
    igre = igreWeb;
    Debug::Log("banner list replaced by the server's");
}

catalogue::CacheWriter& UcitajSaServera::Writer() {
    if (!writer_) writer_ = std::make_unique<catalogue::CacheWriter>();
    return *writer_;
}

// The name becomes a path in the data folder, so it must be plain. The list's own file name is
// refused as well, since picture and list would then share one path.
bool UcitajSaServera::UsablePicture(const std::string& slika) const {
    return catalogue::IsPlainFileName(slika) && slika != xmlName;
}

platform::Routine UcitajSaServera::AzurirajSlike() {
    for (const IgraPodaci& game : igreWeb) {
        if (!UsablePicture(game.Slika)) {
            Debug::LogWarning("picture name refused: " + game.Slika);
            continue;
        }
        // A picture two banners share is fetched once.
        if (queued_.insert(game.Slika).second) picturesToFetch_.push_back(game.Slika);
    }
    // A few transfers at a time, each lane taking the next picture when its own is saved: a
    // thousand started at once stall the frame that starts them, and the frames where their
    // ends arrive together.
    while (lanes_ < std::max(1, parallelDownloads) && lanes_ < static_cast<int>(picturesToFetch_.size())) {
        ++lanes_;
        StartCoroutine(PreuzmiSlike(), "PreuzmiSlike");
    }
    bAzurirano = true;
    co_await platform::NextFrame();
}

platform::Routine UcitajSaServera::PreuzmiSlike() {
    while (!picturesToFetch_.empty()) {
        const std::string slika = std::move(picturesToFetch_.front());
        picturesToFetch_.pop_front();
        queued_.erase(slika);
        // Looked for as its turn comes, which spreads the look-ups of a long list over frames.
        const std::string path = moreGamesDataPath + slika;
        if (Files::Exists(path)) continue;
        Debug::Log("downloading " + slika);
        co_await StartCoroutine(LoadVelmoraImg(serverPath + catalogue::PercentEncoded(slika), path), "LoadVelmoraImg");
    }
    --lanes_;
}

platform::Routine UcitajSaServera::LoadVelmoraImg(std::string url, std::string putanjaSnimanje) {
    auto request = platform::WebRequest::Get(url, Limits(maxPictureBytes));
    co_await request;
    if (!request->error().empty()) {
        Debug::LogWarning(url + " ERROR: " + request->error());
        co_return;
    }
    Debug::Log("snimanje: " + putanjaSnimanje);
    auto written = Writer().Picture(request->bytes(), putanjaSnimanje);
    // Polled in a plain loop: GCC 12 releases the captures of a lambda made inside a co_await
    // expression twice.
    while (!written->done.load(std::memory_order_acquire)) co_await platform::NextFrame();
    if (!written->written) Debug::LogWarning("GRESKA snimanje: " + putanjaSnimanje + ": " + written->error);
}

void UcitajSaServera::Describe(platform::TypeBuilder<UcitajSaServera>& t) {
    t.field("serverPath", &UcitajSaServera::serverPath);
    t.field("xmlName", &UcitajSaServera::xmlName);
    t.field("connectTimeout", &UcitajSaServera::connectTimeout);
    t.field("timeout", &UcitajSaServera::timeout);
    t.field("maxListBytes", &UcitajSaServera::maxListBytes);
    t.field("maxPictureBytes", &UcitajSaServera::maxPictureBytes);
    t.field("parallelDownloads", &UcitajSaServera::parallelDownloads);
    t.op("PreuzmiLokalnuListu", &UcitajSaServera::PreuzmiLokalnuListu);
    t.op("PreuzmiWebListu", &UcitajSaServera::PreuzmiWebListu);
    t.op("ZameniXML", &UcitajSaServera::ZameniXML);
    t.op("AzurirajSlike", &UcitajSaServera::AzurirajSlike);
    t.op("PreuzmiSlike", &UcitajSaServera::PreuzmiSlike);
    t.op("LoadVelmoraImg", &UcitajSaServera::LoadVelmoraImg);
    t.staticField("bAzurirano", &UcitajSaServera::bAzurirano);
    t.staticField("moreGamesDataPath", &UcitajSaServera::moreGamesDataPath);
}
