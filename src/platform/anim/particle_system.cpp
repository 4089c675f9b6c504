/*
 * Throws out a burst of short-lived particles and draws each as a shrinking, fading quad. Play
 * fills particles_ with random directions, speeds and lives around the object's world position.
 * Update ages and moves them and removes the expired ones, and CollectDraw turns the rest into
 * quads. The list is the only playback state: the system counts as playing while it is not empty.
 */
#include "platform/anim/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/random.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"

namespace platform {

void ParticleSystem::Play() {
    particles_.clear();
    // The old burst is already gone here, so a count or lifetime that is not positive leaves the
    // system empty. The negated test also catches a NaN lifetime.
    if (count <= 0 || !(lifetime > 0)) return;
    // A scene value far out of range would otherwise allocate without bound.
    const int n = std::min(count, 10000);
    particles_.reserve(static_cast<std::size_t>(n));
    const Vector3 origin = transform().position();
    // Only float draws: integer draws are scripted by tests and must not be consumed here.
    for (int i = 0; i < n; ++i) {
        float angle = Random::Range(0.0f, 2.0f * kPi);
        Vector3 dir{std::cos(angle), std::sin(angle), 0};
        Particle p;
        // The offset and the velocity share one direction, so particles always start out moving
        // away from the centre. A radius of 0 uses no random draw.
        p.position = origin + dir * (radius > 0 ? Random::Range(0.0f, radius) : 0.0f);
        // Half to full speed: 3 gives 1.5 to 3 units per second.
        p.velocity = dir * (speed * Random::Range(0.5f, 1.0f));
        p.life = lifetime * Random::Range(0.7f, 1.0f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Stop() { particles_.clear(); }

void ParticleSystem::OnEnable() {
    // Runs on every enable, not just the first; OnDisable has cleared the earlier burst by then.
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { particles_.clear(); }

void ParticleSystem::Update() {
    const float dt = Time::deltaTime;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // Fills the gap with the last particle instead of shifting the rest. i stays put so
            // that the moved particle is still updated this frame; the list order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position: with gravity -2, dt 0.5 and vertical speed 3, the
        // speed becomes 2 and the particle rises by 1.
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::CollectDraw(DrawList& list) {
    if (particles_.empty()) return;
    const int layer = DrawLayers::IndexOf(sortingLayerName);
    float aspect = 1;  // width / height of the sprite
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    std::shared_ptr<Texture> texture;
    // The size checks protect the divisions below. If one fails, the quads keep no texture and
    // stay square.
    if (sprite && sprite->texture() && sprite->h() > 0 && sprite->texture()->width() > 0 &&
        sprite->texture()->height() > 0) {
        texture = sprite->texture();
        aspect = sprite->w() / sprite->h();
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        u0 = sprite->x() / tw;
        v0 = sprite->y() / th;
        u1 = (sprite->x() + sprite->w()) / tw;
        v1 = (sprite->y() + sprite->h()) / th;
    }
    for (const Particle& p : particles_) {
        const float left = std::max(0.0f, 1.0f - p.age / p.life);
        // Half the height, as the corners lie on both sides of the centre. Size 0.4 at half life
        // gives 0.4 * 0.5 * 0.5 = 0.1, and a 64 by 32 sprite doubles that to a half width of 0.2.
        const float h = startSize * left * 0.5f;
        const float w = h * aspect;
        DrawQuad q;
        q.texture = texture;
        q.corners[0] = p.position + Vector3{-w, -h, 0};
        q.corners[1] = p.position + Vector3{w, -h, 0};
        q.corners[2] = p.position + Vector3{w, h, 0};
        q.corners[3] = p.position + Vector3{-w, h, 0};
        q.u0 = u0;
        q.v0 = v0;
        q.u1 = u1;
        q.v1 = v1;
        q.color = color;
        q.color.a *= left;
        q.layer = layer;
        q.order = sortingOrder;
        list.Add(std::move(q));
    }
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.field("sprite", &ParticleSystem::sprite);
    t.field("count", &ParticleSystem::count);
    t.field("lifetime", &ParticleSystem::lifetime);
    t.field("speed", &ParticleSystem::speed);
    t.field("gravity", &ParticleSystem::gravity);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("color", &ParticleSystem::color);
    t.field("sortingLayerName", &ParticleSystem::sortingLayerName);
    t.field("sortingOrder", &ParticleSystem::sortingOrder);
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("radius", &ParticleSystem::radius);
    t.property<bool>(
        "isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); }, nullptr);
    t.op("Play", &ParticleSystem::Play);
    t.op("Stop", &ParticleSystem::Stop);
}

}  // namespace platform
