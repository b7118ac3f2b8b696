#pragma once
// What the keypad and multi-item mechanism tests share: a listener that counts the back
// presses reaching the view nodes, and a count of the sounds actually started.

#include <algorithm>

#include "engine/audio/recording_audio_backend.h"
#include "engine/core/component.h"
#include "game/exploration/manejadorRegresar.h"

namespace cerraduras_test {

class OyenteRegresar : public engine::Component {
  public:
    int veces = 0;
    void start() override {
        manejadorRegresar::suscribir(*this, [this] { ++veces; });
    }
};

// Clips played or played once over the rest (stops of an unloaded scene do not count).
inline int sonidosEmpezados(const engine::RecordingAudioBackend& b) {
    return static_cast<int>(
        std::count_if(b.events().begin(), b.events().end(), [](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEvent::Kind::Play ||
                   e.kind == engine::AudioEvent::Kind::OneShot;
        }));
}

}  // namespace cerraduras_test
