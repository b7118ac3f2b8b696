#pragma once
// A key of the bar's wall panel: it enters its object's name and sinks into the panel;
// once the panel is open its keys are dead.

#include "engine/audio/audio_source.h"
#include "engine/core/tracked.h"
#include "game/locks/manejadorPanelBar.h"
#include "game/locks/teclaCodigo.h"

class tocarBotonBar : public teclaCodigo {
  public:
    engine::Ref<manejadorPanelBar> manejador;
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the click
    float posInicial = 0;                     // rest coordinate on the press axis, read at creation

  protected:
    Pulsacion pulsacion() const override { return {Eje::Z, 0.005f, true, "Tocaste Tecla"}; }
    cerraduraCodigo* cerradura() const override { return manejador.get(); }
    engine::Ref<engine::AudioSource>& fuente() override { return sonido; }
    float& reposo() override { return posInicial; }
};
