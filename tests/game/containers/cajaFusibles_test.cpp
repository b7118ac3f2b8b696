// The fuse box, moment by moment: the key goes in and turns with its sounds, the door swings
// from 4 s, the read-out turns into "0.0v" from 6 s to 8 s and the lamp goes out then; a
// refusal rattles the door; a saved box comes back open and silent.
#include <gtest/gtest.h>

#include "game/containers/escena_contenedores.h"

namespace {

// SetUp() arms an unsaved box for each test; a test that needs another start loads the scene a
// second time over it. The helpers go through caja on each call, so they follow the reload.
class CajaFusibles : public EscenaContenedores {
  protected:
    void SetUp() override { cargar(&EscenaContenedores::armarCajaFusibles); }
    float llaveX() const { return caja->llave->localPosition().x; }
    const std::string& lectura() const { return caja->voltaje->text; }
    // Compares the material itself, not its colour: the lamp counts as out once it wears apagado.
    bool luzApagada() const { return caja->luz->sharedMaterial() == apagado; }
};

TEST_F(CajaFusibles, TheKeyGoesInAndTurnsWithItsSounds) {
    usar();
    EXPECT_TRUE(visible(caja->llave));
    EXPECT_EQ(sonidos(), Sonidos{"sInsertar"});
    hasta(0.45);
    EXPECT_EQ(llaveX(), 0) << "waits 0.5 s";
    hasta(1.0);
    EXPECT_GT(llaveX(), 0);
    EXPECT_LT(llaveX(), 0.0781f);
    hasta(1.55);
    EXPECT_TRUE(cerca(llaveX(), 0.0781f));
    EXPECT_EQ(sonidos(), Sonidos{"sInsertar"}) << "the turn has not begun";
    EXPECT_TRUE(quieto(caja->llave));
    hasta(1.7);
    EXPECT_EQ(sonidos(), (Sonidos{"sInsertar", "sGirar"})) << "the turn's sound as it starts";
    // Two whole turns end where they began, so only a look in mid-turn can show that the key
    // turned at all.
    hasta(2.0);
    EXPECT_FALSE(quieto(caja->llave)) << "turning";
    hasta(3.65);
    EXPECT_TRUE(quieto(caja->llave)) << "two whole turns bring it round";
}

TEST_F(CajaFusibles, TheDoorSwingsThenTheReadOutFallsAndTheLampGoesOut) {
    usar();
    hasta(3.95);
    EXPECT_TRUE(quieto(caja->puerta)) << "the door waits 4 s";
    hasta(5);
    EXPECT_FALSE(quieto(caja->puerta));
    hasta(5.95);
    EXPECT_EQ(lectura(), "12.5v");
    EXPECT_FALSE(luzApagada());
    hasta(6.05);
    EXPECT_TRUE(giro(caja->puerta, {0.001f, 155, 0.001f})) << "swung open in 2 s";
    hasta(7);
    // Halfway through the change the text is neither the old reading nor the new one; which
    // letters it shows is left open.
    EXPECT_NE(lectura(), "12.5v") << "being replaced letter by letter";
    EXPECT_NE(lectura(), "0.0v");
    EXPECT_FALSE(luzApagada());
    hasta(7.95);
    EXPECT_FALSE(luzApagada());
    hasta(8.05);
    EXPECT_EQ(lectura(), "0.0v");
    EXPECT_TRUE(luzApagada()) << "the lamp goes out as the read-out is complete";
    EXPECT_EQ(sonidos().size(), 2u) << "no sound beyond the key's";
}

TEST_F(CajaFusibles, WithoutTheKeyTheDoorRattlesAndNothingOpens) {
    tocar();
    EXPECT_EQ(sonidos(), Sonidos{"sCerrado"});
    // The rattle shows at 0.1 s and is over by 1.1 s with the door back at rest, so a refusal does
    // not leave it ajar.
    hasta(0.1);
    EXPECT_FALSE(quieto(caja->puerta));
    hasta(1.1);
    EXPECT_TRUE(quieto(caja->puerta));
    EXPECT_FALSE(visible(caja->llave));
    EXPECT_EQ(lectura(), "12.5v");
    EXPECT_FALSE(luzApagada());

    // A wrong item is refused the same way.
    inv->AgregarItem(item(kEntregado));
    inv->SeleccionarItem(item(kEntregado));
    // Drops the first refusal's sound, so the single sCerrado heard next belongs to the wrong
    // item.
    grabadora->clear();
    click(*contenedor);
    EXPECT_EQ(sonidos(), Sonidos{"sCerrado"});
    EXPECT_FALSE(store().has(kLlave));
}

TEST_F(CajaFusibles, ASavedBoxComesBackOpenAtOnceAndSilent) {
    store().setBool(kLlave, true);
    // Loaded again because SetUp() built its box before the key was stored.
    cargar(&EscenaContenedores::armarCajaFusibles);
    EXPECT_TRUE(caja->resuelto);
    EXPECT_TRUE(abiertaCajaFusibles());
    frames(30);
    EXPECT_TRUE(sonidos().empty());
    tocar();
    EXPECT_TRUE(sonidos().empty()) << "its usarItem is solved: no rattle";
}

TEST_F(CajaFusibles, ADesignerSetSourcePlaysTheClipsAndAnEmptyOneFallsBackToTheOwn) {
    struct Caso {
        const char* nombre;
        bool altavoz;
        std::string etiqueta;
    } casos[] = {
        {"designer-set", true, "Contenedor/Altavoz"},
        {"left empty", false, "Contenedor"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ranuras.clear();
        // Built here instead of through cargar(), so that sonido can be emptied or set while the
        // scene is being made. The recorded label is the path of the source that played, which
        // tells the two cases apart.
        scene("Sala", [&] {
            construirUI();
            auto& o = make("Contenedor");
            o.addComponent<engine::AudioSource>();
            contenedor = &o;
            armarCajaFusibles(o);
            caja->sonido = nullptr;
            if (c.altavoz) caja->sonido = &make("Altavoz", &o).addComponent<engine::AudioSource>();
        });
        grabadora->clear();
        contenedor->send("animarCerrado");
        // Stops the test when nothing was recorded, as the index 0 below needs an event to read.
        ASSERT_EQ(grabadora->events().size(), 1u);
        EXPECT_EQ(grabadora->events()[0].label, c.etiqueta);
    }
}

}  // namespace
