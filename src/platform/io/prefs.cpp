#include "platform/io/prefs.hpp"

#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/io/application.hpp"
#include "platform/core/xml_file.hpp"

namespace platform {
namespace {

constexpr const char* kFileName = "prefs.xml";
constexpr const char* kAsideSuffix = ".corrupt";
constexpr const char* kHeader = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";
constexpr const char* kIndent = "    ";

// A real preferences file holds a few dozen entries, each at most a set of strings deep (map,
// set, string). Anything far past that is not ours to keep whole in memory or to rewrite.
XmlLimits fileLimits() {
    XmlLimits limits;
    limits.maxBytes = std::size_t{1} << 20;
    limits.maxDepth = 16;
    // ws_pcdata_single keeps a string value made only of spaces; without eol a "\r" written
    // unescaped comes back as it was.
    limits.parseFlags = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
    return limits;
}

struct Entry {
    enum class Kind { Int, String, Other } kind = Kind::Int;
    int number = 0;
    std::string text;  // String: the value; Other: the element's text as it stood in the file
};

struct State {
    bool opened = false;
    std::filesystem::path folder;
    std::map<std::string, Entry> entries;  // sorted, so the file does not churn between writes
    // Set when the file on disk must not be written over for this run (it could not be read, or
    // another copy of the game holds the folder); changes then live in memory only.
    bool readOnly = false;
    bool heldElsewhere = false;  // read-only because another copy holds the folder
    std::unique_ptr<Files::FolderLock> lock;
};

State& state() {
    static State s;
    return s;
}

std::filesystem::path filePath(const std::filesystem::path& folder) { return folder / kFileName; }

std::optional<int> parseInt(const char* text) {
    const std::string_view s(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// The end of the element that starts at text[start] ('<'), one past its '>'. The text is known
// to be well formed and without a DOCTYPE, so tags, comments, CDATA and instructions are all
// there is to step over.
std::size_t elementEnd(std::string_view text, std::size_t start) {
    int depth = 0;
    std::size_t i = start;
    auto skipTo = [&](std::string_view close) {
        const std::size_t at = text.find(close, i);
        i = at == std::string_view::npos ? text.size() : at + close.size();
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            i = text.find('<', i);
            if (i == std::string_view::npos) break;
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            skipTo("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skipTo("]]>");
        } else if (rest.starts_with("<?")) {
            skipTo("?>");
        } else if (rest.starts_with("</")) {
            skipTo(">");
            if (--depth == 0) return i;
        } else {
            char quote = 0;
            std::size_t j = i + 1;
            for (; j < text.size(); ++j) {
                const char c = text[j];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (j >= text.size()) break;
            const bool empty = text[j - 1] == '/';
            i = j + 1;
            if (!empty)
                ++depth;
            else if (depth == 0)
                return i;
        }
    }
    return std::string_view::npos;
}

// An entry of a type this game does not use, exactly as it stands in the file, so rewriting the
// file never reformats (or grows) it.
std::string sourceOf(std::string_view text, const pugi::xml_node& node) {
    const std::ptrdiff_t name = node.offset_debug();
    if (name > 0 && static_cast<std::size_t>(name) <= text.size() && text[static_cast<std::size_t>(name) - 1] == '<' &&
        text.substr(static_cast<std::size_t>(name)).starts_with(node.name())) {
        const std::size_t start = static_cast<std::size_t>(name) - 1;
        const std::size_t end = elementEnd(text, start);
        if (end != std::string_view::npos) return std::string(text.substr(start, end - start));
    }
    // Not found in the text (should not happen): the element on one line, still not re-indented.
    std::ostringstream out;
    node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

// Fills entries from the parsed file; false (with a reason) when it is not a valid map.
bool parse(const pugi::xml_document& doc, std::string_view text, State& s, std::string& reason) {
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
            e.text = sourceOf(text, node);
        }
        s.entries[name.value()] = std::move(e);
    }
    return true;
}

void save() {
    State& s = state();
    if (s.readOnly) return;  // said once, when the file was opened
    std::ostringstream out;
    out << kHeader << "<map>\n";
    pugi::xml_document scratch;
    for (const auto& [key, e] : s.entries) {
        if (e.kind == Entry::Kind::Other) {
            out << kIndent << e.text << '\n';
            continue;
        }
        scratch.reset();
        pugi::xml_node n = scratch.append_child(e.kind == Entry::Kind::Int ? "int" : "string");
        n.append_attribute("name").set_value(key.c_str());
        if (e.kind == Entry::Kind::Int)
            n.append_attribute("value").set_value(e.number);
        else if (!e.text.empty())
            n.append_child(pugi::node_pcdata).set_value(e.text.c_str());
        n.print(out, kIndent, pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8, 1);
    }
    out << "</map>\n";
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

void setReadOnly(State& s, const std::string& why) {
    s.readOnly = true;
    Debug::LogWarning("Prefs: " + why + "; settings changed in this run are kept in memory only and " +
                      filePath(s.folder).string() + " is not written");
}

// Holds the folder's lock from the first open of a folder until another folder is opened.
void lockFolder(State& s) {
    if (s.lock && s.lock->folder() == s.folder) return;
    s.lock.reset();
    auto lock = std::make_unique<Files::FolderLock>(s.folder);
    switch (lock->status()) {
        case Files::FolderLock::Status::Held: s.lock = std::move(lock); break;
        case Files::FolderLock::Status::Busy:
            s.heldElsewhere = true;
            setReadOnly(s, "another copy of the game (" + lock->detail() + ") holds the data folder " +
                               s.folder.string() + " (lock file " + Files::FolderLock::kFileName + ")");
            break;
        case Files::FolderLock::Status::Failed:
#ifdef __EMSCRIPTEN__
            // One page owns the browser's storage; its file system may not lock at all.
            Debug::LogWarning("Prefs: cannot lock the data folder: " + lock->detail());
#else
            // A lock that cannot be taken guards nothing: another copy may be writing (a folder,
            // a link or a pipe put where the lock file belongs would let two copies in at once).
            setReadOnly(s, "cannot lock the data folder " + s.folder.string() + " (" + lock->detail() + ")");
#endif
            break;
    }
}

}  // namespace

void Prefs::Open(const std::filesystem::path& folder) {
    State& s = state();
    s.opened = true;
    s.folder = folder;
    s.entries.clear();
    s.readOnly = false;
    s.heldElsewhere = false;

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    lockFolder(s);
    const std::filesystem::path path = filePath(folder);

    pugi::xml_document doc;
    std::string text;
    const XmlResult read = ReadXmlFile(path, doc, fileLimits(), &text);
    std::string reason = read.error;
    switch (read.read) {
        case Files::ReadStatus::Missing: return;
        case Files::ReadStatus::Failed:
        case Files::ReadStatus::NotAFile:
            // The file may be fine (a permission, a disk error) or is something put there on
            // purpose: leave it exactly as it is, and do not replace it with defaults.
            setReadOnly(s, "cannot read " + path.string() + " (" + reason + "); starting with default settings");
            return;
        case Files::ReadStatus::TooLarge:
        case Files::ReadStatus::Ok: break;
    }
    if (read && parse(doc, text, s, reason)) return;

    // Set the bad file aside rather than overwrite it at the next change: someone may want it.
    s.entries.clear();
    std::string error;
    if (const auto aside = Files::MoveAside(path, kAsideSuffix, &error))
        Debug::LogWarning("Prefs: " + path.string() + " is unusable (" + reason + "); moved aside to " +
                          aside->filename().string() + ", starting with no preferences");
    else
        setReadOnly(s, path.string() + " is unusable (" + reason + ") and could not be moved aside (" + error +
                           "); starting with no preferences");
}

bool Prefs::ReadOnly() { return opened().readOnly; }
bool Prefs::HeldByAnotherCopy() { return opened().heldElsewhere; }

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

bool Prefs::HasKey(const std::string& key) { return find(key) != nullptr; }

void Prefs::DeleteKey(const std::string& key) {
    State& s = opened();
    if (s.entries.erase(key) > 0) save();
}

void Prefs::DeleteAll() {
    State& s = opened();
    s.entries.clear();
    save();
}

std::filesystem::path Prefs::FilePath() {
    const State& s = state();
    return filePath(s.opened ? s.folder : Application::persistentDataPath());
}

}  // namespace platform
