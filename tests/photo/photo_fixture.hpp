#pragma once
// The dress-up scene loaded headless with Zezav on stage and synthetic cameras, with the photo
// menu's two screens one tap away, and helpers for fingers placed in world units.
#include <filesystem>
#include <string>

#include "common/game_state.hpp"
#include "photo/pomeraj_lika.hpp"
#include "photo/slikanje_skripta.hpp"
#include "photo/ucitaj_sliku.hpp"
#include "platform/assets/image.hpp"
#include "platform/camera/webcam.hpp"
#include "platform/core/files.hpp"
#include "platform/io/prefs.hpp"
#include "platform/render/camera.hpp"
#include "support/game_harness.hpp"

class PhotoScene : public ::testing::Test {
protected:
    void SetUp() override {
        GameState::redBrojLika = 0;
        GameState::isMakeUp = 0;
        saved_ = {GameState::dressUpPos, GameState::dressUpZoom, GameState::makeUpPos, GameState::makeUpZoom};
    }
    void TearDown() override {
        GameState::dressUpPos = saved_[0];
        GameState::dressUpZoom = saved_[1];
        GameState::makeUpPos = saved_[2];
        GameState::makeUpZoom = saved_[3];
        GameState::isMakeUp = 0;
    }

    // Loads the scene with `cameras` ("none", "synthetic:2", ...) and lets the opening settle.
    void Open(const std::string& cameras = "synthetic:2") {
        ASSERT_TRUE(platform::WebCam::Configure(cameras));
        ASSERT_TRUE(h.Load("ScenaPlay"));
        platform::Prefs::SetInt("sound", 1);
        h.Seconds(1.6);
        h.host().ClearCalls();
        platform::Debug::ClearCapture();
    }
    // The photo menu, then one of its screens.
    void OpenCamera() {
        ASSERT_TRUE(h.Tap("btnKamera"));
        h.Seconds(0.7);
        ASSERT_TRUE(h.Tap("btnTakePhoto"));
        h.Seconds(0.3);
        cam = h.Find("menuSlikanje/slikanje")->GetComponent<SlikanjeSkripta>();
        ASSERT_NE(cam, nullptr);
        h.host().ClearCalls();
    }
    void OpenGallery() {
        ASSERT_TRUE(h.Tap("btnKamera"));
        h.Seconds(0.7);
        ASSERT_TRUE(h.Tap("btnLoadPhoto"));
        h.Seconds(0.3);
        gallery = h.Find("menuSlikanje/ucitajSliku")->GetComponent<UcitajSliku>();
        ASSERT_NE(gallery, nullptr);
    }

    bool Active(const std::string& path) { return h.Find(path)->activeInHierarchy(); }
    std::size_t Sent(const std::string& label) { return h.host().Count("callFlurry", label); }
    platform::GameObject& Zezav() { return *h.Find("Scena1"); }
    platform::BoxCollider& TalkCollider() {
        return *h.Find("Scena1/Character1")->GetComponent<platform::BoxCollider>();
    }
    platform::Material& Backdrop() { return *h.Find("SlikaGame/SlikaPrava")->GetComponent<platform::Material>(); }

    // A picture file in the data folder; its path.
    std::string Picture(const std::string& name, int w, int h_, std::uint8_t red = 200) {
        platform::Image img;
        img.width = w;
        img.height = h_;
        img.rgba.assign(static_cast<std::size_t>(w) * h_ * 4, 255);
        for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = red;
        const auto path = h.dataDir() / name;
        platform::Files::WriteAtomic(path, platform::EncodePng(img));
        return path.string();
    }
    // The host's picked-picture callback, as the host sends it, and the frames its load takes.
    void Pick(const std::string& path) {
        h.host().Callback("Komunikacija", "PutanjaSlike", path);
        h.Frames(3);
    }

    // Fingers placed and moved in world units; each call is one frame.
    platform::Vector2 ScreenOf(platform::Vector3 world) {
        const platform::Vector3 p = platform::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Finger(int id, bool down, platform::Vector3 world, bool frame = true) {
        platform::Input::SetFinger(id, down, ScreenOf(world));
        if (frame) h.Frames(1);
    }

    GameHarness h;
    SlikanjeSkripta* cam = nullptr;
    UcitajSliku* gallery = nullptr;

private:
    std::array<platform::Vector3, 4> saved_{};
};
