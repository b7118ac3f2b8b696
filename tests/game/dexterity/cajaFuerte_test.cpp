// The dial safes, turned for real: the pointer turns with the dial and meets the marks round
// it. Marks, counter-clockwise from the top: A 0°, D 60°, B 120°, E 180°, F 240°, C 300°; the
// pointer starts at 30°, so the basement's D B A C is right, right, then left, left, and the
// bathroom's A C D F is left, left, right, then left again.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/dexterity/botonCajaFuerte.h"
#include "game/dexterity/manejadorCajaFuerteBano.h"
#include "game/dexterity/manejadorCajaFuerteSotano.h"
#include "game/exploration/rotarEspecial.h"
#include "game/locks/escena_codigos.h"

namespace {

using engine::Color;
using engine::Object;

constexpr float kRadio = 0.1f;

class CajaFuerte : public codigos_test::EscenaCodigos {
  protected:
    static constexpr const char* kLlave = "cajaFuerteIzquierda";

    template <class T>
    T& montar() {
        olvidar();
        marcas.clear();
        T* caja = nullptr;
        scene("Bunker01_Ascensor", [&] {
            vista();
            auto& perilla = make("Perilla");
            perilla.setLocalEulerAngles({0, 0, 30});
            auto& puntero = make("Puntero", &perilla);
            puntero.setLocalPosition({0, kRadio, 0});
            auto& v = puntero.addComponent<engine::BoxCollider>();
            v.isTrigger = true;
            v.size = {0.02f, 0.02f, 0.05f};
            caja = &puntero.addComponent<T>();
            caja->llaveSalvado = kLlave;
            caja->perilla = &perilla;
            if constexpr (std::is_same_v<T, manejadorCajaFuerteSotano>)
                caja->regresar = regresar.get();
            auto& puerta = conSonido("Puerta", "bisagra");
            puerta.addComponent<rotarEspecial>().conLlave = true;
            caja->padre = &puerta;
            tarjeta = &make("Tarjeta");
            tarjeta->setActive(false);
            caja->contenidos.emplace_back(tarjeta);
            const std::pair<char, float> lugares[] = {{'A', 0},   {'D', 60},  {'B', 120},
                                                      {'E', 180}, {'F', 240}, {'C', 300}};
            for (auto [letra, grados] : lugares) {
                auto& m = make(std::string(1, letra));
                const float r = grados * 3.14159265f / 180;
                m.setLocalPosition({-kRadio * std::sin(r), kRadio * std::cos(r), 0});
                m.addComponent<engine::BoxCollider>().size = {0.02f, 0.02f, 0.02f};
                m.addComponent<engine::MeshRenderer>().setSharedMaterial(material("marca"));
                caja->sensores.emplace_back(&m);
                marcas[letra] = &m;
            }
            for (bool esDerecha : {false, true}) {
                auto& b = make(esDerecha ? "Derecha" : "Izquierda").addComponent<botonCajaFuerte>();
                b.manejador = caja;
                b.esDerecha = esDerecha;
                (esDerecha ? derecha : izquierda) = &b;
            }
        });
        dial = caja;
        return *caja;
    }
    // Holds a turn button for `segundos`.
    void girar(bool haciaDerecha, double segundos) {
        auto& b = haciaDerecha ? *derecha : *izquierda;
        b.onPointerDown();
        wait(segundos);
        b.onPointerUp();
    }
    // Holds left until the safe opens (at most `segundos`).
    void girarHastaAbrir(double segundos) {
        izquierda->onPointerDown();
        for (int i = 0; i < segundos * 60 && !dial->resuelto; ++i) frames(1);
        izquierda->onPointerUp();
    }
    Color color(char letra) {
        return marcas.at(letra)->getComponent<engine::MeshRenderer>()->material().color;
    }
    bool viva(char letra) {
        return marcas.at(letra)->getComponent<engine::BoxCollider>()->enabled();
    }
    float anguloPuerta() { return dial->padre->localEulerAngles().y; }

    std::map<char, Object*> marcas;
    Object* tarjeta = nullptr;
    engine::Ref<cajaFuertePerilla> dial;
    engine::Ref<botonCajaFuerte> izquierda, derecha;
};

const Color kVerde{0, 1, 0, 1};

TEST_F(CajaFuerte, DBACOpensTheBasementSafeAndItsDoorSwingsAfterTheCameraLeaves) {
    auto& caja = montar<manejadorCajaFuerteSotano>();
    girar(true, 3.2);  // to 126°: D and B
    EXPECT_EQ(caja.clave, "DB");
    EXPECT_EQ(enLog("Paso1"), 1);
    EXPECT_EQ(enLog("Paso2"), 1);
    EXPECT_EQ(color('D'), kVerde);
    EXPECT_FALSE(viva('B'));
    EXPECT_EQ(color('A'), Color::white());
    EXPECT_FALSE(caja.moverDerecha) << "released";

    girarHastaAbrir(8);  // back over B and D, then A and C
    ASSERT_TRUE(caja.resuelto);
    EXPECT_EQ(caja.clave, "DBAC");
    EXPECT_EQ(enLog("Paso3"), 1);
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_TRUE(tarjeta->activeSelf()) << "the contents at once";
    wait(0.45);
    EXPECT_EQ(oyente->veces, 0);
    wait(0.1);
    EXPECT_EQ(oyente->veces, 1) << "the camera leaves half a second later";
    wait(0.9);
    EXPECT_NEAR(anguloPuerta(), 0, 0.01) << "the door waits a second more";
    wait(2.1);
    EXPECT_NEAR(anguloPuerta(), 265, 0.05) << "swung to -95° by 3.5 s";
}

TEST_F(CajaFuerte, AWrongThirdMarkRevivesEveryMarkTheWrongOneIncluded) {
    auto& caja = montar<manejadorCajaFuerteSotano>();
    girar(true, 3.2);
    ASSERT_EQ(caja.clave, "DB");
    girar(true, 2.5);  // on to 201°, over E
    EXPECT_EQ(caja.clave, "");
    for (char l : std::string("ABCDEF")) {
        EXPECT_EQ(color(l), Color::white()) << l;
        EXPECT_TRUE(viva(l)) << l;
    }
    EXPECT_FALSE(caja.resuelto);
    EXPECT_FALSE(store().has(kLlave));
}

TEST_F(CajaFuerte, ADeadMarkAddsNothing) {
    auto& caja = montar<manejadorCajaFuerteSotano>();
    girar(true, 1.5);  // to 75°, over D
    ASSERT_EQ(caja.clave, "D");
    girar(false, 1.0);  // back to 45°, over D again
    EXPECT_EQ(caja.clave, "D");
    EXPECT_EQ(color('D'), kVerde);
    EXPECT_EQ(enLog("Paso1"), 1);
}

TEST_F(CajaFuerte, AnOpenSafeStaysOpenWhenALiveMarkResetsTheMarks) {
    auto& caja = montar<manejadorCajaFuerteSotano>();
    girar(true, 3.2);
    girarHastaAbrir(8);
    ASSERT_TRUE(caja.resuelto);
    girar(false, 2.5);  // on to F
    EXPECT_EQ(caja.clave, "");
    EXPECT_EQ(color('C'), Color::white());
    EXPECT_TRUE(caja.resuelto);
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_TRUE(tarjeta->activeSelf());
}

TEST_F(CajaFuerte, ABasementSafeFoundOpenIsPutBackOpenQuietly) {
    store().setBool(kLlave, true);
    auto& caja = montar<manejadorCajaFuerteSotano>();
    EXPECT_TRUE(caja.resuelto);
    EXPECT_NEAR(anguloPuerta(), 265, 0.01);
    EXPECT_TRUE(tarjeta->activeSelf());
    wait(2);
    EXPECT_EQ(sonidosEmpezados(), 0);
    EXPECT_EQ(oyente->veces, 0);
    EXPECT_EQ(caja.clave, "");
}

TEST_F(CajaFuerte, BothButtonsHeldCancelAndTheDialTurnsAtThirtyDegreesASecond) {
    auto& caja = montar<manejadorCajaFuerteSotano>();
    derecha->onPointerDown();
    izquierda->onPointerDown();
    wait(2);
    EXPECT_NEAR(caja.perilla->localEulerAngles().z, 30, 1e-3);
    izquierda->onPointerUp();
    wait(0.5);
    derecha->onPointerUp();
    EXPECT_NEAR(caja.perilla->localEulerAngles().z, 45, 0.01);
    EXPECT_EQ(caja.clave, "");
}

TEST_F(CajaFuerte, TheBathroomSafeUnlocksItsDoorAndIsPutBackOpen) {
    auto& caja = montar<manejadorCajaFuerteBano>();
    girar(false, 3.2);  // to -66°: A and C
    EXPECT_EQ(caja.clave, "AC");
    girar(true, 4.5);  // back over C and A to 69°: D
    EXPECT_EQ(caja.clave, "ACD");
    EXPECT_FALSE(caja.resuelto);
    girarHastaAbrir(8);  // left over D, A and C to F
    ASSERT_TRUE(caja.resuelto);
    EXPECT_EQ(caja.clave, "ACDF");
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_EQ(plays("bisagra"), 1) << "the door's own sound";
    EXPECT_EQ(caja.padre->tag(), "Rotable");
    EXPECT_FALSE(caja.padre->getComponent<rotarEspecial>()->conLlave);
    EXPECT_TRUE(tarjeta->activeSelf());
    wait(4);
    EXPECT_NEAR(anguloPuerta(), 0, 0.01) << "it does not swing by itself";
    EXPECT_EQ(oyente->veces, 0) << "nor sends the camera back";

    auto& otra = montar<manejadorCajaFuerteBano>();
    EXPECT_TRUE(otra.resuelto);
    EXPECT_TRUE(tarjeta->activeSelf());
    EXPECT_FALSE(otra.padre->getComponent<rotarEspecial>()->conLlave);
    EXPECT_EQ(sonidosEmpezados(), 0);
}

TEST_F(CajaFuerte, TheBasementsOrderDoesNotOpenTheBathroomSafe) {
    // The basement's turns, D B A C, on the bathroom's dial: D is already wrong.
    auto& caja = montar<manejadorCajaFuerteBano>();
    girar(true, 3.2);
    EXPECT_EQ(caja.clave, "");
    EXPECT_EQ(enLog("Paso1"), 0);
    girarHastaAbrir(8);
    EXPECT_FALSE(caja.resuelto);
    EXPECT_FALSE(store().has(kLlave));
    EXPECT_FALSE(tarjeta->activeSelf());
    EXPECT_EQ(caja.padre->getComponent<rotarEspecial>()->conLlave, true);
}

}  // namespace
