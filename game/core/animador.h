#pragma once
// The note-taken animation of the notebook: each time its object is activated the image
// fades in, the pencil animation and its sound play, and after 3 s in all the object
// fades out and switches itself off.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/animator.h"

class animador : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // found: its own audio source
    engine::Ref<engine::Animator> anim;       // found: its own animator

    static constexpr float kEntrada = 0.3f;
    static constexpr float kSalida = 0.5f;
    static constexpr float kInicioSalida = 2.5f;
    static constexpr const char* kDisparador = "anotar";

    void start() override;
    void onEnable() override;

    void animacion();
    void finAnimacion();

  private:
    void buscar();
};
