#pragma once
// A more-games panel built in code as the scenes author it: the dim overlay, the panel root with
// the container and its drag area, the knob on its track, the banner template (record, box, a
// "slika" picture and a "naziv" title), the loader, the back control and the fixed entries.
#include <memory>
#include <string>

#include "catalogue/mg_slider.hpp"
#include "catalogue/podesi_more_games_www.hpp"
#include "catalogue_fixture.hpp"
#include "host/dugmici_komunikacija.hpp"
#include "platform/assets/texture.hpp"
#include "platform/io/application.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"

using platform::GameObject;
using platform::Vector3;

class PanelTest : public CatalogueTest {
protected:
    PanelTest() {
        PodesiMoreGamesWWW::pomRangeY = 0;
        MGSlider::distance = 0;
        platform::Application::ClearOpenedURLs();
    }
    ~PanelTest() override {
        PodesiMoreGamesWWW::pomRangeY = 0;
        MGSlider::distance = 0;
    }

    static GameObject* Child(const std::string& name, GameObject* parent, Vector3 pos = {}) {
        auto o = GameObject::Create(name, parent);
        o->transform().SetLocalPosition(pos);
        return o.get();
    }
    static void Box(GameObject* o, Vector3 center, Vector3 size) {
        auto* b = o->AddComponent<platform::BoxCollider>();
        b->center = center;
        b->size = size;
    }

    // Builds everything inactive, then opens the panel as a screen would.
    void Build() {
        camera = Child("Main Camera", nullptr, {0, 0, -10})->AddComponent<platform::Camera>();
        camera->orthographicSize = 14;
        sender = Child("Sender", nullptr);
        sender->AddComponent<DugmiciKomunikacija>();

        dialog = Child("MoreGames", nullptr, {0, 0, -3});
        dialog->SetActive(false);
        Box(Child("Zatamni", dialog, {0, 0, 0.5f}), {}, {80, 80, 0.1f});
        GameObject* root = Child("Meni", dialog);
        GameObject* container = Child("MG_Container", root, {0, 0, -3});
        // Authored as for an empty list, so a drag is told from a tap before the panel fills.
        auto* area = container->AddComponent<platform::BoxCollider2D>();
        area->size = {10.5f, 18};
        area->offset = {-0.4f, -2};

        GameObject* knob = Child("1", root, {4.15f, 4.7f, -3});
        Box(knob, {0, -1.3f, 0}, {1, 1, 0.1f});
        slider = knob->AddComponent<MGSlider>();
        slider->MeniMoreGames = root->ref();
        slider->MinPosY = 0;
        slider->MaxPosY = 4.7f;

        templ = Child("Baner", dialog);
        templ->AddComponent<IgraPodaci>();
        Box(templ, {-0.88f, -0.44f, 0}, {4.4f, 2.2f, 0.1f});
        templateSprite = platform::Sprite::Create(platform::Texture::Create(440, 220, "UI/banners/template"), 0, 0, 440,
                                                  220, {0.7f, 0.7f}, 100, "UI/banners/template");
        Child("slika", templ)->AddComponent<platform::SpriteRenderer>()->sprite = templateSprite;
        auto* title = Child("naziv", templ)->AddComponent<platform::TextMesh>();
        title->fontSize = 60;
        title->characterSize = 0.052f;
        title->maxWidth = 2.2f;
        title->maxHeight = 0.8f;
        templ->SetActive(false);

        loader = Child("Loader", dialog);
        loader->SetActive(false);
        // In the left margin, clear of the banner column.
        Box(Child("DugmeBack", dialog, {-4.3f, 6, -4}), {}, {0.8f, 0.8f, 0.1f});
        for (int i = 1; i <= 3; ++i)
            Box(Child("test" + std::to_string(i), dialog, {-4.3f, -2.0f * i, -4}), {}, {0.8f, 0.8f, 0.1f});
        GameObject* infoObject = Child("Info", dialog);

        panel = dialog->AddComponent<PodesiMoreGamesWWW>();
        panel->bannerPrefab = templ->ref();
        panel->loader = loader->ref();
        panel->MeniMoreGames = root->ref();
        panel->ButtonCom = sender->ref();
        panel->info = infoObject->AddComponent<platform::TextMesh>()->ref<platform::TextMesh>();
    }
    // Opens the panel and lets it fill (0.1 s, then the loader goes after another second).
    void Open() {
        dialog->SetActive(true);
        h.Seconds(0.2);
    }

    GameObject* Banner(int number) const { return GameObject::FindByName(std::to_string(number)); }
    GameObject* Container() const { return GameObject::FindByName("MG_Container"); }
    platform::Vector2 Screen(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Centre of an object's box on screen.
    platform::Vector2 ScreenOf(GameObject* o) const {
        auto* box = o->GetComponent<platform::BoxCollider>();
        return Screen(o->transform().TransformPoint(box ? box->center : Vector3{}));
    }
    // Down at one point, straight up or down by `dy` world units over some frames, up there.
    void Drag(platform::Vector2 from, float dy, int steps = 10) {
        platform::Input::SetPointer(true, from);
        h.Frames(1);
        const float perUnit = static_cast<float>(platform::Screen::height) / (2 * camera->orthographicSize);
        for (int i = 1; i <= steps; ++i) {
            platform::Input::SetPointer(true, {from.x, from.y + dy * perUnit * static_cast<float>(i) / steps});
            h.Frames(1);
        }
        platform::Input::SetPointer(false, {from.x, from.y + dy * perUnit});
        h.Frames(1);
    }
    static const std::vector<std::string>& Opened() { return platform::Application::OpenedURLs(); }

    platform::Camera* camera = nullptr;
    GameObject* sender = nullptr;
    GameObject* dialog = nullptr;
    GameObject* templ = nullptr;
    GameObject* loader = nullptr;
    PodesiMoreGamesWWW* panel = nullptr;
    MGSlider* slider = nullptr;
    std::shared_ptr<platform::Sprite> templateSprite;
};
