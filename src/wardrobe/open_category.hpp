#pragma once
// The items a child has put on from the wardrobe category she has open, held by the applier so
// that choosing one of them again swaps a sprite instead of decoding its picture once more. Only
// one category's items are held at a time: a press in another category, or LetGo when the menu
// moves on, lets the previous ones go (the resource tree frees those that are not worn).
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/assets/texture.hpp"

class OpenCategory {
public:
    // A press of an item of (character, category): another category than the held one lets the
    // held items go first.
    void Enter(int character, int category);
    // Holds the sprites of an item just put on (every sprite of it, so its set stays whole).
    void Hold(std::vector<std::shared_ptr<platform::Sprite>> sprites);
    void LetGo();

    std::size_t heldItems() const { return items_.size(); }

private:
    int character_ = -1, category_ = -1;
    std::vector<std::vector<std::shared_ptr<platform::Sprite>>> items_;  // six at most
};
