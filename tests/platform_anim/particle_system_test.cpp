/*
 * Runs one ParticleSystem through its bursts and checks the quads it draws, its repeatability and
 * how it is cleared. The fixture puts 24 particles with a one-second lifetime on an object at (2,
 * 3, 0); the tests start a burst, move game time on with Seconds or Frames, and read the result
 * back through CollectDraw and particleCount. The random generator is state shared by the whole
 * process, so SetUp seeds it and empties its queue before the system is created.
 */
#include "platform/anim/particle_system.hpp"

#include <gtest/gtest.h>

#include "anim_fixture.hpp"
#include "platform/core/random.hpp"

using namespace platform;

namespace {

class ParticleTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        DrawLayers::Load({"Default", "dugmici", "text"});
        Random::Seed(7);
        Random::ClearQueue();
        obj = GameObject::Create("Efekat");
        obj->transform().SetPosition({2, 3, 0});
        ps = obj->AddComponent<ParticleSystem>();
        ps->count = 24;
        ps->lifetime = 1.0f;
        ps->sortingLayerName = "text";
    }
    void TearDown() override {
        Random::ClearQueue();
        AnimFixture::TearDown();
    }
    std::shared_ptr<GameObject> obj;
    ParticleSystem* ps = nullptr;
};

}  // namespace

TEST_F(ParticleTest, BurstFadesShrinksAndDiesWithinItsLifetime) {
    Random::Queue({4, 1});  // integer draws scripted for the game must survive a burst
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 24u);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(Random::queued(), 2u);

    DrawList first;
    ps->CollectDraw(first);
    ASSERT_EQ(first.quads().size(), 24u);
    for (const auto& q : first.quads()) {
        EXPECT_EQ(q.layer, DrawLayers::IndexOf("text"));
        EXPECT_NEAR(q.corners[2].x - q.corners[0].x, 0.4f, 1e-4);     // startSize, no sprite: square
        EXPECT_NEAR((q.corners[0].x + q.corners[2].x) / 2, 2, 1e-4);  // thrown from the object
    }

    Seconds(0.5);  // every particle lives at least 70 % of the lifetime
    DrawList mid;
    ps->CollectDraw(mid);
    ASSERT_EQ(mid.quads().size(), 24u);
    // Only x is compared, and a particle thrown nearly straight up or down hardly changes it, so
    // one that has moved is enough.
    bool moved = false;
    for (const auto& q : mid.quads()) {
        EXPECT_LT(q.color.a, 1.0f);
        EXPECT_LT(q.corners[2].x - q.corners[0].x, 0.4f);
        moved = moved || std::abs((q.corners[0].x + q.corners[2].x) / 2 - 2) > 0.1f;
    }
    EXPECT_TRUE(moved);

    // 0.5 + 0.55 = 1.05 s, just past the full lifetime of 1 s, so even the longest-lived particle
    // is gone.
    Seconds(0.55);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, SameSeedSameBurst) {
    auto burst = [&] {
        // Without a fresh seed the second burst would carry on the first one's random sequence.
        Random::Seed(11);
        ps->Play();
        Frames(3);
        DrawList list;
        ps->CollectDraw(list);
        return list.quads().front().corners[0];
    };
    EXPECT_EQ(burst(), burst());
}

TEST_F(ParticleTest, StopAndDeactivationClearAndPlayOnAwakeEmits) {
    ps->Play();
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    obj->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0u);

    ps->playOnAwake = true;
    obj->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 24u);
}
