#pragma once
// What the cat figures and the clock wheels share: a click turns the object one fixed step
// about its own axis, clicks are refused while it turns, and its handler checks the puzzle
// when the turn ends. Each kind says its step and who checks.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/tween/ease.h"

class giroPaso : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the turn
    bool animando = false;

    struct Paso {
        engine::Vec3 grados;  // about the own axes, added to the rotation
        float duracion;
        engine::Ease ease;
    };

    void start() override;
    void onClick() override;

  protected:
    virtual const Paso& paso() const = 0;
    // The turn has ended and clicks are taken again: the handler checks.
    void terminar();
    virtual void comprobarManejador() = 0;
};
