// The laser: the cake first, then the fourth position and the fifth colour; the exchange
// shows the gun and is saved; a device found exchanged shows the gun whatever the cake's key.
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/dexterity/botonLaser.h"
#include "game/dexterity/manejadorRayoLaser.h"
#include "game/locks/escena_codigos.h"

namespace {

using engine::MaterialPtr;

class Laser : public codigos_test::EscenaCodigos {
  protected:
    static constexpr const char* kLlave = "pastelColocado";

    void montar(size_t posiciones = 5, size_t colores = 5) {
        olvidar();
        scene("Bunker06_Laboratorio", [&] {
            auto& o = conSonido("Laser", "selector");
            volumen = &o.addComponent<engine::BoxCollider>();
            laser = &o.addComponent<manejadorRayoLaser>();
            laser->llaveSalvado = kLlave;
            laser->apagado = apagado;
            laser->sCambiar = codigos_test::clip("cambio");
            laser->sError = codigos_test::clip("error");
            laser->sColocar = codigos_test::clip("colocar");
            colorMat.clear();
            for (size_t i = 0; i < colores; ++i) {
                colorMat.push_back(material("color" + std::to_string(i)));
                laser->materiales.push_back(colorMat.back());
            }
            for (size_t i = 0; i < posiciones; ++i) {
                auto& l = make("Luz" + std::to_string(i), &o).addComponent<engine::MeshRenderer>();
                l.setSharedMaterial(apagado);
                laser->luces.emplace_back(&l);
            }
            pastel = &make("Pastel", &o);
            pastel->setActive(false);
            pistola = &make("Pistola", &o);
            pistola->setActive(false);
            laser->pastel = pastel;
            laser->pistola = pistola;
            for (int f = 0; f < 3; ++f) {
                auto& b = make("Boton" + std::to_string(f), &o).addComponent<botonLaser>();
                b.padre = laser.get();
                b.miFuncion = f;
                botones[f] = &b;
            }
        });
    }
    void pulsar(int funcion, int veces = 1) {
        for (int i = 0; i < veces; ++i) {
            botones[funcion]->onPointerDown();
            frames(1);
            botones[funcion]->onPointerUp();
            frames(1);
        }
    }
    MaterialPtr en(size_t posicion) { return laser->luces[posicion]->sharedMaterial(); }

    MaterialPtr apagado = material("apagado");
    std::vector<MaterialPtr> colorMat;
    engine::Ref<manejadorRayoLaser> laser;
    engine::Ref<engine::BoxCollider> volumen;
    engine::Object *pastel = nullptr, *pistola = nullptr;
    engine::Ref<botonLaser> botones[3];
};

TEST_F(Laser, TheCakeThenTheFourthPositionAndTheFifthColourGiveTheGun) {
    montar();
    laser->object().send("animarAbierto");
    EXPECT_TRUE(laser->pastelColocado);
    EXPECT_TRUE(pastel->activeSelf());
    EXPECT_FALSE(volumen->enabled()) << "the device takes no more clicks";
    EXPECT_EQ(oneShots("colocar"), 1);

    pulsar(0, 3);
    pulsar(1, 4);
    EXPECT_EQ(laser->posActual, 3);
    EXPECT_EQ(laser->matActual, 4);
    EXPECT_EQ(plays("selector"), 7) << "every selector press sounds";
    EXPECT_EQ(en(3), colorMat[4]);
    pulsar(2);
    EXPECT_EQ(enLog("Resuelto bitch x3"), 1);
    EXPECT_EQ(oneShots("cambio"), 1);
    EXPECT_EQ(oneShots("error"), 0);
    EXPECT_FALSE(pastel->activeSelf());
    EXPECT_TRUE(pistola->activeSelf());
    EXPECT_TRUE(store().getBool(manejadorRayoLaser::kIntercambiado, false));
}

TEST_F(Laser, FiringTheRightSettingBeforeTheCakeIsAnError) {
    montar();
    pulsar(0, 3);
    pulsar(1, 4);
    pulsar(2);
    EXPECT_EQ(oneShots("error"), 1);
    EXPECT_EQ(enLog("MIA MIA MIA MIAUUU"), 1);
    EXPECT_FALSE(pistola->activeSelf());
    EXPECT_FALSE(store().has(manejadorRayoLaser::kIntercambiado));

    laser->object().send("animarAbierto");
    pulsar(1);  // the sixth colour is the first again
    pulsar(2);
    EXPECT_EQ(laser->matActual, 0);
    EXPECT_EQ(oneShots("error"), 2);
}

TEST_F(Laser, FivePressesWrapTheBeamAndOnlyTheLitPositionShowsAColour) {
    montar();
    pulsar(1, 2);
    pulsar(0, 5);
    EXPECT_EQ(laser->posActual, 0);
    EXPECT_EQ(laser->matActual, 2) << "the colour stays";
    EXPECT_EQ(en(0), colorMat[2]);
    pulsar(0, 2);
    pulsar(1);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(en(i), i == 2 ? colorMat[3] : apagado) << i;
}

TEST_F(Laser, TheExchangeWinsAtRestore) {
    struct Caso {
        bool pastel, intercambiado;
        bool vePastel, vePistola, volumen;
    };
    const Caso casos[] = {
        {false, false, false, false, true},
        {true, false, true, false, false},
        {true, true, false, true, false},
        {false, true, false, true, false},
    };
    for (const Caso& c : casos) {
        store().deleteAll();
        if (c.pastel) store().setBool(kLlave, true);
        if (c.intercambiado) store().setBool(manejadorRayoLaser::kIntercambiado, true);
        montar();
        EXPECT_EQ(pastel->activeSelf(), c.vePastel) << c.pastel << c.intercambiado;
        EXPECT_EQ(pistola->activeSelf(), c.vePistola) << c.pastel << c.intercambiado;
        EXPECT_EQ(volumen->enabled(), c.volumen) << c.pastel << c.intercambiado;
        EXPECT_EQ(laser->pastelColocado, c.pastel);
        EXPECT_EQ(laser->pastelIntercambiado, c.intercambiado);
        EXPECT_EQ(sonidosEmpezados(), 0);
    }
}

TEST_F(Laser, WithoutPositionsOrColoursItOnlyLogs) {
    for (auto [posiciones, colores] : {std::pair<size_t, size_t>{0, 5}, {5, 0}, {0, 0}}) {
        montar(posiciones, colores);
        laser->object().send("animarAbierto");
        olvidar();
        pulsar(0);
        pulsar(1);
        pulsar(2);
        EXPECT_EQ(sonidosEmpezados(), 0) << posiciones << " " << colores;
        EXPECT_EQ(rt.log().lines().size(), 3u) << posiciones << " " << colores;
        EXPECT_EQ(laser->posActual, 0);
        EXPECT_FALSE(pistola->activeSelf());
    }
}

TEST_F(Laser, TheContentCheckAsksForFourPositionsAndFiveColours) {
    const auto* tipo = engine::Registry::instance().byType(typeid(manejadorRayoLaser));
    ASSERT_TRUE(tipo && tipo->check);
    struct Caso {
        size_t posiciones, colores;
        std::vector<std::string> campos;
    };
    const Caso casos[] = {
        {4, 5, {}}, {3, 5, {"luces"}}, {4, 4, {"materiales"}}, {0, 0, {"luces", "materiales"}}};
    for (const Caso& c : casos) {
        montar(c.posiciones, c.colores);
        std::vector<std::string> campos;
        tipo->check(*laser, [&](const std::string& f, const std::string&) { campos.push_back(f); });
        EXPECT_EQ(campos, c.campos) << c.posiciones << " " << c.colores;
    }
}

}  // namespace
