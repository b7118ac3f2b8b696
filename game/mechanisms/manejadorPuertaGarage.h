#pragma once
// The kitchen's garage door: the key slides into the lock, turns with a sound and slides on,
// then the way into the garage opens. Without the key the handle shakes. While either runs
// the door answers nothing else; an opening that comes during the shake waits for its end.

#include "engine/audio/audio_source.h"
#include "game/mechanisms/puertaItem.h"

class manejadorPuertaGarage : public puertaItem {
  public:
    static constexpr const char* kLlave = "PuertaGarajeAbierta";

    engine::Ref<engine::AudioSource> sonido;  // own
    engine::ClipPtr sCerrado, sAbrir;
    engine::Ref<engine::Object> Manecilla;      // the handle
    engine::Ref<engine::Object> volumenGaraje;  // leads into the garage; shown when open
    engine::Ref<engine::Object> volumenPuerta;  // the locked door; hidden when open
    engine::Ref<engine::Object> llave;          // the key model
    bool abierta = false;                       // open, as loaded at creation

    void repSonidoAbrir();
    void abrirPuerta();
    void animarCerrado();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, nullptr, &abierta, kLlave}; }
    void restaurar() override { abrirPuerta(); }
};
