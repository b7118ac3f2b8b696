/*
 * Drives ParticleSim by hand with fixed time steps and a plain Emitter, with no window or scene,
 * and reads back the list of live particles. Counts follow from rate, lifetime and elapsed time,
 * so most expectations are small sums worked out beforehand.
 */
#include "app/window/particle_sim.h"

#include <gtest/gtest.h>

namespace refugio::window {
namespace {

using engine::Vec3;

void run(ParticleSim& sim, int steps, bool emitting, const Emitter& e, float dt = 1 / 60.0f) {
    for (int i = 0; i < steps; ++i) sim.step(dt, emitting, e);
}

TEST(ParticleSim, SettlesAtRateTimesLifetime) {
    ParticleSim sim;
    // The last two values are the rate and the lifetime: 30 a second, each living 0.5 s, settles
    // at 30 * 0.5 = 15.
    Emitter e{Vec3(0), Vec3(0, 1, 0), 2, 30, 0.5f};
    run(sim, 120, true, e);
    EXPECT_NEAR(static_cast<double>(sim.particles().size()), 15.0, 2.0);
}

TEST(ParticleSim, FractionsOfAParticleCarryOver) {
    // Half a particle a second at 60 frames a second: one every two seconds, not none.
    ParticleSim sim;
    Emitter e{Vec3(0), Vec3(0, 0, -1), 1, 0.5f, 10};
    // 10.5 s * 0.5 a second = 5.25, so five are born. The first leaves at about 2 s and lives 10
    // s, so none has died yet, and the odd half second keeps the count clear of a rounding edge.
    run(sim, 630, true, e);  // 10.5 s
    EXPECT_EQ(sim.particles().size(), 5u);
}

TEST(ParticleSim, StoppedEffectsDieOutAfterTheirLifetime) {
    ParticleSim sim;
    Emitter e{Vec3(0), Vec3(1, 0, 0), 1, 50, 1};
    run(sim, 60, true, e);
    ASSERT_FALSE(sim.particles().empty());
    run(sim, 30, false, e);
    EXPECT_FALSE(sim.particles().empty());  // still living out their second
    // 30 + 40 steps are about 1.17 s without emission, past the 1 s lifetime.
    run(sim, 40, false, e);
    EXPECT_TRUE(sim.particles().empty());
}

TEST(ParticleSim, ParticlesLeaveAlongTheEmittersDirection) {
    ParticleSim sim;
    Emitter e{Vec3(1, 2, 3), Vec3(0, 0, -1), 4, 100, 2, 10};
    run(sim, 30, true, e);
    ASSERT_FALSE(sim.particles().empty());
    for (const Particle& p : sim.particles()) {
        Vec3 d = glm::normalize(p.velocity);
        // The emitter's last value is a spread of 10 degrees; a larger cosine means a smaller
        // angle.
        EXPECT_GT(glm::dot(d, Vec3(0, 0, -1)), std::cos(glm::radians(10.5f)));
        EXPECT_NEAR(glm::length(p.velocity), 4, 1e-3);
        // Where it is: where it left plus its speed for its age.
        EXPECT_LT(glm::length(p.position - (e.origin + p.velocity * p.age)), 1e-3f);
    }
}

TEST(ParticleSim, ARunawayRateIsCapped) {
    ParticleSim sim;
    // One step would owe about 166,667 births, and none expires within three steps.
    Emitter e{Vec3(0), Vec3(0, 1, 0), 1, 1e7f, 100};
    run(sim, 3, true, e);
    EXPECT_EQ(sim.particles().size(), ParticleSim::kMaxParticles);
}

TEST(ParticleSim, NothingHappensWithoutTimeOrRate) {
    ParticleSim sim;
    run(sim, 10, true, Emitter{Vec3(0), Vec3(0, 1, 0), 1, 100, 1}, 0);
    EXPECT_TRUE(sim.particles().empty());
    run(sim, 10, true, Emitter{Vec3(0), Vec3(0, 1, 0), 1, -5, 1});
    EXPECT_TRUE(sim.particles().empty());
    run(sim, 10, true, Emitter{Vec3(0), Vec3(0, 1, 0), 1, 100, 0});
    EXPECT_TRUE(sim.particles().empty());
}

TEST(ParticleSim, TheSameSeedMakesTheSameEffect) {
    ParticleSim a(7), b(7);
    Emitter e{Vec3(0), Vec3(0, 1, 0), 1, 40, 1};
    run(a, 20, true, e);
    run(b, 20, true, e);
    // The loop below indexes b by a's size.
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (size_t i = 0; i < a.particles().size(); ++i)
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
}

}  // namespace
}  // namespace refugio::window
