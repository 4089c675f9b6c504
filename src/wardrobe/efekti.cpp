/*
 * Start walks the list once; effects added later keep their own layer.
 */
#include "wardrobe/efekti.hpp"

void Efekti::Start() {
    for (auto& e : efekti) e->sortingLayerName = "text";
}

void Efekti::Describe(platform::TypeBuilder<Efekti>& t) { t.field("efekti", &Efekti::efekti); }
