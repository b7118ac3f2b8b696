#pragma once
// The garage's car door: the car key slides in and turns, and once it has the door swings
// on its hinge (the rotarEspecial beside it) at a click; the glove inside is shown and the
// ID photo can be clicked. Without the key the whole door shakes (one shake at a time).

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "game/mechanisms/puertaItem.h"

class manejadorPuertaCarro : public puertaItem {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own
    std::string llaveSalvado;
    engine::Ref<engine::Object> llave;             // the car-key model
    engine::Ref<engine::Object> guante;            // shown when open
    engine::Ref<engine::Collider> identificacion;  // the ID photo's volume; on when open
    bool abierta = false;                          // open, as loaded at creation
    engine::ClipPtr sCerrado;

    void desbloquearPuerta();
    void animarAbierto() override;
    void animarCerrado();

  protected:
    Forma forma() override { return {&sonido, nullptr, &abierta, llaveSalvado}; }
    void restaurar() override;

  private:
    void mostrarInterior();
};
