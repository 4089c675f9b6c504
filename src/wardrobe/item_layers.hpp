#pragma once
// What both wardrobe appliers (clothes, make-up) do with an item press, written once: the item's
// picture goes on its category's layer, or comes off when it is the item put on last; the six
// item buttons' highlight follows; the pictures of the open category are held (OpenCategory).
// Each applier keeps its own folders and rules around it (a dress clears top and skirt; hair hides
// the default hair).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/texture.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/graphic.hpp"
#include "wardrobe/open_category.hpp"

namespace wardrobe {

// The item buttons of the open category and their two faces.
struct ItemButtons {
    std::vector<platform::Ref<platform::ui::Image>>& buttons;  // index = item - 1
    const std::shared_ptr<platform::Sprite>& active;
    const std::shared_ptr<platform::Sprite>& normal;

    // Lights the button of item index + 1 and darkens every other.
    void Light(int index) const;
    // Darkens every button but the one of item keep + 1.
    void DarkenAllBut(int keep) const;
};

// Puts the picture at `path` on `layer` (already cleared by the caller), lighting its button, or,
// when `path` is the one put on last (`lastPath`), leaves the layer bare and darkens the button.
// `beforeChange(putOn)` runs first, for the applier's own rules. Throws when the picture is
// missing or a button is not there; the caller reports it in its own words.
void ToggleItem(const std::string& path, platform::SpriteRenderer& layer, const ItemButtons& buttons, int item,
                std::string& lastPath, OpenCategory& open, const std::function<void(bool putOn)>& beforeChange = {});

// Empties every layer; a layer that cannot be emptied is reported to `failed`, which says whether
// to go on with the others.
void ClearLayers(std::vector<platform::Ref<platform::SpriteRenderer>>& layers,
                 const std::shared_ptr<platform::Sprite>& empty, const std::function<bool()>& failed);

}  // namespace wardrobe
