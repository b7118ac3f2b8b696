#pragma once
// What the tests of the piano, the rotary telephone, the pool panels, the button box, the lever
// circuits and the click-operated fixtures share: a room with a back button and a listener of
// back presses, recorded sounds, counted store writes, and a look at the developer log.

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "apoyo_cerraduras.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/store/store.h"
#include "game/exploration/exploracion_support.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/fixture.h"

namespace codigos_test {

using exploracion_test::clip;
using exploracion_test::degreesBetween;

class EscenaCodigos : public GameFixture {
  protected:
    EscenaCodigos() {
        sonidos = exploracion_test::grabarSonido(rt);
        store().onWrite = [this](const std::string& k, const engine::StoreValue&) {
            ++escrituras[k];
        };
    }
    ~EscenaCodigos() override { store().onWrite = nullptr; }

    // The back button and a view node listening to it; call inside scene().
    void vista() {
        regresar = &make("Regresar").addComponent<manejadorRegresar>();
        oyente = &make("Nodo").addComponent<cerraduras_test::OyenteRegresar>();
    }
    // An object with its own audio source playing `clip`.
    engine::Object& conSonido(const std::string& nombre, const std::string& sonido,
                              engine::Object* padre = nullptr) {
        auto& o = make(nombre, padre);
        o.addComponent<engine::AudioSource>().clip = clip(sonido, 0.1f);
        return o;
    }
    static engine::MaterialPtr material(const std::string& nombre) {
        auto m = std::make_shared<engine::Material>();
        m->name = nombre;
        return m;
    }

    int plays(const std::string& c) const {
        return exploracion_test::reproducciones(*sonidos, c, engine::AudioEvent::Kind::Play);
    }
    int oneShots(const std::string& c) const {
        return exploracion_test::reproducciones(*sonidos, c, engine::AudioEvent::Kind::OneShot);
    }
    int sonidosEmpezados() const { return cerraduras_test::sonidosEmpezados(*sonidos); }
    int escrito(const std::string& llave) { return escrituras[llave]; }
    int enLog(const std::string& linea) {
        auto& l = rt.log().lines();
        return static_cast<int>(std::count(l.begin(), l.end(), linea));
    }
    // A fresh visit: nothing played, written or logged yet.
    void olvidar() {
        sonidos->clear();
        escrituras.clear();
        rt.log().clear();
    }

    std::shared_ptr<engine::RecordingAudioBackend> sonidos;
    std::map<std::string, int> escrituras;
    engine::Ref<manejadorRegresar> regresar;
    engine::Ref<cerraduras_test::OyenteRegresar> oyente;
};

}  // namespace codigos_test
