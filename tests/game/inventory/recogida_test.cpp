// Picking things up: the item pick-up, the suit, and the saved-flag switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/inventory/escena_inventario.h"
#include "game/inventory/estadoItem.h"
#include "game/inventory/tomarItem.h"
#include "game/inventory/tomarTraje.h"

// Answers the pick-up's "accion" as the gun handler would.
class SondaAccionRecogida : public engine::Component {
  public:
    // A count and not a flag, so that a message sent twice would show.
    int veces = 0;
    void accion() { ++veces; }
};
// Registers the method under the name "accion", which is how the pick-up reaches it without
// knowing this type.
REFUGIO_TEST_COMPONENT(SondaAccionRecogida, t) {
    t.op("accion", &SondaAccionRecogida::accion);
}

namespace {

using Ids = std::vector<int>;

class Recogida : public EscenaInventario {
  protected:
    // The recording backend is in place before a test builds its scene, so sounds from the first
    // frame on are caught.
    Recogida() {
        grabadora = std::make_shared<engine::RecordingAudioBackend>();
        rt.service<engine::Audio>().setBackend(grabadora);
    }
    // An object to pick up: a collision volume, its mesh and a child's, a sound, a probe.
    template <class Recogible>
    engine::Object& recogible(const std::string& nombre, const std::string& llave, bool tomado) {
        auto& o = make(nombre);
        o.addComponent<engine::BoxCollider>();
        o.addComponent<engine::MeshRenderer>();
        // The child's mesh is there to show that hiding a pick-up reaches its descendants and not
        // only the object itself.
        make("Tapa", &o).addComponent<engine::MeshRenderer>();
        auto& s = o.addComponent<engine::AudioSource>();
        s.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"tomar", 0.5f});
        o.addComponent<SondaAccionRecogida>();
        auto& r = o.addComponent<Recogible>();
        // The key and the start value are set after addComponent() has returned, so restoring the
        // taken state has to happen later than that, when the scene has been built.
        r.llaveSalvado = llave;
        r.tomado = tomado;
        return o;
    }
    // The id goes into the object's name, so item 3 becomes "Llave3", which is the label sonidos()
    // is asked for.
    engine::Object& llave(int id, const std::string& clave, bool tomado = false) {
        auto& o = recogible<tomarItem>("Llave" + std::to_string(id), clave, tomado);
        o.getComponent<tomarItem>()->item = item(id);
        return o;
    }
    // Not simply the opposite of mallasOcultas(): with one mesh shown and one hidden, both are
    // false. The tests therefore ask for the one they mean, or for both.
    static bool mallasVisibles(engine::Object& o) {
        auto mallas = o.getComponentsInChildren<engine::MeshRenderer>(true);
        return std::all_of(mallas.begin(), mallas.end(),
                           [](engine::MeshRenderer* m) { return m->enabled(); });
    }
    static bool mallasOcultas(engine::Object& o) {
        auto mallas = o.getComponentsInChildren<engine::MeshRenderer>(true);
        return std::none_of(mallas.begin(), mallas.end(),
                            [](engine::MeshRenderer* m) { return m->enabled(); });
    }
    // Counts only Play events whose label contains the text; other kinds of event are passed over.
    int sonidos(const std::string& etiqueta) {
        return static_cast<int>(
            std::count_if(grabadora->events().begin(), grabadora->events().end(),
                          [&](const engine::AudioEvent& e) {
                              return e.kind == engine::AudioEvent::Kind::Play &&
                                     e.label.find(etiqueta) != std::string::npos;
                          }));
    }
    std::shared_ptr<engine::RecordingAudioBackend> grabadora;
};

TEST_F(Recogida, TakingAnItemPutsItInHandAndTakesItOutOfTheScene) {
    engine::Object* o = nullptr;
    scene("Casa", [&] {
        construirUI();
        o = &llave(3, "llaveTomada");
    });
    auto* t = o->getComponent<tomarItem>();
    // Needed for the "accion" message checked below; the next test leaves it unset and expects
    // none.
    t->esReactivo = true;
    click(*o);
    EXPECT_TRUE(t->tomado);
    EXPECT_TRUE(store().getBool("llaveTomada", false));
    EXPECT_FALSE(o->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(idsLlevados(), Ids{3});
    EXPECT_TRUE(mismoItem(inv->itemSeleccionado, item(3)));
    EXPECT_EQ(inv->nombre->text, "Item 3");
    EXPECT_TRUE(inv->abierto);
    EXPECT_TRUE(mallasOcultas(*o));
    EXPECT_EQ(o->getComponent<SondaAccionRecogida>()->veces, 1);
    // back() also fixes the order: nothing else may be logged after this line during the click.
    EXPECT_EQ(rt.log().lines().back(), "Me tocaste");
    frames(1);
    EXPECT_EQ(sonidos("Llave3"), 1);
    // The two waits lie on either side of the one-second mark: still active after about 0.9 s,
    // inactive after about 1.1 s.
    wait(0.9);
    EXPECT_TRUE(o->activeSelf()) << "its sound has a second to play";
    wait(0.2);
    EXPECT_FALSE(o->activeSelf());
    click(*o);  // a click that still reaches it changes nothing
    EXPECT_EQ(idsLlevados(), Ids{3});
}

TEST_F(Recogida, AnItemThatIsNotReactiveSendsNoAccion) {
    engine::Object* o = nullptr;
    scene("Casa", [&] {
        construirUI();
        o = &llave(1, "k");
    });
    click(*o);
    EXPECT_EQ(o->getComponent<SondaAccionRecogida>()->veces, 0);
}

TEST_F(Recogida, WithFiveItemsCarriedTheItemStaysAndItsKeyIsNotWritten) {
    // 5 is the limit itself and 6 lies past it, so the refusal must hold for "at least five" and
    // not just for exactly five.
    for (auto carried : {5, 6}) {
        SCOPED_TRACE(carried);
        store().deleteAll();
        engine::Object* o = nullptr;
        // Emptied before the UI is built again, so that nothing gathered for the earlier scene is
        // carried into the new one.
        ranuras.clear();
        scene("Casa", [&] {
            construirUI();
            o = &llave(7, "llaveSexta");
        });
        // AgregarItem() itself does not stop at five, as the count of 6 further down shows; it is
        // the pick-up that enforces the limit.
        for (int i = 0; i < carried; ++i) inv->AgregarItem(item(i));
        click(*o);
        EXPECT_EQ(textoPanel(), "Inventory full");
        EXPECT_FALSE(o->getComponent<tomarItem>()->tomado);
        // has() is stricter than reading the value: the key must not exist, not even as false.
        EXPECT_FALSE(store().has("llaveSexta"));
        EXPECT_TRUE(o->getComponent<engine::BoxCollider>()->enabled());
        EXPECT_TRUE(mallasVisibles(*o));
        EXPECT_EQ(inv->cantidad(), carried);
        // Longer than the second after which a taken item disappears, so a removal that was merely
        // delayed would be noticed.
        wait(1.2);
        EXPECT_TRUE(o->activeSelf());
    }
}

struct Restauracion {
    const char* nombre;
    bool guardado;   // the key is in the store
    bool valor;      // its value
    bool delDiseno;  // the designer's start value
    bool oculto;     // expected: hidden and inactive from the start
};

// A stored value wins over the designer's start value, which counts only while the key is absent.
// In the fourth case the object is placed as taken, the store says false, and so it is visible.
TEST_F(Recogida, PickUpsRestoreTheirTakenStateAtCreation) {
    Restauracion cases[] = {
        {"never stored, in the scene", false, false, false, false},
        {"never stored, placed taken", false, false, true, true},
        {"stored taken", true, true, false, true},
        {"stored not taken overrides the designer", true, false, true, false},
    };
    for (auto& c : cases) {
        // 0 is the item and 1 the suit; both pick-ups have to follow the same table.
        for (int tipo = 0; tipo < 2; ++tipo) {
            SCOPED_TRACE(std::string(c.nombre) + (tipo ? " (suit)" : " (item)"));
            store().deleteAll();
            // Writes only when the case says so, because a key stored as false is a different case
            // from no key at all.
            if (c.guardado) store().setBool("clave", c.valor);
            engine::Object* o = nullptr;
            ranuras.clear();
            scene("Casa", [&] {
                construirUI();
                o = tipo ? &recogible<tomarTraje>("Traje", "clave", c.delDiseno)
                         : &llave(2, "clave", c.delDiseno);
            });
            EXPECT_EQ(o->activeSelf(), !c.oculto);
            // Both checks are needed, since a half-hidden object would fail one of them whichever
            // state is expected.
            EXPECT_EQ(mallasOcultas(*o), c.oculto);
            EXPECT_EQ(mallasVisibles(*o), !c.oculto);
            EXPECT_EQ(store().has("clave"), c.guardado) << "restoring writes nothing";
        }
    }
}

// Pick-ups the scene left without a key must not share the empty one.
TEST_F(Recogida, PickUpsWithoutAKeyDoNotHideEachOther) {
    engine::Object *a = nullptr, *b = nullptr;
    // Building the scene again stands for coming back to it. The pointers `a` and `b` are set anew
    // each time, because the old ones belong to the scene that was replaced.
    auto construir = [&] {
        ranuras.clear();
        scene("Casa", [&] {
            construirUI();
            a = &llave(1, "");
            b = &recogible<tomarTraje>("Traje", "", false);
        });
    };
    construir();
    // Each pick-up is taken once and the other looked at after a rebuild. If either wrote under
    // the empty key, its neighbour would read that value and start hidden.
    click(*a);
    EXPECT_FALSE(store().has(""));
    construir();
    EXPECT_TRUE(b->activeSelf());
    click(*b);
    construir();
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(Recogida, TheSuitIsRecordedButDoesNotEnterTheInventory) {
    engine::Object* o = nullptr;
    scene("Bunker", [&] {
        construirUI();
        o = &recogible<tomarTraje>("Traje", "trajeObtenido", false);
    });
    // Set on purpose: even when reactive, the suit sends no "accion", unlike the item, so the
    // probe must stay at 0.
    o->getComponent<tomarTraje>()->esReactivo = true;
    click(*o);
    EXPECT_TRUE(store().getBool("trajeObtenido", false));
    EXPECT_TRUE(o->getComponent<tomarTraje>()->tomado);
    EXPECT_FALSE(o->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(inv->items.empty());
    EXPECT_FALSE(inv->abierto);
    EXPECT_TRUE(mallasOcultas(*o));
    EXPECT_EQ(o->getComponent<SondaAccionRecogida>()->veces, 0);
    EXPECT_EQ(rt.log().lines().back(), "Me tocaste");
    frames(1);
    EXPECT_EQ(sonidos("Traje"), 1);
    wait(1.1);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(Recogida, AnItemWithoutInventoryOrWithoutItemStaysInTheScene) {
    engine::Object* sinInventario = nullptr;
    // No construirUI() here, so the scene has no inventory to receive the item.
    scene("SinUI", [&] { sinInventario = &llave(1, "a"); });
    click(*sinInventario);
    EXPECT_FALSE(sinInventario->getComponent<tomarItem>()->tomado);
    EXPECT_FALSE(store().has("a"));

    engine::Object* sinItem = nullptr;
    ranuras.clear();
    scene("Casa", [&] {
        construirUI();
        // Made with recogible() and not with llave(), so the `item` field is never filled in.
        sinItem = &recogible<tomarItem>("Nada", "b", false);
    });
    click(*sinItem);
    // Both conditions must be checked before anything changes: a flag or key written too early
    // would lose the object without giving the player an item.
    EXPECT_FALSE(sinItem->getComponent<tomarItem>()->tomado);
    EXPECT_FALSE(store().has("b"));
    EXPECT_TRUE(inv->items.empty());
}

TEST_F(Recogida, EstadoItemFollowsItsFlagEachTimeItIsEnabled) {
    struct Case {
        const char* nombre;
        // nullopt stands for a key that was never stored; it has the same result as a stored
        // false, and the object is hidden.
        std::optional<bool> guardado;
        bool visible;
    } cases[] = {{"absent", std::nullopt, false}, {"false", false, false}, {"true", true, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.nombre);
        store().deleteAll();
        if (c.guardado) store().setBool("tabletTomada", *c.guardado);
        engine::Ref<estadoItem> e;
        engine::Object* tablet = nullptr;
        scene("Sala", [&] {
            tablet = &make("Tablet");
            // The component sits on an object of its own, apart from the tablet it switches, so
            // hiding the tablet does not disable it.
            e = &make("Estado").addComponent<estadoItem>();
            e->llaveSalvado = "tabletTomada";
            e->objeto = tablet;
        });
        EXPECT_EQ(e->activo, c.visible);
        EXPECT_EQ(tablet->activeSelf(), c.visible);
        // The stored value is reversed while the component is enabled. In the "true" case the
        // tablet stays visible through the change and the disabling, and is hidden only when the
        // component is enabled again.
        store().setBool("tabletTomada", !c.visible);
        e->object().setActive(false);
        EXPECT_EQ(tablet->activeSelf(), c.visible) << "read only when enabled";
        e->object().setActive(true);
        EXPECT_EQ(tablet->activeSelf(), !c.visible);
    }
    scene("Vacia", [&] { make("Estado").addComponent<estadoItem>(); });  // no object to switch
}

}  // namespace
