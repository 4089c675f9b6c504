#include "localisation/lokalizacija_home.hpp"

#include "localisation/lokalizuj.hpp"

void LokalizacijaHome::Lokalizuj() {
    auto label = [this](std::size_t i) { return [this, i](const std::string& s) { Tekstovi.at(i)->text = s; }; };
    std::vector<lokalizacija::Entry> table = {
        {label(1), 13},
        {[this](const std::string& s) { quitText->text = s; }, 17},
        {[this](const std::string& s) { rateText->text = s; }, 28},
        {label(9), 22},
    };
    lokalizacija::AppendSceneLabels(table);
    if (lokalizacija::Lokalizuj(aset, table) == lokalizacija::kArabic) SrediArapski();
}

// Only the 3D labels are turned around (the table's, then the scene's other localised ones); the
// dialogs' interface texts are left as they are.
void LokalizacijaHome::SrediArapski() {
    lokalizacija::SrediArapski(Tekstovi);
    lokalizacija::SrediArapskiSceneLabels(Tekstovi);
}

void LokalizacijaHome::Describe(platform::TypeBuilder<LokalizacijaHome>& t) {
    t.field("Tekstovi", &LokalizacijaHome::Tekstovi);
    t.field("aset", &LokalizacijaHome::aset);
    t.field("quitText", &LokalizacijaHome::quitText);
    t.field("rateText", &LokalizacijaHome::rateText);
    t.op("Lokalizuj", &LokalizacijaHome::Lokalizuj);
    t.op("SrediArapski", &LokalizacijaHome::SrediArapski);
}
