#pragma once
// The moving part of a particle effect. The engine's ParticleSystem says what the effect is
// and whether it emits; this keeps its particles, in world space so that they stay where
// they were emitted when the emitter moves.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace refugio::window {

struct Emitter {
    engine::Vec3 origin{0};
    engine::Vec3 direction{0, 0, -1};  // unit
    float speed = 1;
    float rate = 10;           // per second
    float lifetime = 1;        // seconds
    float spreadDegrees = 12;  // half-angle of the cone particles leave in
};

struct Particle {
    engine::Vec3 position{0};
    engine::Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float life() const { return age / lifetime; }  // 0 new .. 1 gone
};

class ParticleSim {
  public:
    static constexpr size_t kMaxParticles = 4000;  // keeps a runaway rate from eating memory

    explicit ParticleSim(uint32_t seed = 1) : random_(seed ? seed : 1) {}
    // Ages and moves what is alive, drops what has lived out, then emits for `dt` seconds
    // when `emitting` (fractions of a particle carry over to the next step).
    void step(float dt, bool emitting, const Emitter& e);
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    float uniform();  // 0..1
    std::vector<Particle> particles_;
    float carry_ = 0;
    uint32_t random_;
};

}  // namespace refugio::window
