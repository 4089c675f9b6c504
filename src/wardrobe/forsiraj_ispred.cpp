/*
 * Sets the layer once, at start, and throws if obj has no supported renderer.
 */
#include "wardrobe/forsiraj_ispred.hpp"

#include "wardrobe/draw_layer.hpp"

void ForsirajIspred::Start() { PutRendererOnLayer(*obj, "text"); }

void ForsirajIspred::Describe(platform::TypeBuilder<ForsirajIspred>& t) { t.field("obj", &ForsirajIspred::obj); }
