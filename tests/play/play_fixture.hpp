#pragma once
// The dress-up scene loaded headless, past its start and the opening scroll, with its
// controller at hand.
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/graphic.hpp"
#include "play/button_manager.hpp"
#include "support/game_harness.hpp"

class PlayScene : public ::testing::Test {
protected:
    void SetUp() override {
        GameState::redBrojLika = 0;
        GameState::isMakeUp = 0;
        GameState::komadOdece = 0;
        GameState::buttonsDole = 0;
        GameState::settingsDole = 0;
        GameState::hasCameraPremission = false;
        GameState::HasReadWritePremission = false;
    }

    // Loads the scene and runs its start; with `settle`, also the opening scroll and the glide.
    void Open(bool settle = true) {
        ASSERT_TRUE(h.Load("ScenaPlay"));
        h.Frames(1);
        bm = h.Find("ButtonManager")->GetComponent<ButtonManager>();
        ASSERT_NE(bm, nullptr);
        if (settle) h.Seconds(1.6);
        h.host().ClearCalls();
        platform::Debug::ClearCapture();
    }

    // Runs a handler the way the pointer step does (which leaves the picked name in rez); a
    // failure ends it and is logged.
    void Press(const std::string& name) {
        bm->rez = name;
        platform::SendMessage(*h.Find("ButtonManager"), "ButtonClickEvent", platform::Value::String(name));
    }
    void Call(const std::string& op) { platform::SendMessage(*h.Find("ButtonManager"), op, {}); }

    bool Active(const std::string& path) { return h.Find(path)->activeSelf(); }
    std::size_t Sent(const std::string& label) { return h.host().Count("callFlurry", label); }
    std::string CategoryFace(int n) {
        auto* img = h.Find("Canvas/Panel/Scroll View/ContentPanel/Button" + std::to_string(n))
                        ->GetComponent<platform::ui::Image>();
        return img && img->sprite ? img->sprite->name : "none";
    }
    void SetCategoryFace(int n, const std::shared_ptr<platform::Sprite>& s) {
        h.Find("Canvas/Panel/Scroll View/ContentPanel/Button" + std::to_string(n))
            ->GetComponent<platform::ui::Image>()
            ->sprite = s;
    }

    GameHarness h;
    ButtonManager* bm = nullptr;
};
