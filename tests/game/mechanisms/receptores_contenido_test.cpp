// The item sockets as scene data: the item-check fields and the three texts are declared
// once, on the socket base, and still read and shown for each socket.
#include <gtest/gtest.h>

#include <string>

#include "game/mechanisms/manejadorAjedrezItems.h"
#include "game/mechanisms/manejadorControlador.h"
#include "game/mechanisms/manejadorRobot.h"
#include "tests/engine/content/content_test_support.h"

namespace {

// Checks the shared socket fields from two sides. The first test asks the type registry for each
// mechanism by name and counts how often a field name turns up among its fields. The second loads
// a small JSON scene through the content fixture and compares one robot's members with the values
// written there, so it also covers resolving a reference and writing a field back out.
class ReceptoresContenido : public content_test::ContentTest {};

TEST_F(ReceptoresContenido, EverySocketHasTheSharedFieldsOnce) {
    for (const char* tipo : {"manejadorControlador", "manejadorAjedrezItems", "manejadorRobot"}) {
        const engine::TypeInfo* t = engine::Registry::instance().byName(tipo);
        ASSERT_NE(t, nullptr) << tipo;
        for (const char* campo :
             {"sonido", "resuelto", "itemConsumible", "retraso", "animarApertura", "animarCierre",
              "mAbierto", "mCerrado", "mAlternativo", "mensajeAbierto", "mensajeCerrado",
              "mensajeAlternativo"}) {
            int n = 0;
            // The comparison adds 0 or 1, so n is 0 for a missing field and 2 for one declared
            // again in a derived type.
            for (const engine::FieldInfo* f : t->allFields()) n += f->name == campo;
            EXPECT_EQ(n, 1) << tipo << "." << campo;
        }
    }
}

TEST_F(ReceptoresContenido, TheSharedFieldsAreReadForEachSocket) {
    // animarCierre is left out on purpose, so that its default can be checked below.
    scene("S", R"([
        {"name": "Fuente", "components": [{"type": "AudioSource"}]},
        {"name": "Robot", "components": [
            {"type": "manejadorRobot", "sonido": {"ref": "Fuente"}, "retraso": 2,
             "itemConsumible": false, "animarApertura": true, "llaveSalvadoA": "parteA"}]}])");
    ASSERT_TRUE(load("S")) << rt.lastLoadError;
    auto* fuente = comp<engine::AudioSource>("Fuente");
    auto* robot = comp<manejadorRobot>("Robot");
    ASSERT_TRUE(fuente && robot);
    EXPECT_EQ(robot->sonido.get(), fuente);
    EXPECT_FLOAT_EQ(robot->retraso, 2);
    EXPECT_FALSE(robot->itemConsumible);
    EXPECT_TRUE(robot->animarApertura);
    EXPECT_FALSE(robot->animarCierre);
    EXPECT_EQ(robot->llaveSalvadoA, "parteA");
    // The scene gives the whole number 2; written back, it comes out as a float.
    EXPECT_EQ(robot->type()->field("retraso")->write(*robot), engine::Json(2.0f));
}

}  // namespace
