#pragma once
// Make-up and hair of one character: swaps sprites on the seven make-up layers, hides the default
// hair while a hair item is worn, and keeps the item buttons' highlight in step.
#include <memory>
#include <string>
#include <vector>

#include "common/categories.hpp"
#include "common/fairies.hpp"
#include "platform/assets/texture.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/graphic.hpp"
#include "wardrobe/item_layers.hpp"
#include "wardrobe/open_category.hpp"

class MakeUpTeksture : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::SpriteRenderer>> deloviHolder;  // index = category
    std::vector<platform::Ref<platform::ui::Image>> makeUpElementi;     // index = item - 1
    std::shared_ptr<platform::Sprite> activeSprite;
    std::shared_ptr<platform::Sprite> normalSprite;
    std::shared_ptr<platform::Sprite> prazna;
    platform::Ref<platform::GameObject> dodaci;
    std::vector<std::string> folderPaths = categories::FoldersOf<std::vector<std::string>>(categories::Applier::MakeUp);
    std::vector<std::string> likPath = fairies::Each<std::vector<std::string>>(&fairies::Fairy::wardrobeFolder);
    std::string oldPath;

    void MakeUp(int redBrLika, int elem, int brOdece, bool shuffle);
    void ResetButtons(int noReset);
    void Pocetak();
    // The wardrobe menu moved on from the category of the last press: its items that are not
    // worn may be freed.
    void OtpustiKategoriju();

    static void Describe(platform::TypeBuilder<MakeUpTeksture>& t);

private:
    wardrobe::ItemButtons Buttons();

    OpenCategory open_;
};
