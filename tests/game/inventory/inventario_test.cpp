// The inventory bar: order and removal, the saved list, the selection, the slide, the
// full-inventory message, and the faults of damaged saves, overfull bars and empty references.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "game/inventory/escena_inventario.h"

namespace {

using Ids = std::vector<int>;
using Guardados = std::vector<int32_t>;
// Tolerance for positions at the end of a slide, which are reached by interpolation.
constexpr float kCasi = 1e-3f;

// Each test starts with the full UI and an empty bar. Calling cargar() again plays the part of
// entering the next scene: the objects are rebuilt, while the store keeps what was saved.
class Inventario : public EscenaInventario {
  protected:
    void SetUp() override { cargar(); }
    void cargar() {
        // construirUI() appends its slots, so without this a second load would leave the old
        // scene's five pointers in front and ranuras[0] would point to an object of that scene.
        ranuras.clear();
        scene("Casa", [&] { construirUI(); });
    }
    // Adding also starts the opening slide. A test that closes the bar afterwards has to wait for
    // that slide first.
    void agregar(const Ids& ids) {
        for (int id : ids) inv->AgregarItem(item(id));
    }
    bool enLog(const std::string& parte) {
        auto& l = rt.log().lines();
        return std::any_of(l.begin(), l.end(), [&](const std::string& s) {
            return s.find(parte) != std::string::npos;
        });
    }
};

TEST_F(Inventario, AFirstLaunchStartsEmptyAndWritesNothingUntilTheFirstItem) {
    EXPECT_TRUE(inv->items.empty());
    EXPECT_TRUE(inv->guardador.empty());
    EXPECT_FALSE(store().has(inventario::kLlave));
    // With nothing saved the slots are not redrawn and keep the picture set by the scene.
    for (auto* r : ranuras) EXPECT_EQ(r->getComponent<engine::Image>()->sprite, "escena");
    inv->AgregarItem(item(3));
    EXPECT_EQ(guardado(), Guardados{3});
}

TEST_F(Inventario, ItemsFillTheSlotsInOrderAndEveryChangeIsSaved) {
    agregar({4, 1, 6});
    EXPECT_EQ(idsLlevados(), (Ids{4, 1, 6}));
    EXPECT_EQ(inv->guardador, (Guardados{4, 1, 6}));
    EXPECT_EQ(guardado(), (Guardados{4, 1, 6}));
    EXPECT_EQ(ranurasMostradas(), (Ids{4, 1, 6, -1, -1}));
    // After a redraw the name label stands under the last filled slot.
    EXPECT_FLOAT_EQ(inv->nombre->object().localPosition().y, alturaRanura(2) - 10);
    // Only the height follows the slot; 7 is the x that the scene gave the label.
    EXPECT_FLOAT_EQ(inv->nombre->object().localPosition().x, 7);
}

TEST_F(Inventario, RemovingTheSecondOfThreeShiftsTheThirdAndSavesTwo) {
    agregar({0, 1, 2});
    // The opening slide must be over, because a close request during it would be ignored and the
    // last check would fail.
    wait(1.1);
    ASSERT_TRUE(inv->abierto);
    inv->removerItem(item(1));
    EXPECT_EQ(ranurasMostradas(), (Ids{0, 2, -1, -1, -1}));
    EXPECT_EQ(guardado(), (Guardados{0, 2}));
    // The slot that became free shows the empty picture; its image is not switched off.
    EXPECT_TRUE(ranuras[2]->getComponent<engine::Image>()->enabled());
    EXPECT_FALSE(inv->abierto);  // removing closes the bar
}

TEST_F(Inventario, RemovalTakesTheFirstCopyOnly) {
    // {1, 2, 1} tells the first copy from the last: taking the first leaves {2, 1}, taking the
    // last would leave {1, 2}.
    struct Case {
        Ids llevados;
        int quitar;
        Ids quedan;
    } cases[] = {
        {{1, 1, 2}, 1, {1, 2}},
        {{2, 1, 1}, 1, {2, 1}},
        {{1, 2, 1}, 1, {2, 1}},
        {{3, 4}, 5, {3, 4}},  // not carried: nothing goes
    };
    for (auto& c : cases) {
        // Empties the lists between cases without loading the scene again.
        inv->Borrar();
        agregar(c.llevados);
        inv->removerItem(item(c.quitar));
        EXPECT_EQ(idsLlevados(), c.quedan);
        EXPECT_EQ(guardado(), Guardados(c.quedan.begin(), c.quedan.end()));
    }
}

TEST_F(Inventario, TheSavedListComesBackInTheNextScene) {
    // The repeated 5 shows that copies are restored one by one and in their order.
    agregar({5, 0, 5});
    cargar();
    EXPECT_EQ(idsLlevados(), (Ids{5, 0, 5}));
    EXPECT_EQ(inv->guardador, (Guardados{5, 0, 5}));
    EXPECT_EQ(ranurasMostradas(), (Ids{5, 0, 5, -1, -1}));
    EXPECT_TRUE(enLog("0"));
}

// A damaged save (or an item table that lost an item) must neither crash the game nor cost
// the player the items the database still knows; the unknown ids are kept in the save.
TEST_F(Inventario, SavedIdsTheDatabaseDoesNotKnowAreKeptButNotShown) {
    // The database holds ids 0 to 7. The cases put an unknown id between known ones, below the
    // range and far above it, and end with a known id carried twice.
    struct Case {
        Guardados guardados;
        Ids mostrados;
        Guardados desconocidos;
    } cases[] = {
        {{1, 99, 0}, {1, 0}, {99}},
        {{-4, 2}, {2}, {-4}},
        {{1000000, 2000000}, {}, {1000000, 2000000}},
        {{7, 7}, {7, 7}, {}},
    };
    for (auto& c : cases) {
        store().setInts(inventario::kLlave, c.guardados);
        cargar();
        EXPECT_EQ(idsLlevados(), c.mostrados);
        EXPECT_EQ(inv->guardador, Guardados(c.mostrados.begin(), c.mostrados.end()));
        EXPECT_EQ(inv->idsDesconocidos, c.desconocidos);
        EXPECT_EQ(guardado(), c.guardados) << "restoring writes nothing";
        // The last case has no unknown ids, and reading element 0 of an empty vector is undefined.
        if (!c.desconocidos.empty()) {
            EXPECT_TRUE(enLog("saved item " + std::to_string(c.desconocidos[0])));
        }
    }
    store().setInts(inventario::kLlave, {1, 99, 0});
    cargar();
    inv->AgregarItem(item(2));
    // A write puts the known ids first and the unknown ones after them, so 99 moves from the
    // middle to the end: {1, 99, 0} plus item 2 becomes {1, 0, 2, 99}.
    EXPECT_EQ(guardado(), (Guardados{1, 0, 2, 99}));
    inv->removerItem(item(1));
    EXPECT_EQ(guardado(), (Guardados{0, 2, 99}));
    // Once the database knows the item again it shows.
    rt.service<BaseDatosItems>().agregar(Item{99, "icono99", "Item 99", "", "", "", ""});
    // The new database entry takes effect when the list is restored. 99 then stands last because
    // the earlier writes moved it there.
    cargar();
    EXPECT_EQ(idsLlevados(), (Ids{0, 2, 99}));
}

TEST_F(Inventario, BorrarEmptiesEverythingWithoutWriting) {
    agregar({1, 2});
    // The unknown 99 gives idsDesconocidos something to lose; otherwise its check below would pass
    // without Borrar() doing anything.
    store().setInts(inventario::kLlave, {1, 99});
    cargar();
    inv->SeleccionarItem(item(1));
    // The store is wiped first, so a write by Borrar() would bring the key back and be caught. The
    // restart from the options screen needs this too, since it must end with no keys.
    store().deleteAll();
    inv->Borrar();
    EXPECT_TRUE(inv->items.empty());
    EXPECT_TRUE(inv->guardador.empty());
    EXPECT_TRUE(inv->idsDesconocidos.empty());
    EXPECT_FALSE(inv->itemSeleccionado);
    EXPECT_EQ(ranurasMostradas(), (Ids{-1, -1, -1, -1, -1}));
    EXPECT_FALSE(store().has(inventario::kLlave));
}

TEST_F(Inventario, SelectingShowsTheNameInTheCurrentLanguage) {
    // "PT" is not one of the five languages and falls back to the English name.
    struct Case {
        const char* idioma;
        const char* nombre;
    } cases[] = {{"ES", "Objeto 2"}, {"EN", "Item 2"}, {"IT", "Oggetto 2"},
                 {"FR", "Objet 2"},  {"DE", "Ding 2"}, {"PT", "Item 2"}};
    agregar({2});
    for (auto& c : cases) {
        // The name is picked at the moment of selection, so each case changes the language first
        // and then selects again.
        GameManager::Idioma = c.idioma;
        inv->deseleccionarItem();
        // Lets the frame fade out completely, so that the half-shown frame checked below belongs
        // to the new fade-in.
        wait(0.6);
        inv->SeleccionarItem(item(2));
        EXPECT_EQ(inv->nombre->text, c.nombre);
        EXPECT_TRUE(mismoItem(inv->itemSeleccionado, item(2)));
        wait(0.25);
        EXPECT_GT(alfaMarco(), 0.0f);
        EXPECT_LT(alfaMarco(), 1.0f);
        wait(0.3);
        EXPECT_FLOAT_EQ(alfaMarco(), 1);
    }
}

TEST_F(Inventario, ClickingASlotSelectsItsItemAndPutsTheNameUnderIt) {
    agregar({0, 1, 2, 3});
    ranuras[1]->getComponent<imagenItem>()->seleccionarItem();
    EXPECT_TRUE(mismoItem(inv->itemSeleccionado, item(1)));
    EXPECT_EQ(inv->nombre->text, "Item 1");
    // Adding four items left the label under slot 3, at 50 - 10 = 40. The click moves it to 150 -
    // 10 = 140.
    EXPECT_FLOAT_EQ(inv->nombre->object().localPosition().y, alturaRanura(1) - 10);
    // An empty slot: nothing in hand, the frame gone at once, the label empty.
    wait(0.6);
    ranuras[4]->getComponent<imagenItem>()->seleccionarItem();
    EXPECT_FALSE(inv->itemSeleccionado);
    EXPECT_EQ(inv->nombre->text, "");
    // A single frame is far shorter than the usual half-second fade, so the frame must have been
    // hidden directly.
    frames(1);
    EXPECT_FLOAT_EQ(alfaMarco(), 0);
}

// The frame's fade-in must not outlive a quick click on an empty slot.
TEST_F(Inventario, AnEmptySlotClickedDuringTheFramesFadeInLeavesNoFrame) {
    agregar({0});
    ranuras[0]->getComponent<imagenItem>()->seleccionarItem();
    wait(0.1);
    ranuras[3]->getComponent<imagenItem>()->seleccionarItem();
    // Long enough for the interrupted fade-in to have finished. Had it kept running, the frame
    // would be fully visible by now.
    wait(0.6);
    EXPECT_FLOAT_EQ(alfaMarco(), 0);
}

TEST_F(Inventario, TheBarSlidesOpenAndShutWhileTheButtonTurnsHalfATurn) {
    auto* boton_ = boton->getComponent<abrirInventario>();
    EXPECT_FLOAT_EQ(yPanel(), kYCerrado);
    boton_->activarInventario();
    // The state changes as soon as the slide starts, while animando stays set until it ends;
    // abierto alone does not say that the panel has arrived.
    EXPECT_TRUE(inv->abierto);
    EXPECT_TRUE(inv->animando);
    wait(0.5);
    EXPECT_GT(yPanel(), kYCerrado);
    EXPECT_LT(yPanel(), kYAbierto);
    wait(0.6);
    EXPECT_FALSE(inv->animando);
    EXPECT_NEAR(yPanel(), kYAbierto, kCasi);
    EXPECT_TRUE(engine::anglesClose(giroBoton(), 180, 0.01f));
    boton_->activarInventario();
    EXPECT_FALSE(inv->abierto);
    wait(1.1);
    EXPECT_FALSE(inv->animando);
    EXPECT_NEAR(yPanel(), kYCerrado, kCasi);
    EXPECT_TRUE(engine::anglesClose(giroBoton(), 0, 0.01f));
}

TEST_F(Inventario, ARequestDuringASlideIsIgnored) {
    auto* boton_ = boton->getComponent<abrirInventario>();
    boton_->activarInventario();
    wait(0.5);
    boton_->activarInventario();  // would close: ignored while opening
    // Together with the 0.5 s above this is just over one slide. A second request that was queued
    // or obeyed would leave the panel away from its open position.
    wait(0.6);
    EXPECT_TRUE(inv->abierto);
    EXPECT_NEAR(yPanel(), kYAbierto, kCasi);
    EXPECT_TRUE(engine::anglesClose(giroBoton(), 180, 0.01f));
    inv->cerrarInventario();
    wait(0.3);
    inv->abrirInventario();  // ignored while closing
    // 0.3 + 0.8 s again covers one whole slide, this time the closing one.
    wait(0.8);
    EXPECT_FALSE(inv->abierto);
    EXPECT_NEAR(yPanel(), kYCerrado, kCasi);
}

TEST_F(Inventario, ClosingDropsTheItemInHand) {
    agregar({3});
    // cerrarInventario() does nothing while the bar is still opening from the added item.
    wait(1.1);
    inv->SeleccionarItem(item(3));
    wait(0.6);
    inv->cerrarInventario();
    EXPECT_FALSE(inv->itemSeleccionado);
    EXPECT_EQ(inv->nombre->text, "");
    // Here the frame fades out gradually, unlike after a click on an empty slot.
    wait(0.25);
    EXPECT_GT(alfaMarco(), 0.0f);
    wait(0.3);
    EXPECT_FLOAT_EQ(alfaMarco(), 0);
}

TEST_F(Inventario, AddingAnItemOpensTheBar) {
    inv->AgregarItem(item(0));
    EXPECT_TRUE(inv->abierto);
    wait(1.1);
    EXPECT_NEAR(yPanel(), kYAbierto, kCasi);
}

TEST_F(Inventario, AFullInventorySaysSoThroughTheMensajeOnItsObject) {
    GameManager::Idioma = "DE";
    // Called with an empty bar: the method shows the text without testing the capacity, which is
    // left to its callers.
    inv->mensajeLleno();
    EXPECT_EQ(textoPanel(), "Inventory full (DE)");
}

TEST_F(Inventario, AnimarPistaShowsTheNoteAnimation) {
    inv->animarPista();
    EXPECT_TRUE(inv->LibretaAnimada->activeSelf());
}

// Givers that hand items out directly do not test the capacity: a sixth item is carried and
// saved, not lost, and shows once a slot frees.
TEST_F(Inventario, ASixthItemIsKeptAndShowsWhenASlotFrees) {
    agregar({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(idsLlevados(), (Ids{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(guardado(), (Guardados{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ranurasMostradas(), (Ids{0, 1, 2, 3, 4}));
    // Six items are carried, so lleno() has to hold above five as well; a test for exactly five
    // would fail here.
    EXPECT_TRUE(inv->lleno());
    EXPECT_TRUE(enLog("past the five slots"));
    // Items 3, 4 and 5 each move up one place, which brings item 5 from beyond the bar into the
    // last slot.
    inv->removerItem(item(2));
    EXPECT_EQ(ranurasMostradas(), (Ids{0, 1, 3, 4, 5}));
    cargar();
    EXPECT_EQ(ranurasMostradas(), (Ids{0, 1, 3, 4, 5}));
}

TEST_F(Inventario, RemovingTheItemInHandDropsItUnlessACopyRemains) {
    agregar({1, 1, 2});
    inv->SeleccionarItem(item(1));
    // {1, 1, 2} becomes {1, 2}: a copy of item 1 is still carried, so it stays in hand. The second
    // removal leaves {2} and drops it.
    inv->removerItem(item(1));
    EXPECT_TRUE(mismoItem(inv->itemSeleccionado, item(1)));
    inv->removerItem(item(1));
    EXPECT_FALSE(inv->itemSeleccionado);
}

TEST_F(Inventario, FindsItselfByNameOrAsTheScenesOnlyInventory) {
    EXPECT_EQ(inventario::buscar(rt), inv.get());
    // This inventory's object has another name, so the search by name fails and the scene's only
    // inventory has to be found by its type. With none in the scene the result is null, which
    // callers must expect.
    engine::Ref<inventario> otro;
    scene("Opciones", [&] { otro = &make("Barra").addComponent<inventario>(); });
    EXPECT_EQ(inventario::buscar(rt), otro.get());
    scene("Nada", [&] { make("Vacio"); });
    EXPECT_EQ(inventario::buscar(rt), nullptr);
}

// Adds no SetUp() that builds the UI, so the test can make an inventory with nothing attached.
class InventarioSinUI : public EscenaInventario {};

// A scene that left every reference empty: every operation still works on the lists, and
// the bar, with no button to end its turn, is not locked for good.
TEST_F(InventarioSinUI, AnInventoryWithNoReferencesWorksAndUnlocksAfterItsSlide) {
    scene("Desnuda", [&] {
        auto& o = make("Inventario");
        inv = &o.addComponent<inventario>();
        // Two null slots instead of five real ones: a redraw must respect the length of this list
        // as well as its empty entries.
        inv->imagenesItems = {nullptr, nullptr};
    });
    inv->AgregarItem(item(1));
    // A null item is ignored and takes no place in the list.
    inv->AgregarItem(nullptr);
    EXPECT_EQ(idsLlevados(), Ids{1});
    inv->SeleccionarItem(item(1));
    inv->SeleccionarItem(nullptr);
    inv->animarPista();
    inv->mensajeLleno();
    EXPECT_TRUE(inv->animando);
    // The lock set by adding an item has to be released after the usual slide time even though
    // nothing moves.
    wait(1.1);
    EXPECT_FALSE(inv->animando);
    inv->cerrarInventario();
    EXPECT_FALSE(inv->abierto);
    wait(1.1);
    inv->removerItem(item(1));
    inv->removerItem(nullptr);
    EXPECT_TRUE(inv->items.empty());
    // Removing the last item leaves an empty saved list, and removing null after it changes
    // nothing.
    EXPECT_EQ(guardado(), Guardados{});
}

}  // namespace
