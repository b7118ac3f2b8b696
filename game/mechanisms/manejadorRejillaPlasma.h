#pragma once
// The corridor's grate in front of the vault wing, cut open with the plasma gun: the gun at
// work is shown and the grate is saved as cut at once; the scene data swaps the intact grate
// for the cut one with cambiaso(), when the gun's work is seen to end.

#include <string>

#include "engine/audio/audio_source.h"
#include "game/containers/contenedorItem.h"

class manejadorRejillaPlasma : public contenedorItem {
  public:
    engine::Ref<engine::Object> rejaAbierta;    // the cut grate
    engine::Ref<engine::Object> rejaCerrada;    // the intact grate
    engine::Ref<engine::Object> pistolaPlasma;  // the gun at work
    std::string llaveSalvado;
    bool resuelto = false;                    // cut: loaded at creation, set when saved
    engine::Ref<engine::AudioSource> sonido;  // own

    void soldar();
    void cambiaso();
    void resolver();
    void animarAbierto() override { soldar(); }

  protected:
    Forma forma() override { return {&sonido, nullptr, &resuelto, llaveSalvado}; }
    void restaurar() override;
};
