#pragma once
// What every key of a keypad lock shares: a click sounds the key, enters the key object's
// name into its lock, and sinks the key a little along its press axis and back up; when it
// is back, the lock checks its entry once more. Presses are never blocked: a click during a
// key's movement is a new press. Each key says its axis, depth and lock.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/tween/tweens.h"

class cerraduraCodigo;

class teclaCodigo : public engine::Component {
  public:
    static constexpr float kBajada = 0.2f;   // sinking, seconds
    static constexpr float kSubida = 0.2f;   // rising, seconds
    static constexpr float kReposo = 0.25f;  // from the press to the start of the rise

    // Own audio source and the rest coordinate on the press axis.
    void start() override;
    void onClick() override;
    void pulsarTecla();
    // The lock's check, when the key is back up.
    void comprobar();

  protected:
    enum class Eje { X, Y, Z };
    struct Pulsacion {
        Eje eje;
        float profundidad;
        bool ignoradaResuelta;  // a solved lock's keys neither sound nor move
        const char* linea;      // developer log line of a click
    };
    virtual Pulsacion pulsacion() const = 0;
    virtual cerraduraCodigo* cerradura() const = 0;
    virtual engine::Ref<engine::AudioSource>& fuente() = 0;
    virtual float& reposo() = 0;
    // What the press enters: by default the key's name, checked at once.
    virtual void entrar(cerraduraCodigo& c);

  private:
    engine::Tween mover(Eje eje, float valor, float duracion);
};
