/*
 * Registers an effect's settings and switches its emission through a single flag.
 */
#include "engine/render/particle_system.h"

#include "engine/core/codecs.h"

namespace engine {

REFUGIO_COMPONENT(ParticleSystem, t) {
    t.field("color", &ParticleSystem::color);
    t.field("rate", &ParticleSystem::rate);
    t.field("lifetime", &ParticleSystem::lifetime);
    t.field("speed", &ParticleSystem::speed);
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.op("play", &ParticleSystem::play);
    t.op("stop", &ParticleSystem::stop);
}

void ParticleSystem::onEnable() {
    // This only turns emission on; with playOnAwake false the flag keeps its value, so an earlier
    // play() still holds.
    if (playOnAwake) playing_ = true;
}

void ParticleSystem::play() {
    playing_ = true;
}

void ParticleSystem::stop() {
    playing_ = false;
}

}  // namespace engine
