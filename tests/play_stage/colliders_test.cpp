// A tap on the fairy reaches her talk collider on the dress-up screen; with that one switched
// off, as the photo screens do, the same finger reaches the root collider for the placement drag.
#include <gtest/gtest.h>

#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "play/button_manager.hpp"
#include "support/game_harness.hpp"

namespace {

// The pick the controllers make: the first collider within 30 units of the camera's ray.
std::string Pick(platform::Vector2 screen) {
    platform::RaycastHit hit;
    const auto ray = platform::Camera::main()->ScreenPointToRay({screen.x, screen.y, 4.71f});
    return platform::Physics::Raycast(ray, hit, 30) ? hit.gameObject()->name : "";
}

TEST(StageColliders, TalkOnTheDressUpScreenDragOverAPhoto) {
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        GameHarness h;
        GameState::redBrojLika = index;
        ASSERT_TRUE(h.Load("ScenaPlay"));
        const std::string n = std::to_string(index + 1);
        auto* root = h.Find("Scena" + n);
        root->SetActive(true);
        root->transform().SetLocalPosition(GameState::dressUpPos);
        root->transform().SetLocalScale(GameState::dressUpZoom);
        h.Frames(1);
        auto* talk = h.Find("Scena" + n + "/Character" + n)->GetComponent<platform::BoxCollider>();
        ASSERT_NE(talk, nullptr);
        // Belly, face and feet of the fairy, in world units around her root.
        for (platform::Vector3 local : {platform::Vector3{0, 0, 0}, {0, 4.5f, 0}, {0.3f, -6.5f, 0}}) {
            const auto world = root->transform().TransformPoint(local);
            const auto screen = platform::Camera::main()->WorldToScreenPoint(world);
            talk->SetEnabled(true);
            EXPECT_EQ(Pick({screen.x, screen.y}), "Character" + n);
            talk->SetEnabled(false);
            EXPECT_EQ(Pick({screen.x, screen.y}), "Scena" + n);
        }
    }
}

}  // namespace
