#pragma once
// The disc put on its player: the arm swings onto it, the sound-wave visual shows and the
// disc spins for good. Its save key is fixed: "discoLaserColocado".

#include "engine/audio/audio_source.h"
#include "game/containers/contenedorItem.h"

class manejadorColocarDisco : public contenedorItem {
  public:
    engine::Ref<engine::Object> disco;
    engine::Ref<engine::Object> aguja;        // the tone arm
    engine::Ref<engine::Object> ondas;        // the sound-wave visual
    engine::Ref<engine::AudioSource> sonido;  // own
    engine::ClipPtr sColocar;
    bool colocado = false;  // placed, as loaded at creation

    static constexpr const char* kLlave = "discoLaserColocado";

    void mostrarOnda();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, nullptr, &colocado, kLlave}; }
    void restaurar() override;

  private:
    void girarDisco(float retraso);
};
