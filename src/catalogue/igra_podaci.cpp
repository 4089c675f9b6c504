/*
 * Holds the banner records and the list that keeps their titles unique. BannerList stores each
 * record in a vector, for order, and its title in a set, for quick lookup; the two must change
 * together.
 */
#include "catalogue/igra_podaci.hpp"

#include <algorithm>
#include <utility>

IgraPodaci::IgraPodaci(std::string naziv, std::string slika, std::string adresa)
    : Naziv(std::move(naziv)), Slika(std::move(slika)), Adresa(std::move(adresa)) {}

// The base is built afresh instead of copied, so the copy starts unattached.
IgraPodaci::IgraPodaci(const IgraPodaci& other)
    : platform::Component(), Naziv(other.Naziv), Slika(other.Slika), Adresa(other.Adresa) {}

IgraPodaci& IgraPodaci::operator=(const IgraPodaci& other) {
    Naziv = other.Naziv;
    Slika = other.Slika;
    Adresa = other.Adresa;
    return *this;
}

void IgraPodaci::Describe(platform::TypeBuilder<IgraPodaci>& t) {
    t.field("Naziv", &IgraPodaci::Naziv);
    t.field("Slika", &IgraPodaci::Slika);
    t.field("Adresa", &IgraPodaci::Adresa);
}

bool BannerList::Add(const IgraPodaci& record) {
    // The insertion itself is the duplicate test, so the first record of a title wins.
    if (!titles_.insert(record.Naziv).second) return false;
    items_.push_back(record);
    return true;
}

const IgraPodaci* BannerList::Find(std::string_view naziv) const {
    // The set answers a miss without a scan; a hit is then searched in order. The pointer returned
    // goes into the vector, so a later Add or clear can invalidate it.
    if (!titles_.count(std::string(naziv))) return nullptr;
    auto it = std::find_if(items_.begin(), items_.end(), [&](const IgraPodaci& r) { return r.Naziv == naziv; });
    return it == items_.end() ? nullptr : &*it;
}
