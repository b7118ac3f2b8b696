// The item-use interaction: its three outcomes, their delays and messages, what the right
// item saves, uses up and tells the mechanism, and how it stands after a reload.
#include "game/inventory/usarItem.h"

#include <gtest/gtest.h>

#include "game/inventory/escena_inventario.h"

// The mechanism on the same object, as a chest of the item-fed containers would be.
class SondaCofreUsarItem : public engine::Component {
  public:
    // Separate counters, so a test can tell which of the two messages came and how often.
    int abierto = 0, cerrado = 0;
    void animarAbierto() { ++abierto; }
    void animarCerrado() { ++cerrado; }
};
// The interaction sends its messages by these names, so they must match the strings exactly.
REFUGIO_TEST_COMPONENT(SondaCofreUsarItem, t) {
    t.op("animarAbierto", &SondaCofreUsarItem::animarAbierto);
    t.op("animarCerrado", &SondaCofreUsarItem::animarCerrado);
}

namespace {

using Ids = std::vector<int>;
// kLlave is the item the object asks for and kOtro a wrong one. The qualified inventario::kLlave
// used further down is something else: the store key of the list of carried items.
constexpr int kLlave = 2, kOtro = 5;

class UsarItem : public EscenaInventario {
  protected:
    void SetUp() override { cargar(); }
    // Builds the same scene from nothing but leaves the store alone, so a second call in a test
    // acts as a reload. It also makes new components: counters are back at 0, and fields a test
    // had changed must be set again.
    void cargar() {
        ranuras.clear();
        scene("Sotano", [&] {
            construirUI();
            auto& o = make("Cofre");
            cofre = &o.addComponent<SondaCofreUsarItem>();
            u = &o.addComponent<usarItem>();
            u->llaveSalvado = "cofreAbierto";
            u->itemRequerido = item(kLlave);
            // The delays for the closed and the opened text differ, so the timing shows which of
            // them was used.
            u->retraso = 1.5f;
            u->retrasoAbierto = 0.5f;
            u->mostrarAbierto = true;
            u->animarApertura = true;
            u->animarCierre = true;
            u->mAbierto = textoDe("It opens");
            u->mCerrado = textoDe("It is locked");
            u->mAlternativo = textoDe("That does not fit");
        });
    }
    // The item in hand, with the bar open as a pick-up leaves it.
    void enMano(int id) {
        inv->AgregarItem(item(id));
        wait(1.1);
        // Selecting comes last and is what puts the item in hand; merely carrying it would count
        // as an empty hand at the click.
        inv->SeleccionarItem(item(id));
    }
    // Searches the whole log, since other lines may follow the one looked for.
    bool enLog(const std::string& linea) {
        auto& l = rt.log().lines();
        return std::find(l.begin(), l.end(), linea) != l.end();
    }
    engine::Ref<usarItem> u;
    engine::Ref<SondaCofreUsarItem> cofre;
};

TEST_F(UsarItem, NothingInHandShowsTheClosedTextAfterItsDelay) {
    click(u->object());
    EXPECT_TRUE(enLog("Cerrado"));
    // The mechanism is told at the click itself; only the text waits.
    EXPECT_EQ(cofre->cerrado, 1);
    EXPECT_EQ(cofre->abierto, 0);
    // 1.4 s is just short of the 1.5 s delay, and 0.2 s more passes it.
    wait(1.4);
    EXPECT_NE(textoPanel(), "It is locked");
    wait(0.2);
    EXPECT_EQ(textoPanel(), "It is locked");
    EXPECT_EQ(panelMensajes->mensaje->color, engine::Color::white());
    EXPECT_FALSE(u->resuelto);
    EXPECT_FALSE(store().has("cofreAbierto"));
}

TEST_F(UsarItem, AWrongItemShowsTheAlternativeAtOnceDropsItAndClosesTheBar) {
    // The language is set before the scene is rebuilt, so the component picks its texts in French
    // from the start.
    GameManager::Idioma = "FR";
    cargar();
    enMano(kOtro);
    click(u->object());
    EXPECT_EQ(textoPanel(), "That does not fit (FR)");
    EXPECT_TRUE(enLog("Cerrado"));
    EXPECT_EQ(cofre->cerrado, 1);
    EXPECT_FALSE(inv->itemSeleccionado);
    EXPECT_FALSE(inv->abierto);
    // The item leaves the hand but is still carried; a wrong try costs nothing.
    EXPECT_EQ(idsLlevados(), Ids{kOtro});
    EXPECT_FALSE(u->resuelto);
    // Longer than the 1.5 s of the closed text, which would have replaced the alternative by now
    // if it had been scheduled too.
    wait(2);
    EXPECT_EQ(textoPanel(), "That does not fit (FR)") << "no closed text follows";
}

// Covers both ways to fail, first with an empty hand and then with the wrong item, because each
// would otherwise send animarCerrado.
TEST_F(UsarItem, AFailedAttemptWithoutAnimarCierreSendsNothing) {
    u->animarCierre = false;
    click(u->object());
    enMano(kOtro);
    click(u->object());
    EXPECT_EQ(cofre->cerrado, 0);
}

TEST_F(UsarItem, TheRightItemSolvesTheObjectByItsSwitches) {
    struct Case {
        bool consumible, apertura, mostrar;
    } cases[] = {
        {true, true, true},  {false, true, true},   {true, false, true},
        {true, true, false}, {false, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "consumible " << c.consumible << ", apertura "
                                        << c.apertura << ", mostrar " << c.mostrar);
        store().deleteAll();
        rt.log().clear();
        cargar();
        // The switches are set after cargar(), which has just replaced the component they belong
        // to.
        u->itemConsumible = c.consumible;
        u->animarApertura = c.apertura;
        u->mostrarAbierto = c.mostrar;
        enMano(kLlave);
        click(u->object());
        EXPECT_TRUE(enLog("Abriendo"));
        EXPECT_TRUE(u->resuelto);
        // animarApertura governs two things, the message to the mechanism and the saved key.
        // Without it the object still counts as solved, but nothing is stored.
        EXPECT_EQ(store().getBool("cofreAbierto", false), c.apertura);
        EXPECT_EQ(cofre->abierto, c.apertura ? 1 : 0);
        EXPECT_EQ(cofre->cerrado, 0);
        EXPECT_FALSE(inv->itemSeleccionado);
        EXPECT_FALSE(inv->abierto);
        EXPECT_EQ(idsLlevados(), c.consumible ? Ids{} : Ids{kLlave});
        // The saved list must agree with the one in memory, or a used-up item would come back
        // after a reload.
        EXPECT_EQ(store().getInts(inventario::kLlave).size(), c.consumible ? 0u : 1u);
        // 0.4 s and then 0.6 s after the click, on either side of the 0.5 s delay.
        wait(0.4);
        EXPECT_NE(textoPanel(), "It opens");
        wait(0.2);
        EXPECT_EQ(textoPanel() == "It opens", c.mostrar);
        // Solved: further clicks, with the item or without, do nothing.
        if (!c.consumible) inv->SeleccionarItem(item(kLlave));
        click(u->object());
        // The sum covers both messages, so it would also reveal a solved object that answered with
        // animarCerrado.
        EXPECT_EQ(cofre->abierto + cofre->cerrado, c.apertura ? 1 : 0);
    }
}

TEST_F(UsarItem, OnlyTheSavedOpeningSurvivesAReload) {
    struct Case {
        bool apertura;
    } cases[] = {{true}, {false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.apertura);
        store().deleteAll();
        cargar();
        u->animarApertura = c.apertura;
        enMano(kLlave);
        click(u->object());
        // With animarApertura off, the object returns unsolved although its item has been used up.
        cargar();
        EXPECT_EQ(u->resuelto, c.apertura);
        EXPECT_TRUE(inv->items.empty()) << "the used-up item is gone either way";
        click(u->object());
        // The hand is empty after the reload, so an unsolved object answers with one animarCerrado
        // and a solved one stays silent.
        EXPECT_EQ(cofre->cerrado, c.apertura ? 0 : 1);
    }
}

TEST_F(UsarItem, AnObjectWithoutRequiredItemTakesEveryItemAsWrong) {
    // With nothing required, no item can match, not even the one that was right before.
    u->itemRequerido = nullptr;
    enMano(kLlave);
    click(u->object());
    EXPECT_FALSE(u->resuelto);
    EXPECT_EQ(textoPanel(), "That does not fit");
}

TEST_F(UsarItem, AMessageCanBeGivenAsPlainText) {
    u->mCerrado = Texto{};
    u->mensajeCerrado = "Cerrado a cal y canto";
    // The texts are chosen in this call and not when they are shown, so changed fields take effect
    // only after it runs again. With the localized text empty, the plain string is used.
    u->seleccionarIdioma();
    u->retraso = 0;
    click(u->object());
    frames(1);
    EXPECT_EQ(textoPanel(), "Cerrado a cal y canto");
}

TEST_F(UsarItem, AnObjectWithoutAKeyIsSolvedForThisSceneOnly) {
    u->llaveSalvado = "";
    enMano(kLlave);
    click(u->object());
    EXPECT_TRUE(u->resuelto);
    // Without a key the result lives only in the component. Writing under the empty key would be
    // shared by other objects that have none.
    EXPECT_FALSE(store().has(""));
    EXPECT_EQ(cofre->abierto, 1);
}

// A fixture of its own, because SetUp() of UsarItem would build the inventory and the panel that
// have to be absent here.
class UsarItemSolo : public EscenaInventario {};

TEST_F(UsarItemSolo, WithoutInventoryOrPanelTheHandIsEmptyAndNothingFails) {
    engine::Ref<usarItem> u;
    scene("Nada", [&] {
        u = &make("Cofre").addComponent<usarItem>();
        u->itemRequerido = item(1);
    });
    // Both references stay empty, and the click below has to get by without them: it counts as an
    // empty hand and only the log line is left.
    EXPECT_FALSE(u->inventario);
    EXPECT_FALSE(u->notificacion);
    click(u->object());
    wait(0.1);
    EXPECT_FALSE(u->resuelto);
    EXPECT_EQ(rt.log().lines().back(), "Cerrado");
}

}  // namespace
