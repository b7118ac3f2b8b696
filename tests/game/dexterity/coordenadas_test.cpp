// The coordinate panel and the held-button base its buttons stand on: the cell a bar
// position reads as, the bars held (together too) against their stops, the targets fixed and
// restored, bar 3 of the vault door lowered once A, B and C are fixed, and the flash of the
// unlit lamps on a wrong cell.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/dexterity/botonCoordenadas.h"
#include "game/dexterity/manejadorCoordenadas.h"
#include "game/exploration/exploracion_support.h"
#include "game/fixture.h"
#include "game/mechanisms/manejadorPuertaBobeda.h"

namespace {

using engine::Object;
using engine::Ref;
using engine::Vec3;

enum Boton { kIzquierda, kDerecha, kArriba, kAbajo, kComprobar };
constexpr Vec3 kNodo{3, 2, 1};
constexpr Vec3 kInicio{0, 1.6f, 5};

class Coordenadas : public GameFixture {
  protected:
    Coordenadas() {
        sonidos = exploracion_test::grabarSonido(rt);
        apagado->name = "apagado";
        encendido->name = "encendido";
    }

    void cargar(float minX = -99, float maxX = -43, float minY = 50, float maxY = 18) {
        scene("Sala", [&] {
            auto& cam = make("Camara");
            cam.setPosition(kInicio);
            cam.addComponent<engine::Camera>().isMain = true;
            camara = &cam;
            auto& nodo = make("Nodo");
            nodo.setPosition(kNodo);
            auto& p = make("Puerta");
            puerta = &p.addComponent<manejadorPuertaBobeda>();
            for (int i = 0; i < 4; ++i) puerta->barras.emplace_back(&make("Barra", &p));

            auto& o = make("Panel");
            o.addComponent<engine::AudioSource>();
            auto& c = o.addComponent<manejadorCoordenadas>();
            c.Bobeda = puerta;
            c.nodoSeguridad = &nodo;
            c.apagado = apagado;
            c.encendido = encendido;
            c.sCorrecto = exploracion_test::clip("sCorrecto");
            c.sError = exploracion_test::clip("sError");
            for (int i = 0; i < 4; ++i) {
                auto& r = make("Luz" + std::to_string(i), &o).addComponent<engine::MeshRenderer>();
                r.materials = {apagado};
                c.luces.emplace_back(&r);
            }
            c.barraVertical = &make("Vertical", &o);
            c.barraVertical->setLocalPosition({-71, 34, 0});
            c.barraHorizontal = &make("Horizontal", &o);
            c.barraHorizontal->setLocalPosition({-71, 34, 0});
            c.minX = minX;
            c.maxX = maxX;
            c.minY = minY;
            c.maxY = maxY;
            botones.clear();
            for (int v = 0; v < 5; ++v) {
                auto& b = make("Boton" + std::to_string(v), &o);
                b.setLocalPosition({0, 1, 0});
                auto& bc = b.addComponent<botonCoordenadas>();
                bc.manejador = &c;
                bc.miValor = v;
                botones.emplace_back(&bc);
            }
            panel = &c;
        });
        frames(1);
        sonidos->clear();
    }

    void bajar(Boton b) { botones[b]->onPointerDown(); }
    void soltar(Boton b) { botones[b]->onPointerUp(); }
    // A touch-like tap: down and up before the next frame.
    void tocar(Boton b) {
        bajar(b);
        soltar(b);
    }
    // The bars put straight over a cell's middle, as holding the arrows would.
    void sobre(int columna, int fila) {
        panel->barraVertical->setLocalPosition({-99 + (columna - 0.5f) * 11.2f, 34, 0});
        panel->barraHorizontal->setLocalPosition({-71, 50 - (fila - 0.5f) * 6.4f, 0});
    }
    void fijar(int columna, int fila) {
        sobre(columna, fila);
        tocar(kComprobar);
    }
    float x() const { return panel->barraVertical->localPosition().x; }
    float y() const { return panel->barraHorizontal->localPosition().y; }
    bool encendida(int i) const { return panel->luces[i]->sharedMaterial() == encendido; }
    bool bajada() { return store().getBool("BarraBajada3", false); }
    bool camaraEn(Vec3 p) const { return glm::length(camara->position() - p) < 1e-3f; }
    int unaVez(const std::string& clip) const {
        return exploracion_test::reproducciones(*sonidos, clip, engine::AudioEvent::Kind::OneShot);
    }

    std::shared_ptr<engine::RecordingAudioBackend> sonidos;
    engine::MaterialPtr apagado = std::make_shared<engine::Material>();
    engine::MaterialPtr encendido = std::make_shared<engine::Material>();
    Ref<Object> camara;
    Ref<manejadorPuertaBobeda> puerta;
    Ref<manejadorCoordenadas> panel;
    std::vector<Ref<botonCoordenadas>> botones;
};

TEST_F(Coordenadas, ABarPositionReadsAsACellFromOneToFiveAndABoundaryAsTheHigherCell) {
    cargar();
    struct Caso {
        float valor;
        int celda;
    };
    // The default grid: column 5 begins at -54.2; row 1 holds every Y above 43.6.
    for (const Caso c : {Caso{-99, 1}, Caso{-120, 1}, Caso{-54.3f, 4}, Caso{-54.1f, 5},
                         Caso{-43, 5}, Caso{-30, 5}})
        EXPECT_EQ(panel->columnaDe(c.valor), c.celda) << "x " << c.valor;
    for (const Caso c : {Caso{60, 1}, Caso{43.7f, 1}, Caso{43.5f, 2}, Caso{18, 5}, Caso{0, 5}})
        EXPECT_EQ(panel->filaDe(c.valor), c.celda) << "y " << c.valor;
    // A grid whose boundaries fall on exact numbers: on a boundary, the higher cell.
    cargar(-100, -50, 50, 20);
    EXPECT_EQ(panel->columnaDe(-80), 3);
    EXPECT_EQ(panel->columnaDe(-80.01f), 2);
    EXPECT_EQ(panel->filaDe(38), 3);
    EXPECT_EQ(panel->filaDe(38.01f), 2);
}

TEST_F(Coordenadas, AHeldArrowSlidesItsBarAtItsSpeedUpToItsStop) {
    cargar();
    bajar(kDerecha);
    wait(1);
    EXPECT_NEAR(x(), -71 + 15, 0.3f);
    EXPECT_NEAR(botones[kDerecha]->object().localPosition().y, 1 - botonCoordenadas::kHundir, 1e-4f)
        << "held down";
    wait(2);
    EXPECT_GE(x(), manejadorCoordenadas::kTopeDerecha);
    EXPECT_LT(x(), manejadorCoordenadas::kTopeDerecha + 0.3f) << "stopped within a frame's step";
    soltar(kDerecha);
    wait(0.3);
    EXPECT_NEAR(botones[kDerecha]->object().localPosition().y, 1, 1e-4f) << "lifted";
    const float quieta = x();
    wait(1);
    EXPECT_FLOAT_EQ(x(), quieta);

    bajar(kAbajo);
    wait(3);
    soltar(kAbajo);
    EXPECT_LE(y(), manejadorCoordenadas::kTopeAbajo);
    EXPECT_GT(y(), manejadorCoordenadas::kTopeAbajo - 0.3f);
}

TEST_F(Coordenadas, LeftAndRightHeldTogetherGoLeftAndThenDitherAtTheLeftStop) {
    cargar();
    bajar(kIzquierda);
    bajar(kDerecha);
    bajar(kArriba);
    bajar(kAbajo);
    wait(3);
    const float paso = 15.0f / 60;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        EXPECT_NEAR(x(), manejadorCoordenadas::kTopeIzquierda, paso + 1e-3f);
        EXPECT_NEAR(y(), manejadorCoordenadas::kTopeArriba, paso + 1e-3f);
    }
}

TEST_F(Coordenadas, ATapMovesNothingButLiftsTheButtonAndTheCheckStillReads) {
    cargar();
    tocar(kIzquierda);
    wait(0.5);
    EXPECT_FLOAT_EQ(x(), -71);
    EXPECT_FALSE(botones[kIzquierda]->presionado());
    EXPECT_NEAR(botones[kIzquierda]->object().localPosition().y, 1, 1e-4f);
    fijar(5, 4);
    EXPECT_TRUE(encendida(0));
    EXPECT_TRUE(store().getBool("coordenadaAfijada", false));
    EXPECT_EQ(unaVez("sCorrecto"), 1);
}

TEST_F(Coordenadas, ABCInAnyOrderLowerTheBarOnceASecondAfterTheThirdAndDAloneNothing) {
    cargar();
    fijar(3, 5);  // D
    wait(2);
    EXPECT_TRUE(encendida(3));
    EXPECT_FALSE(bajada());
    fijar(4, 1);  // C
    fijar(5, 4);  // A
    wait(2);
    EXPECT_FALSE(bajada());
    fijar(2, 5);  // B
    wait(0.95);
    EXPECT_FALSE(bajada());
    wait(0.1);
    EXPECT_TRUE(bajada());
    wait(1);
    EXPECT_TRUE(camaraEn(kNodo));
    EXPECT_EQ(unaVez("sCorrecto"), 4);

    // Later releases and checks leave the camera where the player took it.
    camara->setPosition(kInicio);
    tocar(kArriba);
    fijar(2, 5);
    wait(2);
    EXPECT_TRUE(camaraEn(kInicio));
    EXPECT_EQ(unaVez("sCorrecto"), 5) << "a fixed target matches again";
}

TEST_F(Coordenadas, ASceneCreatedWithABCFixedLowersTheBarOnTheFirstReleaseOnly) {
    for (const char* k : {"coordenadaAfijada", "coordenadaBfijada", "coordenadaCfijada"})
        store().setBool(k, true);
    cargar();
    EXPECT_TRUE(encendida(0) && encendida(1) && encendida(2));
    EXPECT_FALSE(encendida(3));
    wait(2);
    EXPECT_FALSE(bajada());
    tocar(kIzquierda);
    EXPECT_TRUE(bajada());
    wait(1);
    EXPECT_TRUE(camaraEn(kNodo));

    // Created again with the bar down: no flight at all.
    cargar();
    tocar(kIzquierda);
    wait(1.5);
    EXPECT_TRUE(camaraEn(kInicio));
}

TEST_F(Coordenadas, AWrongCellFlashesTheUnlitLampsRedThreeTimesAndFixesNothing) {
    cargar();
    fijar(5, 4);  // A lit
    sonidos->clear();
    fijar(1, 1);
    EXPECT_EQ(unaVez("sError"), 1);
    EXPECT_TRUE(apagado->isKeywordEnabled("_EMISSION"));
    wait(0.25);
    EXPECT_EQ(apagado->getColor("_EmissionColor"), (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(encendida(0)) << "the lit lamp keeps its material";
    EXPECT_FALSE(encendida(1));
    // A second error during the flash: both end on the unlit glow.
    fijar(1, 2);
    wait(1.6);
    EXPECT_EQ(apagado->getColor("_EmissionColor"), (engine::Color{0, 0, 0, 1}));
    EXPECT_FALSE(store().getBool("coordenadaBfijada", false));
    wait(1);
    EXPECT_FALSE(bajada());
}

}  // namespace
