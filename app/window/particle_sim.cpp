/*
 * Moves one effect's particles forward by a time step. step() ages, moves and removes the living
 * first, then turns the emission rate into a whole number of births, with carry_ keeping the
 * fraction between calls. Directions and birth ages come from uniform(), so a run depends only on
 * the seed and the calls made.
 */
#include "app/window/particle_sim.h"

#include <algorithm>
#include <cmath>

namespace refugio::window {

float ParticleSim::uniform() {
    // xorshift32: cheap, and the same effect looks the same every run.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSim::step(float dt, bool emitting, const Emitter& e) {
    if (!(dt > 0)) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting || !(e.rate > 0) || !(e.lifetime > 0)) {
        carry_ = 0;
        return;
    }
    carry_ += e.rate * dt;
    // At rate 10 and dt 0.25 the sum is 2.5: two births now, 0.5 carried.
    auto count = static_cast<long>(std::floor(carry_));
    carry_ -= static_cast<float>(count);
    engine::Vec3 dir =
        glm::length(e.direction) > 0 ? glm::normalize(e.direction) : engine::Vec3(0, 0, -1);
    // Near the Y axis the cross product shrinks towards zero and cannot be normalized, so X serves
    // instead.
    engine::Vec3 side = std::abs(dir.y) < 0.99f ? glm::normalize(glm::cross(dir, {0, 1, 0}))
                                                : engine::Vec3(1, 0, 0);
    engine::Vec3 up = glm::cross(side, dir);
    float spread = std::tan(glm::radians(std::clamp(e.spreadDegrees, 0.0f, 89.0f)));
    for (long i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
        // The square root spreads directions evenly over the cone's disc instead of crowding its
        // centre.
        float a = uniform() * 6.2831853f, r = std::sqrt(uniform()) * spread;
        engine::Vec3 d = glm::normalize(dir + side * (std::cos(a) * r) + up * (std::sin(a) * r));
        Particle p;
        p.velocity = d * e.speed;
        p.lifetime = e.lifetime;
        // Spread the births over the step, so a slow frame does not emit in clumps.
        p.age = uniform() * std::min(dt, e.lifetime);
        p.position = e.origin + p.velocity * p.age;
        particles_.push_back(p);
    }
}

}  // namespace refugio::window
