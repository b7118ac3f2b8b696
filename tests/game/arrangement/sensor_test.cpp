// The position sensor: active, and green, only while the object of its expected name stands in
// it; and the puzzles' check of a row of sensors.
#include <gtest/gtest.h>

#include "escena_arreglos.h"

namespace {

using engine::Color;
using engine::Object;

class Sensor : public arreglos_test::EscenaArreglos {};

TEST_F(Sensor, OnlyTheExpectedObjectTurnsItOnAndGreen) {
    sensorPosicion* s = nullptr;
    Object *libro = nullptr, *otro = nullptr;
    scene("Estudio", [&] {
        s = &sensor("Sensor", {0, 0, 0}, "LibroRojo");
        libro = &make("LibroRojo");
        volumen(*libro, 0.05f);
        libro->setLocalPosition({3, 0, 0});
        otro = &make("LibroAzul");
        volumen(*otro, 0.05f);
    });
    auto* malla = s->object().getComponent<engine::MeshRenderer>();
    frames(1);
    EXPECT_FALSE(s->activo) << "another book stands in it";

    libro->setPosition({0, 0, 0});
    frames(1);
    EXPECT_TRUE(s->activo);
    EXPECT_EQ(malla->material().color, (Color{0, 1, 0, 1}));

    otro->setPosition({3, 0, 0});  // the other one leaving changes nothing
    frames(1);
    EXPECT_TRUE(s->activo);

    libro->setPosition({3, 3, 0});
    frames(1);
    EXPECT_FALSE(s->activo);
    EXPECT_EQ(malla->material().color, Color::white());
}

TEST_F(Sensor, ARowIsCompleteWhenEverySensorHoldsItsPiece) {
    std::vector<engine::Ref<sensorPosicion>> fila;
    scene("Estudio", [&] {
        for (int i = 0; i < 3; ++i) fila.emplace_back(&sensor("S" + std::to_string(i), {}, "x"));
    });
    auto& quien = *fila[0];
    fila[0]->activo = fila[2]->activo = true;
    EXPECT_FALSE(sensorPosicion::todosActivos(quien, fila));
    EXPECT_EQ(enLog("sensor: True"), 1);
    EXPECT_EQ(enLog("sensor: False"), 1) << "it stops at the first sensor without its piece";

    fila[1]->activo = true;
    EXPECT_TRUE(sensorPosicion::todosActivos(quien, fila));
    EXPECT_EQ(enLog("sensor: True"), 4);

    fila.emplace_back(nullptr);  // a sensor the scene no longer has
    EXPECT_FALSE(sensorPosicion::todosActivos(quien, fila));
    EXPECT_FALSE(sensorPosicion::todosActivos(quien, {})) << "an empty row never opens";
}

}  // namespace
