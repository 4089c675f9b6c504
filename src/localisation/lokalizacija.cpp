#include "localisation/lokalizacija.hpp"

#include "localisation/lokalizuj.hpp"

void Lokalizacija::Lokalizuj() {
    auto label = [this](std::size_t i) { return [this, i](const std::string& s) { Tekstovi.at(i)->text = s; }; };
    // Labels 1, 2 and 8 keep the scene's own texts.
    std::vector<lokalizacija::Entry> table = {
        {label(0), 3}, {label(3), 1}, {label(4), 27},  {label(5), 5},   {label(6), 6},
        {label(7), 7}, {label(9), 9}, {label(10), 10}, {label(11), 11},
    };
    lokalizacija::AppendSceneLabels(table);
    if (lokalizacija::Lokalizuj(aset, table) == lokalizacija::kArabic) SrediArapski();
}

// The table's labels, then the scene's other localised 3D labels, each turned around once.
void Lokalizacija::SrediArapski() {
    lokalizacija::SrediArapski(Tekstovi);
    lokalizacija::SrediArapskiSceneLabels(Tekstovi);
}

void Lokalizacija::Describe(platform::TypeBuilder<Lokalizacija>& t) {
    t.field("Tekstovi", &Lokalizacija::Tekstovi);
    t.field("aset", &Lokalizacija::aset);
    t.op("Lokalizuj", &Lokalizacija::Lokalizuj);
    t.op("SrediArapski", &Lokalizacija::SrediArapski);
}
