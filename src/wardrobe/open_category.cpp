/*
 * Shares ownership of the sprites of one character and category pair, and drops them when either
 * changes.
 */
#include "wardrobe/open_category.hpp"

#include <algorithm>
#include <utility>

void OpenCategory::Enter(int character, int category) {
    if (character == character_ && category == category_) return;
    LetGo();
    character_ = character;
    category_ = category;
}

void OpenCategory::Hold(std::vector<std::shared_ptr<platform::Sprite>> sprites) {
    // Refused because the duplicate test calls front() on the new set and on each stored one,
    // which needs a first sprite.
    if (sprites.empty()) return;
    // Put on, taken off and put on again: still one item.
    const bool held =
        std::any_of(items_.begin(), items_.end(), [&](const auto& item) { return item.front() == sprites.front(); });
    if (!held) items_.push_back(std::move(sprites));
}

void OpenCategory::LetGo() {
    items_.clear();
    character_ = category_ = -1;
}
