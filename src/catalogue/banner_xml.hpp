#pragma once
// Reading the banner list file: the engine's careful XML reader with the list's own bounds (size
// and nesting; no document type declaration, so nothing the document declares is expanded), the
// list's items, and which picture names may be used as file names.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace catalogue {

inline constexpr std::size_t kMaxXmlBytes = 1u << 20;
inline constexpr int kMaxXmlDepth = 32;

// False, with a reason, for text that is too long, not well-formed, carries a document type
// declaration, nests elements deeper than kMaxXmlDepth or holds no element.
bool ParseXmlSafely(std::string_view text, pugi::xml_document& doc, std::string* error = nullptr);

// The item elements: every "Igra" directly inside the root element "velmora", in document order.
// A document with another root is not a banner list at all (a captive portal's page, say), and
// gives nullopt rather than an empty list that would replace the cached one.
std::optional<std::vector<pugi::xml_node>> SelectItems(const pugi::xml_document& doc);
// The text of the item's first child element of that name (all the text inside it), or false
// when the item has no such child.
bool ItemText(const pugi::xml_node& item, const char* name, std::string& out);

// A name that stays inside the folder it is joined to: not empty, no folder separator (either
// kind), not "." or "..", no NUL.
bool IsPlainFileName(std::string_view name);
// The name with every byte outside A-Z a-z 0-9 - . _ ~ written as %XX, to be appended to a URL.
std::string PercentEncoded(std::string_view name);

}  // namespace catalogue
