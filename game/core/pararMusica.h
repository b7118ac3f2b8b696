#pragma once
// A click on its object stops the game music.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace engine {
class Runtime;
}

class pararMusica : public engine::Component {
  public:
    // The game music: the audio source of the object named "Sistema", if any.
    static engine::AudioSource* musicaJuego(engine::Runtime& rt);

    void onClick() override;
};
