#pragma once
// What the exploration tests share: a listener for the named messages that view nodes and
// fixtures send, a recording sound backend, and rotation comparisons.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/component.h"
#include "engine/tween/tween_test_support.h"
#include "game/fixture.h"

namespace exploracion_test {

using tween_test::degreesBetween;

// Answers the named messages of view nodes and drawers, and remembers them in order.
class OyenteExploracion : public engine::Component {
  public:
    std::vector<std::string> oidos;
    int veces(const std::string& mensaje) const {
        return static_cast<int>(std::count(oidos.begin(), oidos.end(), mensaje));
    }
    void mostrarHotspots() { oidos.push_back("mostrarHotspots"); }
    void ocultarHotspots() { oidos.push_back("ocultarHotspots"); }
    void ActualizarAyuda() { oidos.push_back("ActualizarAyuda"); }
    void ActualizarLibreta() { oidos.push_back("ActualizarLibreta"); }
    void salirPuzzle() { oidos.push_back("salirPuzzle"); }
    void enviarMensaje() { oidos.push_back("enviarMensaje"); }
};

inline std::shared_ptr<engine::RecordingAudioBackend> grabarSonido(engine::Runtime& rt) {
    auto grabadora = std::make_shared<engine::RecordingAudioBackend>();
    rt.service<engine::Audio>().setBackend(grabadora);
    return grabadora;
}

// How many times the backend was told to play `clip` (as a clip or once over the rest).
inline int reproducciones(const engine::RecordingAudioBackend& b, const std::string& clip,
                          engine::AudioEvent::Kind kind) {
    return static_cast<int>(std::count_if(
        b.events().begin(), b.events().end(),
        [&](const engine::AudioEvent& e) { return e.kind == kind && e.clip == clip; }));
}

inline engine::ClipPtr clip(const std::string& nombre, float segundos = 0.5f) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{nombre, segundos});
}

}  // namespace exploracion_test
