#pragma once
// A key of the file terminal's keyboard: any key clicks and asks the terminal for its hint.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "game/terminals/manejadorArchivo.h"

class tocarCualquierTecla : public engine::Component {
  public:
    engine::Ref<::manejadorArchivo> manejadorArchivo;
    engine::Ref<engine::AudioSource> sonido;  // own; the key click

    void start() override;
    void onClick() override;
};
