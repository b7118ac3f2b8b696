#pragma once
// Puts the saved music volume on the title music and on its own audio source when a scene
// without a music slider starts.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "game/core/cambiarVolumen.h"

class cargarSonido : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> audioSrc;   // found: the title music
    engine::Ref<engine::AudioSource> audioSrcB;  // found: its own audio source
    std::string llaveSalvado;                    // the same key as the music slider's
    float musicVolume = cambiarVolumen::kPorDefecto;

    void start() override;
};
