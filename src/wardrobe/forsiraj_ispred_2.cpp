/*
 * Moves obj to the "dugmici" layer once, at start; without a supported renderer it throws.
 */
#include "wardrobe/forsiraj_ispred_2.hpp"

#include "wardrobe/draw_layer.hpp"

void ForsirajIspred_2::Start() { PutRendererOnLayer(*obj, "dugmici"); }

void ForsirajIspred_2::Describe(platform::TypeBuilder<ForsirajIspred_2>& t) { t.field("obj", &ForsirajIspred_2::obj); }
