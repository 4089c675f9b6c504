#include "platform/io/prefs.hpp"

#include <charconv>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/io/application.hpp"

namespace platform {
namespace {

constexpr const char* kFileName = "prefs.xml";
constexpr const char* kAsideSuffix = ".corrupt";
constexpr const char* kHeader = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";

struct Entry {
    enum class Kind { Int, String, Other } kind = Kind::Int;
    int number = 0;
    std::string text;
    pugi::xml_node raw;  // Other: the element as read, owned by State::others
};

struct State {
    bool opened = false;
    std::filesystem::path folder;
    std::map<std::string, Entry> entries;  // sorted, so the file does not churn between writes
    pugi::xml_document others;
};

State& state() {
    static State s;
    return s;
}

std::filesystem::path filePath(const std::filesystem::path& folder) {
    return folder / kFileName;
}

std::optional<int> parseInt(const char* text) {
    const std::string_view s(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// Fills entries from the file text; false (with a reason) when the file is not a valid map.
bool parse(const std::vector<std::uint8_t>& bytes, State& s, std::string& reason) {
    pugi::xml_document doc;
    // ws_pcdata_single keeps a string value made only of spaces; without eol a "\r" written
    // unescaped comes back as it was.
    const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
    const auto result = doc.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
    if (!result) {
        reason = result.description();
        return false;
    }
    const pugi::xml_node map = doc.document_element();
    if (std::string_view(map.name()) != "map") {
        reason = "no <map> element";
        return false;
    }
    for (pugi::xml_node node : map.children()) {
        if (node.type() != pugi::node_element) continue;
        const pugi::xml_attribute name = node.attribute("name");
        if (!name) {
            reason = "an entry has no name";
            return false;
        }
        Entry e;
        const std::string_view type = node.name();
        if (type == "int") {
            const auto value = parseInt(node.attribute("value").value());
            if (!value) {
                reason = std::string("bad int value for \"") + name.value() + "\"";
                return false;
            }
            e.kind = Entry::Kind::Int;
            e.number = *value;
        } else if (type == "string") {
            e.kind = Entry::Kind::String;
            e.text = node.child_value();
        } else {
            e.kind = Entry::Kind::Other;
            e.raw = s.others.append_copy(node);
        }
        s.entries[name.value()] = std::move(e);
    }
    return true;
}

void save() {
    State& s = state();
    pugi::xml_document doc;
    pugi::xml_node map = doc.append_child("map");
    for (const auto& [key, e] : s.entries) {
        switch (e.kind) {
            case Entry::Kind::Int: {
                pugi::xml_node n = map.append_child("int");
                n.append_attribute("name").set_value(key.c_str());
                n.append_attribute("value").set_value(e.number);
                break;
            }
            case Entry::Kind::String: {
                pugi::xml_node n = map.append_child("string");
                n.append_attribute("name").set_value(key.c_str());
                if (!e.text.empty()) n.append_child(pugi::node_pcdata).set_value(e.text.c_str());
                break;
            }
            case Entry::Kind::Other:
                map.append_copy(e.raw);
                break;
        }
    }
    std::ostringstream out;
    out << kHeader;
    doc.save(out, "    ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string error;
    if (!Files::WriteAtomic(filePath(s.folder), out.str(), &error)) Debug::LogError("Prefs: cannot save: " + error);
}

State& opened() {
    State& s = state();
    if (!s.opened) Prefs::Open(Application::persistentDataPath());
    return s;
}

const Entry* find(const std::string& key) {
    State& s = opened();
    const auto it = s.entries.find(key);
    return it == s.entries.end() ? nullptr : &it->second;
}

}  // namespace

void Prefs::Open(const std::filesystem::path& folder) {
    State& s = state();
    s.opened = true;
    s.folder = folder;
    s.entries.clear();
    s.others.reset();

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path path = filePath(folder);
    if (!std::filesystem::exists(path, ec)) return;

    std::string reason;
    const auto bytes = Files::ReadAll(path);
    if (!bytes) reason = "cannot read the file";
    if (bytes && parse(*bytes, s, reason)) return;

    // Set the bad file aside rather than overwrite it at the next change: someone may want it.
    s.entries.clear();
    s.others.reset();
    std::filesystem::path aside = path;
    aside += kAsideSuffix;
    std::filesystem::rename(path, aside, ec);
    if (ec)
        Debug::LogWarning("Prefs: " + path.string() + " is unreadable (" + reason + ") and could not be moved aside (" +
                          ec.message() + "); starting with no preferences");
    else
        Debug::LogWarning("Prefs: " + path.string() + " is unreadable (" + reason + "); moved aside to " +
                          aside.filename().string() + ", starting with no preferences");
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    const Entry* e = find(key);
    return e && e->kind == Entry::Kind::Int ? e->number : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Entry* e = find(key);
    return e && e->kind == Entry::Kind::String ? e->text : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    State& s = opened();
    const auto it = s.entries.find(key);
    if (it != s.entries.end() && it->second.kind == Entry::Kind::Int && it->second.number == value) return;
    Entry e;
    e.kind = Entry::Kind::Int;
    e.number = value;
    s.entries[key] = std::move(e);
    save();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    State& s = opened();
    const auto it = s.entries.find(key);
    if (it != s.entries.end() && it->second.kind == Entry::Kind::String && it->second.text == value) return;
    Entry e;
    e.kind = Entry::Kind::String;
    e.text = value;
    s.entries[key] = std::move(e);
    save();
}

bool Prefs::HasKey(const std::string& key) {
    return find(key) != nullptr;
}

void Prefs::DeleteKey(const std::string& key) {
    State& s = opened();
    if (s.entries.erase(key) > 0) save();
}

void Prefs::DeleteAll() {
    State& s = opened();
    s.entries.clear();
    s.others.reset();
    save();
}

std::filesystem::path Prefs::FilePath() {
    const State& s = state();
    return filePath(s.opened ? s.folder : Application::persistentDataPath());
}

}  // namespace platform
