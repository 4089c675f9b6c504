#pragma once
// A label that shows one text of the language file, by its position: for the labels a scene's
// texts table does not list (dialog titles, links, settings), so no label stays in English.
// The scene's localisation component applies it with the table's texts and, in Arabic, turns
// its 3D label around like the table's.
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

namespace platform {
class TextMesh;
}

class LokalniTekst : public platform::Behaviour {
public:
    int pozicija = -1;  // the entry among the root's children, from 0; below 0: none

    // Sets the text of the 3D label or interface text on this object.
    void Postavi(const std::string& tekst);
    // The 3D label on this object, if that is what it carries.
    platform::TextMesh* mesh() const;

    static void Describe(platform::TypeBuilder<LokalniTekst>& t);
};
