#pragma once
// A particle effect (a water jet, steam, sparks). The model keeps what the effect is and
// whether it emits; the window renderer animates the particles themselves.

#include "engine/core/component.h"

namespace engine {

class ParticleSystem : public Component {
  public:
    Color color = Color::white();
    float rate = 10;          // particles emitted per second
    float lifetime = 1;       // seconds each particle lives
    float speed = 1;          // start speed along the object's forward axis, units per second
    bool playOnAwake = true;  // emits each time it becomes enabled

    void play();
    void stop();
    bool isPlaying() const { return playing_; }

    void onEnable() override;

  private:
    bool playing_ = false;
};

}  // namespace engine
