#pragma once
// What every key of a keypad lock shares: a click sounds the key, enters the key object's
// name into its lock, and sinks the key a little along its press axis and back up; when it
// is back, the lock checks its entry once more. Presses are never blocked: a click during a
// key's movement is a new press. Each kind of key says its press and its lock.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/tracked.h"
#include "engine/tween/tweens.h"

class cerraduraCodigo;

class teclaCodigo : public engine::Component {
  public:
    static constexpr float kBajada = 0.2f;   // sinking, seconds
    static constexpr float kSubida = 0.2f;   // rising, seconds
    static constexpr float kReposo = 0.25f;  // from the press to the start of the rise

    enum class Eje { X, Y, Z };
    struct Pulsacion {
        Eje eje;
        float profundidad;
        bool ignoradaResuelta;  // a solved lock's keys neither sound nor move
        const char* linea;      // developer log line of a click
    };

    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the click
    float posInicial = 0;                     // rest coordinate on the press axis, read at creation

    // Own audio source and the rest coordinate on the press axis.
    void start() override;
    void onClick() override;
    void pulsarTecla();
    // The lock's check, when the key is back up.
    virtual void comprobar();

  protected:
    virtual const Pulsacion& pulsacion() const = 0;
    virtual cerraduraCodigo* cerradura() const = 0;
    // What the press enters: by default the key's name, by the lock's entry rule.
    virtual void entrar(cerraduraCodigo& c);
    // What the press does past its sound: by default the entry into the lock. The keys of a
    // panel that is no code lock (the launch counters, the study's panel) say their own.
    virtual void alPulsar();
    // False for a key whose return leaves the lock alone (the piano's reset).
    virtual bool compruebaAlSubir() const { return true; }

  private:
    engine::Tween mover(Eje eje, float valor, float duracion);
};

// The key of one kind of lock, pressed as `P` says. Its handler field keeps that lock's type,
// so that the loader refuses a key pointed at an object without that lock.
template <class Manejador, const teclaCodigo::Pulsacion& P>
class teclaDe : public teclaCodigo {
  public:
    engine::Ref<Manejador> manejador;

  protected:
    const Pulsacion& pulsacion() const override { return P; }
    cerraduraCodigo* cerradura() const override { return manejador.get(); }
};

// A kind of key's registration: its handler over the fields every key has.
template <class Tecla>
void declararTecla(engine::TypeBuilder<Tecla>& t) {
    t.template base<teclaCodigo>();
    t.field("manejador", &Tecla::manejador);
}
