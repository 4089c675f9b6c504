// The language file reader: any file gives texts or leaves every label as authored.
#include "fuzz_support.hpp"
#include "localisation/lokalizuj.hpp"
#include "platform/assets/resources.hpp"
#include "platform/io/prefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        platform::Prefs::Open(fuzz::Scratch() / "prefs");
        platform::Prefs::SetString(lokalizacija::kLanguageKey, "local_xx");
        platform::Resources::SetRoots({fuzz::Scratch() / "res"});
        return true;
    }();
    (void)ready;
    fuzz::WriteFile(fuzz::Scratch() / "res" / "Lokalizacija" / "local_xx.xml", data, size);
    platform::Resources::ClearCache();
    std::vector<std::string> texts(40);
    std::vector<lokalizacija::Entry> table;
    for (int i = 0; i < 40; ++i)
        table.push_back({[&texts, i](const std::string& s) { texts[static_cast<std::size_t>(i)] = s; }, i});
    std::shared_ptr<platform::TextAsset> aset;
    if (lokalizacija::Lokalizuj(aset, table) == lokalizacija::kArabic) {
        for (auto& t : texts) t = lokalizacija::ReverseUtf16(t);
    }
    // The right-to-left fix runs on every text that came from a file.
    for (auto& t : texts) (void)lokalizacija::ReverseUtf16(t);
    platform::Debug::ClearCapture();
    return 0;
}
