#pragma once
// What the arrangement puzzle tests share: recorded sounds, the back button with a listener
// that counts its presses, trigger sensors and clickable volumes made in one line, and the
// developer log read back.

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/arrangement/sensorPosicion.h"
#include "game/exploration/exploracion_support.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/fixture.h"
#include "game/locks/apoyo_cerraduras.h"

namespace arreglos_test {

using engine::Object;
using engine::Vec3;

class EscenaArreglos : public GameFixture {
  protected:
    EscenaArreglos() { sonidos = exploracion_test::grabarSonido(rt); }

    // A volume of edge `lado` on the object; a trigger is transparent to clicks.
    static engine::BoxCollider& volumen(Object& o, float lado, bool trigger = false) {
        auto& c = o.addComponent<engine::BoxCollider>();
        c.size = Vec3(lado);
        c.isTrigger = trigger;
        return c;
    }
    // A sensor at a world position that expects the object named `valor`, with a mesh that
    // shows its state.
    sensorPosicion& sensor(const std::string& nombre, Vec3 donde, const std::string& valor,
                           float lado = 0.1f) {
        Object& o = make(nombre);
        o.setLocalPosition(donde);
        volumen(o, lado, true);
        o.addComponent<engine::MeshRenderer>();
        auto& s = o.addComponent<sensorPosicion>();
        s.valor = valor;
        return s;
    }
    // The back button and a view that counts what reaches it.
    void botonRegresar() {
        regresar = &make("Regresar").addComponent<manejadorRegresar>();
        oyente = &make("Vista").addComponent<cerraduras_test::OyenteRegresar>();
    }
    static engine::AudioSource& fuente(Object& o, const std::string& clip) {
        auto& a = o.addComponent<engine::AudioSource>();
        a.clip = exploracion_test::clip(clip);
        return a;
    }

    int plays(const std::string& clip) const {
        return exploracion_test::reproducciones(*sonidos, clip, engine::AudioEvent::Kind::Play);
    }
    int oneShots(const std::string& clip) const {
        return exploracion_test::reproducciones(*sonidos, clip, engine::AudioEvent::Kind::OneShot);
    }
    int enLog(const std::string& linea) {
        const auto& l = rt.log().lines();
        return static_cast<int>(std::count(l.begin(), l.end(), linea));
    }
    int regresos() const { return oyente ? oyente->veces : 0; }

    std::shared_ptr<engine::RecordingAudioBackend> sonidos;
    engine::Ref<manejadorRegresar> regresar;
    engine::Ref<cerraduras_test::OyenteRegresar> oyente;
};

}  // namespace arreglos_test
