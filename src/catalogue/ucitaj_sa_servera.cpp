/*
 * Keeps the banner list and its pictures in a local folder up to date with the server. Start
 * settles the paths, loads the cached list and then requests the server's. A list that passes
 * every check replaces the cached one on disk and in memory, and its missing pictures are fetched,
 * each in a coroutine of its own. Setting bAzurirano ends the work for this run: later Starts stop
 * early, and the panel builds its banners only once it is set.
 */
#include "catalogue/ucitaj_sa_servera.hpp"

#include <sstream>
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
constexpr std::size_t kLoggedDocument = 4000;  // a trace, not a copy of the file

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
    // The override wins, then a path already set on the component, then the deployment's.
    if (!serverOverride.empty())
        serverPath = serverOverride;
    else if (serverPath.empty())
        serverPath = deployment::kServerPath;
    // File names are appended to it.
    if (!serverPath.empty() && serverPath.back() != '/') serverPath += '/';
    Debug::Log(serverPath);

    moreGamesDataPath = platform::Application::dataPath().string() + kFolder;
    Debug::Log(moreGamesDataPath);
    // The refreshed flag outlives this object, so a second Start in the same run only works out
    // the paths and loads nothing.
    if (bAzurirano) return;
    // The cached list is read at once, before the request starts, so it is there while the
    // server's is on its way and when that fails.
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

// Any failure on the way returns early, leaving igre and the cached file as they were and
// bAzurirano unset.
platform::Routine UcitajSaServera::PreuzmiWebListu() {
    auto request = platform::WebRequest::Get(serverPath + xmlName, Limits(maxListBytes));
    co_await request;
    if (!request->error().empty()) {
        Debug::LogWarning("ERROR: " + request->error());
        co_return;
    }
    const std::string text = request->text();
    igreWeb.clear();
    std::string why;
    // Parsed into the member, not a local document, because ZameniXML writes that same document
    // out after the checks.
    if (!catalogue::ParseXmlSafely(text, xmlDocWeb, &why)) {
        // The cached list stays; say why the server's was refused.
        Debug::LogWarning("Banner list from the server refused: " + why);
        co_return;
    }
    Debug::Log(text.size() > kLoggedDocument ? text.substr(0, kLoggedDocument) + "..." : text);
    auto items = catalogue::SelectItems(xmlDocWeb);
    if (!items || !ParseGameInfoWeb(*items)) {
        Debug::LogWarning(std::string("Banner list from the server refused: ") +
                          (items ? "an item lacks a field or repeats a title" : "not a banner list"));
        // The parse may have added items before it met the bad one; they are dropped with the
        // rest.
        igreWeb.clear();
        co_return;
    }
    Debug::Log("WEB " + std::to_string(igreWeb.size()));
    // Runs only after the whole list has been accepted, so the cache never receives a refused
    // document.
    ZameniXML();
    StartCoroutine(AzurirajSlike(), "AzurirajSlike");
}

void UcitajSaServera::ZameniXML() {
    // Written beside the old list and renamed over it: a crash leaves one list or the other,
    // never none and never half of one.
    std::ostringstream out;
    xmlDocWeb.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    std::string error;
    if (!Files::WriteAtomic(moreGamesDataPath + xmlName, out.str(), &error)) {
        Debug::LogError("ERROR");
        Debug::Log(error);
        return;
    }
    // Reached only when the file has been written, so a failed write leaves the list in memory
    // matching the one on disk.
    igre = igreWeb;
    Debug::Log("banner list replaced by the server's");
}

// The name becomes a path in the data folder, so it must be plain. The list's own file name is
// refused as well, since picture and list would then share one path.
bool UcitajSaServera::UsablePicture(const std::string& slika) const {
    return catalogue::IsPlainFileName(slika) && slika != xmlName;
}

// The loop does not wait for the downloads: it starts them and sets the flag, so a panel may be
// built before a picture has arrived and then shows the title.
platform::Routine UcitajSaServera::AzurirajSlike() {
    for (const IgraPodaci& game : igreWeb) {
        if (!UsablePicture(game.Slika)) {
            Debug::LogWarning("picture name refused: " + game.Slika);
            continue;
        }
        const std::string path = moreGamesDataPath + game.Slika;
        // A name already on disk is not fetched again, so a changed picture needs a new name to be
        // seen.
        if (Files::Exists(path)) continue;
        Debug::Log("downloading " + game.Slika);
        // Only the URL gets the encoded name; the path keeps the raw one, by which the panel later
        // reads the file.
        StartCoroutine(LoadVelmoraImg(serverPath + catalogue::PercentEncoded(game.Slika), path), "LoadVelmoraImg");
    }
    bAzurirano = true;
    co_await platform::NextFrame();
}

// Both strings are taken by value: the coroutine outlives the call that started it, and references
// to the caller's temporaries would dangle.
platform::Routine UcitajSaServera::LoadVelmoraImg(std::string url, std::string putanjaSnimanje) {
    auto request = platform::WebRequest::Get(url, Limits(maxPictureBytes));
    co_await request;
    if (!request->error().empty()) {
        Debug::LogWarning(url + " ERROR: " + request->error());
        co_return;
    }
    std::string why;
    // Decoding comes before saving, so a reply that is no picture, such as an error page, never
    // reaches the folder.
    auto image = platform::DecodeImage(request->bytes(), &why);
    if (!image) {
        Debug::LogWarning(url + " ERROR: " + why);
        co_return;
    }
    auto texture = platform::Texture::FromImage(std::move(*image));
    SaveTextureToFile(*texture, putanjaSnimanje);
}

void UcitajSaServera::SaveTextureToFile(const platform::Texture& texture, const std::string& putanjaSnimanje) {
    Debug::Log("snimanje: " + putanjaSnimanje);
    // The file holds PNG data whatever ending its name has. An empty result means the encoding
    // failed, and nothing is written then.
    const auto png = platform::EncodePng(texture.image());
    if (png.empty() || !Files::WriteAtomic(putanjaSnimanje, png))
        Debug::LogWarning("GRESKA snimanje: " + putanjaSnimanje);
}

void UcitajSaServera::Describe(platform::TypeBuilder<UcitajSaServera>& t) {
    t.field("serverPath", &UcitajSaServera::serverPath);
    t.field("xmlName", &UcitajSaServera::xmlName);
    t.field("connectTimeout", &UcitajSaServera::connectTimeout);
    t.field("timeout", &UcitajSaServera::timeout);
    t.field("maxListBytes", &UcitajSaServera::maxListBytes);
    t.field("maxPictureBytes", &UcitajSaServera::maxPictureBytes);
    t.op("PreuzmiLokalnuListu", &UcitajSaServera::PreuzmiLokalnuListu);
    t.op("PreuzmiWebListu", &UcitajSaServera::PreuzmiWebListu);
    t.op("ZameniXML", &UcitajSaServera::ZameniXML);
    t.op("AzurirajSlike", &UcitajSaServera::AzurirajSlike);
    t.op("LoadVelmoraImg", &UcitajSaServera::LoadVelmoraImg);
    t.staticField("bAzurirano", &UcitajSaServera::bAzurirano);
    t.staticField("moreGamesDataPath", &UcitajSaServera::moreGamesDataPath);
}
