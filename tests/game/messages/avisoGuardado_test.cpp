// The save notice: the player is told on the message panel when progress stops reaching the
// save file and when it reaches it again, once each way, and a change made where no panel is
// shown is told in the next room that has one.
#include "game/messages/avisoGuardado.h"

#include <gtest/gtest.h>

#include "engine/store/store_test_support.h"
#include "engine/ui/graphic.h"
#include "game/fixture.h"
#include "game/inventory/escena_inventario.h"
#include "game/messages/mostrarMensaje.h"

namespace {

class AvisoGuardado : public GameFixture {
  protected:
    engine::Store enMemoria;  // for a save that cannot be opened
    void SetUp() override {
        guardado.onProblem = [](const std::string&) {};
        ASSERT_TRUE(guardado.open(dir / "save.db").ok);
        rt.setStore(&guardado);
    }
    // The rooms go while the stores they tell about are still there.
    void TearDown() override {
        scene("Fin", [] {});
    }

    // A room with the message panel and the notice beside it.
    void sala(const std::string& nombre = "Sala") {
        scene(nombre, [&] {
            auto& mensajero = make("MensajeDinamico");
            mensajero.addComponent<engine::Image>().color.a = 0;
            auto& texto = make("Texto", &mensajero).addComponent<engine::Text>();
            panel = &mensajero.addComponent<mostrarMensaje>();
            panel->mensaje = &texto;
            auto& aviso = mensajero.addComponent<avisoGuardado>();
            aviso.sinGuardar = textoDe("Not saved");
            aviso.guardadoDeNuevo = textoDe("Saved again");
        });
    }
    std::string& enPantalla() { return panel->mensaje->text; }

    store_test::TempDir dir;
    engine::Store guardado;
    engine::Ref<mostrarMensaje> panel;
};

TEST_F(AvisoGuardado, AFullDiskIsToldOnceAndTheReturnOnce) {
    sala();
    store().setBool("a", true);
    frames(2);
    EXPECT_EQ(enPantalla(), "") << "nothing to tell while progress is kept";
    {
        store_test::DiskFull lleno;
        ASSERT_TRUE(lleno.active());
        store().setBool("b", true);
        EXPECT_EQ(enPantalla(), "Not saved");
        enPantalla().clear();
        store().setBool("c", true);
        frames(2);
        EXPECT_EQ(enPantalla(), "") << "told once, however many writes fail";
    }
    store().setBool("d", true);
    EXPECT_EQ(enPantalla(), "Saved again");
    enPantalla().clear();
    store().setBool("e", true);
    EXPECT_EQ(enPantalla(), "");
}

TEST_F(AvisoGuardado, AChangeWhereNoPanelIsShownIsToldInTheNextRoom) {
    scene("Titulo", [] {});
    {
        store_test::DiskFull lleno;
        ASSERT_TRUE(lleno.active());
        store().setString("IdiomaActual", "ES");
    }
    EXPECT_FALSE(store().keeping());
    GameManager::Idioma = "ES";
    sala();
    EXPECT_EQ(enPantalla(), "Not saved (ES)") << "in the player's language";
    sala("Otra");
    EXPECT_EQ(enPantalla(), "") << "a room after it does not tell it again";
}

TEST_F(AvisoGuardado, AStoreWithoutAFileIsToldAtItsFirstWrite) {
    enMemoria.onProblem = [](const std::string&) {};
    EXPECT_FALSE(enMemoria.open(dir.path()).ok) << "a folder is no save";
    rt.setStore(&enMemoria);
    sala();
    EXPECT_EQ(enPantalla(), "") << "no progress made yet";
    store().setBool("a", true);
    EXPECT_EQ(enPantalla(), "Not saved");
}

}  // namespace
