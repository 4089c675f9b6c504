/*
 * Turns banner list text into item nodes and their text, and vets and encodes names for use in
 * paths and URLs. ParseXmlSafely fills the document, SelectItems picks the items from it and
 * ItemText reads one field of an item. The nodes are handles into the document, so it must outlive
 * them.
 */
#include "catalogue/banner_xml.hpp"

#include <cstdio>

#include "platform/core/xml_file.hpp"
#include <utility>

namespace catalogue {

namespace {
constexpr const char* kRoot = "velmora";
constexpr const char* kItem = "Igra";
}  // namespace

bool ParseXmlSafely(std::string_view text, pugi::xml_document& doc, std::string* error) {
    platform::XmlLimits limits;
    limits.maxBytes = kMaxXmlBytes;
    limits.maxDepth = kMaxXmlDepth;
    const platform::XmlResult r = platform::ParseXmlText(text, doc, limits);
    if (!r) {
        if (error) *error = r.error;
        return false;
    }
    // Text can pass the parser and still hold no element; the document is then emptied so that a
    // refused one leaves nothing behind.
    if (!doc.document_element()) {
        if (error) *error = "no element";
        doc.reset();
        return false;
    }
    return true;
}

std::optional<std::vector<pugi::xml_node>> SelectItems(const pugi::xml_document& doc) {
    std::vector<pugi::xml_node> items;
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != kRoot) return std::nullopt;
    for (pugi::xml_node n : root.children(kItem)) items.push_back(n);
    return items;
}

bool ItemText(const pugi::xml_node& item, const char* name, std::string& out) {
    pugi::xml_node e = item.child(name);
    // A missing child leaves out as it was, while a child that is present but empty clears it and
    // answers true.
    if (!e) return false;
    out.clear();
    // Every text inside it in document order: down to the first child, else on to the next
    // sibling of the nearest node that has one, never above the element (no stack to allocate).
    for (pugi::xml_node n = e.first_child(); n;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != e && !n.next_sibling()) n = n.parent();
        // For an element holding A, then a nested element with B, then C, the walk climbs from B
        // to the nested element, steps on to C, then climbs to e and ends, giving ABC.
        n = n && n != e ? n.next_sibling() : pugi::xml_node();
    }
    return true;
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is spelled out because a view built from the bare literal would end at the NUL
    // and miss it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string PercentEncoded(std::string_view name) {
    std::string out;
    // Unsigned, so bytes from 0x80 up print as two hex digits instead of a sign-extended value; a
    // space gives %20 and the UTF-8 pair C3 A9 gives %C3%A9.
    for (unsigned char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace catalogue
