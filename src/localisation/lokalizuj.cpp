/*
 * Fills a scene's labels from one language file: the stored language's if it loads, otherwise
 * English. Lokalizuj reads the file as XML, numbers the root's children from 0 and passes each
 * requested text to the setter of its table entry; TextAt takes the same path with a single entry.
 * AppendSceneLabels has to extend the table before Lokalizuj runs, or the scene's own labels get
 * no text. For Arabic the table's labels are reversed first and the remaining scene labels after
 * them, with no 3D label reversed by both passes.
 */
#include "localisation/lokalizuj.hpp"

#include <algorithm>

#include <pugixml.hpp>

#include "localisation/lokalni_tekst.hpp"
#include "platform/core/world.hpp"

#include "platform/assets/resources.hpp"
#include "platform/core/log.hpp"
#include "platform/io/prefs.hpp"
#include "platform/core/xml_file.hpp"

namespace lokalizacija {

namespace {

// Decodes by lead byte, which gives the sequence length and the first bits. Malformed input never
// fails: it leaves U+FFFD in the output instead.
std::u16string ToUtf16(const std::string& s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c >> 4) == 0xE) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            cp = c & 0x07;
            len = 4;
        } else {
            // A stray continuation byte or a lead of 0xF8 and above cannot start a character, so
            // one byte is replaced and decoding goes on.
            out.push_back(u'\xFFFD');
            ++i;
            continue;
        }
        // The string ends inside a sequence. One replacement stands for the rest, and no byte past
        // the end is read.
        if (i + len > s.size()) {
            out.push_back(u'\xFFFD');
            break;
        }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits. C5 A1 starts as 5, then (5 << 6) | 0x21 gives
            // U+0161.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(u'\xFFFD');
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded in its
            // own right: C5 41 gives U+FFFD and then A.
            ++i;
            continue;
        }
        i += len;
        if (cp >= 0x10000) {
            // Code points past the 16-bit range become a surrogate pair. U+1F600 leaves 0xF600,
            // whose upper ten bits give D83D and lower ten DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

void PutUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string ToUtf8(const std::u16string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        // The length is tested before the next unit is read, so a high surrogate at the very end
        // falls through to the replacement below.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            PutUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            // A surrogate left alone by the reversal cannot be written as UTF-8.
            PutUtf8(out, 0xFFFD);
        } else {
            PutUtf8(out, u);
        }
    }
    return out;
}

// Concatenated text of a node and everything under it, markup dropped.
std::string TextOf(const pugi::xml_node& node) {
    // A comment handed in directly yields its text, since it can be an entry itself; comments
    // nested inside an element are skipped by the loop below.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata || node.type() == pugi::node_comment)
        return node.value();
    std::string out;
    for (auto n = node.first_child(); n; n = n.next_sibling())
        if (n.type() != pugi::node_comment && n.type() != pugi::node_pi) out += TextOf(n);
    return out;
}

}  // namespace

// Works on UTF-16 units because reversing the UTF-8 bytes would tear apart each letter longer than
// one byte.
std::string ReverseUtf16(const std::string& utf8) {
    std::u16string u = ToUtf16(utf8);
    return ToUtf8(std::u16string(u.rbegin(), u.rend()));
}

std::optional<std::string> Lokalizuj(std::shared_ptr<platform::TextAsset>& aset, const std::vector<Entry>& entries) {
    const std::string jezik = platform::Prefs::GetString(kLanguageKey, "");
    // The caller's pointer is replaced even when loading fails, so it may be null after the call.
    aset = platform::Resources::Load<platform::TextAsset>(kFolder + jezik);
    if (!aset) aset = platform::Resources::Load<platform::TextAsset>(kFallback);
    if (!aset) return std::nullopt;

    pugi::xml_document doc;
    // Comments count as entries, so they are kept; whitespace between elements is not. A
    // declaration or instruction in front of the root becomes the first node and yields nothing.
    // A language file is a flat list of a few dozen texts; the limits refuse anything far past
    // that before TextOf (which recurses) sees it.
    platform::XmlLimits limits;
    limits.maxBytes = kMaxFileBytes;
    limits.maxDepth = kMaxFileDepth;
    limits.parseFlags = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration | pugi::parse_pi;
    const std::string_view text(aset->text.c_str());  // up to a NUL, as the file was always read
    if (const auto r = platform::ParseXmlText(text, doc, limits); !r) {
        platform::Debug::LogWarning("Language file \"" + aset->name + "\" not used: " + r.error);
        return std::nullopt;
    }
    // The texts are the children of the document's first node, which must be the root itself.
    const pugi::xml_node root = doc.first_child();
    // Any kind of child takes a position: in <r><a>X</a><!--n--><b>Y</b></r> position 0 is X, 1 is
    // n and 2 is Y. Removing a comment from a language file shifts all later texts.
    std::vector<pugi::xml_node> children;
    for (auto n = root.first_child(); n; n = n.next_sibling()) children.push_back(n);
    // An entry whose position lies outside the list is passed over without calling its setter, so
    // that label keeps its text.
    for (const auto& e : entries)
        if (e.position >= 0 && static_cast<std::size_t>(e.position) < children.size())
            e.set(TextOf(children[static_cast<std::size_t>(e.position)]));
    return jezik;
}

std::optional<FileText> TextAt(int position) {
    std::shared_ptr<platform::TextAsset> aset;
    std::optional<std::string> text;
    const auto code = Lokalizuj(aset, {{[&text](const std::string& s) { text = s; }, position}});
    // The setter does not run for a position the file lacks, which leaves text unset; an entry
    // that is present but empty still counts as found.
    if (!code || !text) return std::nullopt;
    return FileText{*text, *code == kArabic};
}

void SrediArapski(const std::vector<platform::Ref<platform::TextMesh>>& labels) {
    for (const auto& label : labels)
        if (auto* t = label.get()) t->text = ReverseUtf16(t->text);
}

namespace {
std::vector<LokalniTekst*> SceneLabels() {
    std::vector<LokalniTekst*> out;
    for (const auto& root : platform::World::Get().roots())
        for (auto* l : root->GetComponentsInChildren<LokalniTekst>(true)) out.push_back(l);
    return out;
}
}  // namespace

// The setter holds a Ref and looks the label up when the text arrives, so one that is gone by then
// is skipped.
void AppendSceneLabels(std::vector<Entry>& entries) {
    for (auto* l : SceneLabels())
        entries.push_back({[ref = l->ref<LokalniTekst>()](const std::string& s) {
                               if (auto* label = ref.get()) label->Postavi(s);
                           },
                           l->pozicija});
}

void SrediArapskiSceneLabels(const std::vector<platform::Ref<platform::TextMesh>>& tableLabels) {
    // Reversing twice would restore the original order, so each mesh already turned is remembered,
    // including those reached through the table.
    std::vector<platform::TextMesh*> done;
    for (const auto& t : tableLabels)
        if (auto* m = t.get()) done.push_back(m);
    for (auto* l : SceneLabels()) {
        platform::TextMesh* m = l->mesh();
        if (!m || std::find(done.begin(), done.end(), m) != done.end()) continue;
        m->text = ReverseUtf16(m->text);
        done.push_back(m);
    }
}

}  // namespace lokalizacija
