// The preferences reader: any prefs.xml is read, kept or moved aside, and written back whole.
#include "fuzz_support.hpp"
#include "platform/io/prefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto folder = fuzz::Scratch() / "prefs";
    std::filesystem::remove_all(folder);
    fuzz::WriteFile(folder / "prefs.xml", data, size);
    platform::Prefs::Open(folder);
    (void)platform::Prefs::GetInt("brUlaza", 0);
    (void)platform::Prefs::GetString("jezik", "");
    // A write re-serialises everything that was kept, entries of other kinds included.
    platform::Prefs::SetInt("fuzz", static_cast<int>(size));
    platform::Debug::ClearCapture();
    return 0;
}
