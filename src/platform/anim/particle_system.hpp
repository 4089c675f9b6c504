#pragma once
// ParticleSystem: a burst of sprites thrown out from the object, falling under gravity and
// fading and shrinking over their life. Simulated in world space, so moving the object after
// Play leaves the sparkles where they were thrown.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/draw.hpp"

namespace platform {

template <class T>
class TypeBuilder;

class ParticleSystem : public Drawable {
public:
    std::shared_ptr<Sprite> sprite;  // none: plain coloured squares
    int count = 24;                  // particles per burst
    float lifetime = 1.0f;           // seconds; each particle lives 70..100 % of it
    float speed = 3.0f;              // world units per second at the start
    float gravity = -2.0f;           // added to the vertical speed per second
    float startSize = 0.4f;          // world units
    Color color{1, 1, 1, 1};
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool playOnAwake = false;
    float radius = 0.0f;  // particles start within this distance of the object

    // Emits one burst (replacing whatever is still flying).
    void Play();
    // Removes every particle at once.
    void Stop();
    bool isPlaying() const { return !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void CollectDraw(DrawList& list) override;

    static void Describe(TypeBuilder<ParticleSystem>& t);

private:
    struct Particle {
        Vector3 position, velocity;
        float age = 0, life = 1;
    };
    std::vector<Particle> particles_;
};

}  // namespace platform
