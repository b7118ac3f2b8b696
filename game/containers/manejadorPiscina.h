#pragma once
// The pool hall's pool, worked from the login computer on the same object ("activarPiscina"):
// the water drains with the toys on it, the two cover halves slide aside and apart, the
// control panel tilts, and the way onto the pool floor opens. The computer saves the key; the
// pool only shows it. It is no item companion: the computer's card slot beside it sends
// "animarAbierto" for the card, which must not drain the pool.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"

class manejadorPiscina : public engine::Component {
  public:
    static constexpr const char* kLlave = "PiscinaActivada";

    engine::Ref<engine::Object> agua;              // the water surface
    engine::Ref<engine::Object> puertaA, puertaB;  // the cover halves
    engine::Ref<engine::Object> panel;             // the tilting control panel
    engine::Ref<engine::Object> Pato, Pelota;      // the toys floating on the water
    engine::Ref<engine::AudioSource> sonido;       // own
    engine::ClipPtr sonidoAgua, sonidoPuertas;
    engine::Ref<engine::Object> volumen;  // optional: the way onto the drained pool
    bool activada = false;                // drained, as loaded at creation

    void start() override;
    void repSonidoAgua();
    void repSonidoPuertas();
    void activarPiscina();

  private:
    void mostrarVolumen();
};
