// The road of one click, from the key picked up to the saved flag: a locked chest carrying a
// usarItem and its chest mechanism, the inventory and the message panel.
#include <gtest/gtest.h>

#include "game/containers/escena_contenedores.h"
#include "game/inventory/tomarItem.h"

namespace {

class Camino : public EscenaContenedores {
  protected:
    static constexpr const char* kCofreAbierto = "cofreSotanoAbierto";

    void cargarSotano() {
        ranuras.clear();
        scene("Sotano", [&] {
            construirUI();
            auto& llave = make("LlaveSuelta");
            llave.addComponent<engine::BoxCollider>();
            tomar = &llave.addComponent<tomarItem>();
            tomar->item = item(kRequerido);
            tomar->llaveSalvado = "llaveSotanoTomada";

            auto& o = make("Contenedor");
            o.addComponent<engine::BoxCollider>();
            o.addComponent<engine::AudioSource>().clip = clip("sonido");
            contenedor = &o;
            uso = &o.addComponent<usarItem>();
            uso->llaveSalvado = kCofreAbierto;
            uso->itemRequerido = item(kRequerido);
            uso->mostrarAbierto = true;
            uso->retrasoAbierto = 1.5f;
            uso->mAbierto = textoDe("The chest opens");
            uso->animarApertura = true;
            armarCofre(o);
            cofre->llaveSalvado = kCofreAbierto;
        });
        grabadora->clear();
    }
    engine::Ref<tomarItem> tomar;
};

TEST_F(Camino, FromTheKeyInHandToTheChestOpenAgainAfterAReload) {
    GameManager::Idioma = "EN";
    cargarSotano();
    EXPECT_TRUE(visible(cofre->candado));

    // The key is picked up and is in hand.
    click(tomar->object());
    wait(1.1);
    ASSERT_TRUE(mismoItem(inv->itemSeleccionado, item(kRequerido)));
    EXPECT_EQ(guardado(), std::vector<int32_t>{kRequerido});
    grabadora->clear();

    // One click on the chest.
    click(*contenedor);
    EXPECT_TRUE(store().getBool(kCofreAbierto, false)) << "the flag is saved at once";
    EXPECT_TRUE(visible(cofre->llave)) << "the chest heard animarAbierto";
    EXPECT_EQ(sonidos(), Sonidos{"sLlave"});
    EXPECT_FALSE(inv->itemSeleccionado) << "dropped from the hand";
    EXPECT_TRUE(inv->items.empty()) << "the key is used up";
    EXPECT_TRUE(guardado().empty()) << "and gone from the saved items";

    // The open text comes after its delay.
    wait(1.4);
    EXPECT_NE(textoPanel(), "The chest opens");
    wait(0.2);
    EXPECT_EQ(textoPanel(), "The chest opens");

    wait(4.5);
    EXPECT_TRUE(abiertoCofre());
    EXPECT_FALSE(inv->abierto) << "the bar slid shut";

    // The next load of the scene: open at once, the key neither back in the scene nor carried.
    cargarSotano();
    EXPECT_TRUE(abiertoCofre());
    EXPECT_TRUE(uso->resuelto);
    EXPECT_TRUE(cofre->abierto);
    EXPECT_FALSE(tomar->object().activeSelf());
    EXPECT_TRUE(inv->items.empty());
    rt.log().clear();
    click(*contenedor);
    wait(3);
    EXPECT_TRUE(sonidos().empty());
    EXPECT_TRUE(rt.log().lines().empty()) << "a solved chest takes no click";
}

}  // namespace
