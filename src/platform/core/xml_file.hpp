#pragma once
// The one way the game reads XML, packaged or stored (scenes, preferences, language files,
// banner lists, animations): a regular file of bounded size, nested no deeper than a limit, with
// no document type declaration. Every reader goes through here, so a hostile or broken file is
// refused with a reason instead of exhausting memory or the stack of a recursive reader.
//
// Entities: pugixml itself expands only the five predefined ones and character references; it
// never fetches external entities. A DOCTYPE (where custom entities would be declared) is refused
// outright, so an unknown "&name;" stays literal text.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/core/files.hpp"

namespace platform {

struct XmlLimits {
    std::size_t maxBytes = std::size_t{4} << 20;
    int maxDepth = 64;  // element nesting; the root element is depth 1
    unsigned parseFlags = pugi::parse_default;
};

struct XmlResult {
    bool ok = false;
    std::string error;                               // the reason alone; callers name the file
    std::ptrdiff_t offset = -1;                      // byte offset of the fault in the text, when known
    Files::ReadStatus read = Files::ReadStatus::Ok;  // ReadXmlFile: how reading the file went
    explicit operator bool() const { return ok; }
};

// Parses text into doc within the limits. On failure doc is left empty.
XmlResult ParseXmlText(std::string_view text, pugi::xml_document& doc, const XmlLimits& limits = {});

// Reads the file (through Files::ReadAll, so only a regular file of at most limits.maxBytes)
// and parses it. text, when given, receives the file's bytes (line numbers, raw copies).
XmlResult ReadXmlFile(const std::filesystem::path& file, pugi::xml_document& doc, const XmlLimits& limits = {},
                      std::string* text = nullptr);

}  // namespace platform
