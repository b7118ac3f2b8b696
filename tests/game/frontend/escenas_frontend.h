#pragma once
// The front-end tests: scenes written in code and loaded by name, as the scene-fade loader
// loads the game's; sounds recorded; the device's web opener recorded instead of started.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/platform/device.h"
#include "engine/scene_fade/scene_fade.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/fixture.h"

// Scenes by name, each made by a function of the test.
class EscenasEnCodigo : public engine::SceneSource {
  public:
    std::map<std::string, std::function<void()>> escenas;
    engine::Scene* construyendo = nullptr;

    bool build(const std::string& nombre, engine::Runtime&, engine::Scene& en,
               std::string& error) override {
        auto it = escenas.find(nombre);
        if (it == escenas.end()) {
            error = "no test scene of that name";
            return false;
        }
        construyendo = &en;
        it->second();
        construyendo = nullptr;
        return true;
    }
    bool has(const std::string& nombre) const override { return escenas.count(nombre) > 0; }
};

class EscenasFrontend : public GameFixture {
  protected:
    EscenasFrontend() {
        rt.setSceneSource(&fuente);
        rt.onSceneLoaded = [this](const std::string& n) { cargadas.push_back(n); };
        grabadora = std::make_shared<engine::RecordingAudioBackend>();
        rt.service<engine::Audio>().setBackend(grabadora);
        rt.service<engine::Device>().setLauncher(
            [this](const std::vector<std::string>& argv, std::string&) {
                lanzados.push_back(argv);
                return true;
            });
        rt.service<engine::Input>().setScreenSize({1280, 720});
    }
    ~EscenasFrontend() override {
        rt.onSceneLoaded = nullptr;
        rt.setSceneSource(nullptr);
    }

    // Inside a scene function: an object of the scene being built.
    engine::Object& crear(const std::string& nombre, engine::Object* padre = nullptr) {
        return rt.createObject(nombre, padre, padre ? nullptr : fuente.construyendo);
    }
    // Inside a scene function: a UI element of `tamano` canvas units centred at `pos` from the
    // screen's centre, with a raycast-target image so that it takes the pointer.
    engine::Object& elementoUI(const std::string& nombre, engine::Object& padre, engine::Vec2 pos,
                               engine::Vec2 tamano = {200, 40}) {
        engine::Object& o = crear(nombre, &padre);
        o.addComponent<engine::RectTransform>().sizeDelta = tamano;
        o.setLocalPosition({pos.x, pos.y, 0});
        o.addComponent<engine::Image>();
        return o;
    }
    engine::Object& lienzo(const std::string& nombre = "Canvas") {
        engine::Object& c = crear(nombre);
        c.addComponent<engine::Canvas>();
        return c;
    }

    void cargar(const std::string& nombre) { ASSERT_TRUE(rt.loadSceneNow(nombre)) << nombre; }
    std::string escenaActiva() const { return rt.activeScene() ? rt.activeScene()->name() : ""; }
    int vecesCargada(const std::string& nombre) const {
        return static_cast<int>(std::count(cargadas.begin(), cargadas.end(), nombre));
    }
    engine::SceneFade& fundido() { return rt.service<engine::SceneFade>(); }
    // Frames until the running fade has loaded its scene and cleared (at most `segundos`).
    void terminarFundido(double segundos = 3) {
        for (int i = 0; i < segundos * fps && fundido().running(); ++i) frames(1);
        EXPECT_FALSE(fundido().running());
    }

    // The game music: the system object that outlives every scene, its music playing.
    engine::AudioSource& sistemaConMusica() {
        engine::Object& s = rt.createObject("Sistema");
        s.setTag("Sistema");
        auto& musica = s.addComponent<engine::AudioSource>();
        musica.clip = clip("juego", 120);
        musica.loop = true;
        s.dontDestroyOnLoad();
        return musica;
    }
    static engine::ClipPtr clip(const std::string& nombre, float largo = 1) {
        return std::make_shared<engine::AudioClip>(engine::AudioClip{nombre, largo});
    }
    // How many times the backend was told to start the clip (plays and one-shots).
    int sonado(const std::string& nombreClip) const {
        int n = 0;
        for (const auto& e : grabadora->events())
            if ((e.kind == engine::AudioEvent::Kind::Play ||
                 e.kind == engine::AudioEvent::Kind::OneShot) &&
                e.clip == nombreClip)
                ++n;
        return n;
    }
    bool enLog(const std::string& linea) {
        const auto& l = rt.log().lines();
        return std::find(l.begin(), l.end(), linea) != l.end();
    }

    EscenasEnCodigo fuente;
    std::vector<std::string> cargadas;
    std::shared_ptr<engine::RecordingAudioBackend> grabadora;
    std::vector<std::vector<std::string>> lanzados;
};
