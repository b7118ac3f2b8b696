#pragma once
// The music-volume slider of the options screen: it drives the title music and the game
// music together, every frame, and saves the value under its designer-set key.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/slider.h"

namespace engine {
class Runtime;
}

class cambiarVolumen : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> audioSrc;   // found: the title music
    engine::Ref<engine::AudioSource> audioSrcB;  // found: the game music on "Sistema"
    std::string llaveSalvado;                    // the music-volume key
    engine::Ref<engine::Slider> volumen;         // found: the slider on its own object
    float musicVolume = kPorDefecto;

    static constexpr float kPorDefecto = 0.7f;

    // The title music: the audio source of the object tagged "musicaTitulos", if any.
    static engine::AudioSource* musicaTitulos(engine::Runtime& rt);

    void start() override;
    void update() override;
    void SetVolume(float vol);

  private:
    void aplicar();
};
