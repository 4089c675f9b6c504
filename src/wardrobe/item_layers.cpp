/*
 * An item press either dresses or bares a layer, decided by comparing its path with the last one
 * put on.
 */
#include "wardrobe/item_layers.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/assets/resources.hpp"

namespace wardrobe {

void ItemButtons::Light(int index) const {
    // at() throws on an index outside the row, before any button has changed.
    buttons.at(static_cast<std::size_t>(index))->sprite = active;
    DarkenAllBut(index);
}

void ItemButtons::DarkenAllBut(int keep) const {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (static_cast<int>(i) != keep) buttons[i]->sprite = normal;
}

void ToggleItem(const std::string& path, platform::SpriteRenderer& layer, const ItemButtons& buttons, int item,
                std::string& lastPath, OpenCategory& open, const std::function<void(bool putOn)>& beforeChange) {
    const bool putOn = path != lastPath;
    if (beforeChange) beforeChange(putOn);
    if (!putOn) {
        // The same item twice in a row takes it off.
        buttons.buttons.at(static_cast<std::size_t>(item))->sprite = buttons.normal;
        // Forgetting the path makes a third press of the same item put it on again.
        lastPath.clear();
        return;
    }
    auto sprites = platform::Resources::LoadAllSprites(path);
    // Thrown before the layer, the buttons or lastPath change here, though beforeChange has
    // already run.
    if (sprites.empty()) throw std::runtime_error("no sprite at " + path);
    // The first sprite must be taken before the list is moved into open.
    layer.sprite = sprites.front();
    open.Hold(std::move(sprites));
    buttons.Light(item);
    lastPath = path;
}

void ClearLayers(std::vector<platform::Ref<platform::SpriteRenderer>>& layers,
                 const std::shared_ptr<platform::Sprite>& empty, const std::function<bool()>& failed) {
    for (auto& layer : layers) {
        try {
            layer->sprite = empty;
        } catch (const std::exception&) {
            // A false answer from failed leaves the remaining layers as they are.
            if (!failed()) return;
        }
    }
}

}  // namespace wardrobe
