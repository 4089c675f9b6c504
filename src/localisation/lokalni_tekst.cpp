/*
 * Writes a given text into whichever text components sit on the label's object, a 3D mesh, an
 * interface text or both, and does nothing when neither is there.
 */
#include "localisation/lokalni_tekst.hpp"

#include "platform/render/text_mesh.hpp"
#include "platform/ui/graphic.hpp"

void LokalniTekst::Postavi(const std::string& tekst) {
    if (auto* m = gameObject().GetComponent<platform::TextMesh>()) m->text = tekst;
    if (auto* t = gameObject().GetComponent<platform::Text>()) t->text = tekst;
}

platform::TextMesh* LokalniTekst::mesh() const { return gameObject().GetComponent<platform::TextMesh>(); }

void LokalniTekst::Describe(platform::TypeBuilder<LokalniTekst>& t) { t.field("pozicija", &LokalniTekst::pozicija); }
