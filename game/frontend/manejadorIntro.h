#pragma once
// The end of the intro: the intro's content calls irJuego to fade into the first game
// scene with the game music.

#include "engine/core/component.h"

class manejadorIntro : public engine::Component {
  public:
    static constexpr float kVelocidad = 2;

    void irJuego();
};
