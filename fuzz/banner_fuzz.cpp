// The banner list reader: the careful parse, the items and their picture names.
#include "catalogue/banner_xml.hpp"
#include "fuzz_support.hpp"

// Passes the input bytes through parsing, item selection and field reading, each stage working
// only on what the previous one accepted; rejected input returns 0 early, as an ordinary outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document doc;
    std::string error;
    if (!catalogue::ParseXmlSafely(fuzz::Text(data, size), doc, &error)) return 0;
    const auto items = catalogue::SelectItems(doc);
    if (!items) return 0;
    for (const auto& item : *items) {
        std::string text;
        for (const char* name : {"Slika", "Naziv", "Adresa"}) {
            // A field that cannot be read skips only that name; the item's remaining names are
            // still tried.
            if (!catalogue::ItemText(item, name, text)) continue;
            if (catalogue::IsPlainFileName(text)) (void)catalogue::PercentEncoded(text);
        }
    }
    return 0;
}
