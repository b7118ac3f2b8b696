// The sequential lever box: six levers set in order by the up and down buttons, the check half
// a second after the last movement, the drawer a quarter of a second after that, the snap back
// of a wrong row, and a solved reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/arrangement/sensorPosicion.h"
#include "game/exploration/exploracion_support.h"
#include "game/fixture.h"
#include "game/locks/botonSecuencial.h"
#include "game/locks/manejadorCajaSecuencial.h"

namespace {

using engine::Object;
using engine::Quat;
using engine::Vec3;
using exploracion_test::degreesBetween;

constexpr const char* kLlave = "secuencialAbierto";
constexpr Vec3 kManija{0, 0.1f, 0};      // the handle the sensors see, on each lever
const std::string kCorrecto = "SSBSBB";  // S up, B down

class CajaSecuencial : public GameFixture {
  protected:
    CajaSecuencial() { sonidos = exploracion_test::grabarSonido(rt); }

    void montar() {
        palancas.clear();
        scene("Piscina", [&] {
            Object& caja = make("Caja");
            caja.addComponent<engine::AudioSource>().clip = exploracion_test::clip("exito");
            auto& m = caja.addComponent<manejadorCajaSecuencial>();
            box = &m;
            m.llaveSalvado = kLlave;
            m.sPalanca = exploracion_test::clip("palanca");
            gaveta = &make("Gaveta", &caja);
            gaveta->setLocalPosition({0, -0.1f, 0.02f});
            m.Gaveta = gaveta;
            contenido = &make("Reina", gaveta);
            contenido->setActive(false);
            m.contenido = contenido;
            for (size_t i = 0; i < kCorrecto.size(); ++i) {
                Object& p = make("Palanca" + std::to_string(i), &caja);
                p.setLocalPosition({0.1f * static_cast<float>(i), 0, 0});
                p.setLocalEulerAngles(manejadorCajaSecuencial::kReposo);
                Object& manija = make("Manija" + std::to_string(i), &p);
                manija.setLocalPosition(kManija);
                manija.addComponent<engine::BoxCollider>().size = Vec3(0.02f);
                manija.getComponent<engine::BoxCollider>()->isTrigger = true;
                // Up turns -30 from rest, down +30.
                const float x = kCorrecto[i] == 'S' ? -60.0f : 0.0f;
                Object& s = make("Sensor" + std::to_string(i));
                s.setLocalPosition(p.position() + engine::quatFromEuler({x, 0, 0}) * kManija);
                s.addComponent<engine::BoxCollider>().size = Vec3(0.04f);
                s.getComponent<engine::BoxCollider>()->isTrigger = true;
                s.addComponent<engine::MeshRenderer>();
                auto& sp = s.addComponent<sensorPosicion>();
                sp.valor = manija.name();
                m.sensores.emplace_back(&sp);
                m.palancas.emplace_back(&p);
                palancas.push_back(&p);
            }
            subir = &boton("Subir", caja, "subirPalanca");
            bajar = &boton("Bajar", caja, "bajarPalanca");
        });
        frames(1);
    }
    Object& boton(const std::string& nombre, Object& caja, const std::string& mensaje) {
        Object& b = make(nombre);
        auto& s = b.addComponent<botonSecuencial>();
        s.manejador = &caja;
        s.mensaje = mensaje;
        return b;
    }
    // One press per letter, `pausa` seconds apart; ends at the last press.
    void pulsar(const std::string& s, double pausa = 0.1) {
        for (size_t i = 0; i < s.size(); ++i) {
            if (i) wait(pausa);
            click(s[i] == 'S' ? *subir : *bajar);
        }
    }
    // Each press once the lever before has stopped: only the last movement schedules a check.
    void pulsarDespacio(const std::string& s) { pulsar(s, 1.05); }
    float giro(size_t i) const {
        return degreesBetween(palancas[i]->localRotation(),
                              engine::quatFromEuler(manejadorCajaSecuencial::kReposo));
    }
    int lineas(const std::string& l) {
        const auto& v = rt.log().lines();
        return static_cast<int>(std::count(v.begin(), v.end(), l));
    }

    std::shared_ptr<engine::RecordingAudioBackend> sonidos;
    engine::Ref<manejadorCajaSecuencial> box;
    std::vector<Object*> palancas;
    Object *gaveta = nullptr, *contenido = nullptr, *subir = nullptr, *bajar = nullptr;
};

TEST_F(CajaSecuencial, TheRightRowOpensTheDrawerThreeQuartersOfASecondAfterTheLastMovement) {
    montar();
    pulsarDespacio(kCorrecto);
    EXPECT_EQ(box->palancaActual, 6);
    wait(1);  // the last lever's movement ends
    EXPECT_NEAR(giro(0), 30, 0.5);
    EXPECT_NEAR(giro(2), 30, 0.5);
    EXPECT_EQ(
        exploracion_test::reproducciones(*sonidos, "palanca", engine::AudioEvent::Kind::OneShot),
        6);
    wait(0.45);
    EXPECT_FALSE(box->resuelto);
    wait(0.1);
    EXPECT_TRUE(box->resuelto);
    EXPECT_EQ(lineas("Caja Resueltos"), 1);
    EXPECT_EQ(lineas("sensor: True"), 6);
    EXPECT_TRUE(contenido->activeSelf());
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_EQ(exploracion_test::reproducciones(*sonidos, "exito", engine::AudioEvent::Kind::Play),
              1);
    EXPECT_FLOAT_EQ(gaveta->localPosition().z, 0.02f);
    wait(0.25);
    EXPECT_GT(gaveta->localPosition().z, 0.02f) << "the drawer is on its way";
    wait(1);
    EXPECT_NEAR(gaveta->localPosition().z, manejadorCajaSecuencial::kGavetaAbierta, 1e-5);
}

TEST_F(CajaSecuencial, AWrongRowSnapsEveryLeverBackAndTheNextPressMovesTheFirst) {
    montar();
    pulsarDespacio("SSBSBS");
    wait(1.45);
    EXPECT_EQ(box->palancaActual, 6);
    wait(0.1);
    EXPECT_EQ(box->palancaActual, 0);
    EXPECT_FALSE(box->resuelto);
    EXPECT_EQ(lineas("sensor: False"), 1);
    wait(0.3);
    for (size_t i = 0; i < palancas.size(); ++i) EXPECT_NEAR(giro(i), 0, 0.01) << i;
    EXPECT_FALSE(contenido->activeSelf());
    EXPECT_FALSE(store().has(kLlave));

    click(*bajar);
    wait(1.1);
    EXPECT_NEAR(giro(0), 30, 0.5) << "the first lever again";
    EXPECT_NEAR(giro(1), 0, 0.01);
    EXPECT_EQ(box->palancaActual, 1);
}

TEST_F(CajaSecuencial, UpAfterTheSixthResetsAtOnceAndDownDoesNothing) {
    montar();
    pulsarDespacio(kCorrecto);
    wait(1.1);
    click(*bajar);
    EXPECT_EQ(box->palancaActual, 6) << "down at the end does nothing";
    click(*subir);
    EXPECT_EQ(box->palancaActual, 0);
    wait(0.3);
    for (size_t i = 0; i < palancas.size(); ++i) EXPECT_NEAR(giro(i), 0, 0.01) << i;
    wait(2);
    EXPECT_FALSE(box->resuelto) << "a reset row is not checked";
    EXPECT_FALSE(contenido->activeSelf());
}

TEST_F(CajaSecuencial, PressesAreNeverBlocked) {
    montar();
    pulsar(kCorrecto);  // every lever still turning when the sixth is pressed
    wait(0.5);
    EXPECT_FALSE(box->resuelto);
    wait(1.1);  // the first lever to stop with the row full scheduled the check
    EXPECT_TRUE(box->resuelto);
}

// Pressed close together, every lever that stops with the row full schedules a check; the
// first one fails and resets, and those still due must leave the next try alone.
TEST_F(CajaSecuencial, ChecksStillDueFromAResetRowLeaveTheNextTryAlone) {
    montar();
    pulsar("SSSSB");
    wait(0.3);
    click(*bajar);
    wait(0.85);  // the first check has failed and reset; four more are due
    ASSERT_EQ(box->palancaActual, 0);
    click(*subir);
    wait(1.2);
    EXPECT_EQ(box->palancaActual, 1);
    EXPECT_NEAR(giro(0), 30, 0.5) << "not snapped back by the second check";
}

TEST_F(CajaSecuencial, ASolvedBoxComesBackOpen) {
    store().setBool(kLlave, true);
    montar();
    EXPECT_TRUE(box->resuelto);
    EXPECT_FLOAT_EQ(gaveta->localPosition().z, manejadorCajaSecuencial::kGavetaAbierta);
    EXPECT_FLOAT_EQ(gaveta->localPosition().y, -0.1f);
    EXPECT_TRUE(contenido->activeSelf());
    pulsar("BBBBBB");  // the levers still move, and nothing is checked
    wait(2);
    EXPECT_EQ(box->palancaActual, 6);
    EXPECT_EQ(exploracion_test::reproducciones(*sonidos, "exito", engine::AudioEvent::Kind::Play),
              0);
}

}  // namespace
