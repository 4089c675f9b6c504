#pragma once
// The banner record of the more-games list (title, picture file name, the address a touch
// opens) and the list itself, keyed by title in the order of the file. The panel's banner
// objects carry a record as a component, so scripts read "4:IgraPodaci.Adresa".
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class IgraPodaci : public platform::Component {
public:
    std::string Naziv;
    std::string Slika;
    std::string Adresa;

    IgraPodaci() = default;
    IgraPodaci(std::string naziv, std::string slika, std::string adresa);
    // Copies carry the three strings only, never the object the original belongs to.
    IgraPodaci(const IgraPodaci& other);
    IgraPodaci& operator=(const IgraPodaci& other);

    const std::string& getAdresa() const { return Adresa; }

    static void Describe(platform::TypeBuilder<IgraPodaci>& t);
};

// Titles are unique: adding one that is there already adds nothing and answers false. The titles
// are indexed, so a list of thousands is checked as it is read without comparing every pair.
class BannerList {
public:
    bool Add(const IgraPodaci& record);
    const IgraPodaci* Find(std::string_view naziv) const;
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() {
        items_.clear();
        titles_.clear();
    }
    std::vector<IgraPodaci>::const_iterator begin() const { return items_.begin(); }
    std::vector<IgraPodaci>::const_iterator end() const { return items_.end(); }

private:
    std::vector<IgraPodaci> items_;
    std::unordered_set<std::string> titles_;
};
