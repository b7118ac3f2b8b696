// The bunker doors: the three-card reader with its door (the purple and the green card
// refused and kept, the repaired card opening at its moments and used up, a reload showing
// the card in the slot and ignoring clicks), and a left-hand door driven by a usarItem.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/exploration/exploracion_support.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/inventory/escena_inventario.h"
#include "game/inventory/usarItem.h"
#include "game/mechanisms/manejadorPuertaBunker.h"
#include "game/mechanisms/manejadorPuertaMorada.h"

namespace {

using engine::Object;
using engine::Ref;

// The first three are handed to the reader as its cards. kOtro is assigned to none of its fields,
// so it stands for an item that is no card.
constexpr int kMorada = 1, kVerde = 2, kReparada = 3, kOtro = 4;
// The reader, or the usarItem in its place, and the door are given this same key. That is how a
// door created later finds that it was opened.
constexpr const char* kLlave = "puertaAbierta";
// The red of 0.7 is well above the 0.1 that the blink test looks for, so a darkened screen cannot
// be mistaken for one at rest.
constexpr engine::Color kPantalla{0.7f, 0.1f, 0.1f, 1};

class PuertaBunker : public EscenaInventario {
  protected:
    // The recorder and both materials are made once per test, not per load, so a comparison with
    // abierto still holds after a second cargar.
    PuertaBunker() {
        sonidos = exploracion_test::grabarSonido(rt);
        abierto->name = "abierto";
        auto m = std::make_shared<engine::Material>();
        m->color = kPantalla;
        pantalla = m;
    }

    // The door with its reader; `izquierda` a left-hand door; `conUsarItem` the green card's
    // usarItem instead of the three-card reader.
    void cargar(bool izquierda = false, bool conUsarItem = false) {
        // Leaves the store as it is: calling cargar twice in a test acts as a reload, and a test
        // that wants a closed door again has to clear the store first.
        scene("Pasillo", [&] {
            construirUI();
            atras = &make("Regresar").addComponent<manejadorRegresar>();
            auto& o = make("Lector");
            o.addComponent<engine::MeshRenderer>().materials = {pantalla};
            o.addComponent<engine::AudioSource>();
            // The two branches exclude each other, so with conUsarItem the lector reference is not
            // assigned and must not be used.
            if (conUsarItem) {
                auto& u = o.addComponent<usarItem>();
                u.itemRequerido = item(kVerde);
                u.llaveSalvado = kLlave;
                u.animarApertura = u.animarCierre = true;
            } else {
                lector = &o.addComponent<manejadorPuertaMorada>();
                lector->sAbierto = exploracion_test::clip("sAbierto");
                lector->llaveSalvado = kLlave;
                lector->tarjetaMorada = item(kMorada);
                lector->tarjetaVerde = item(kVerde);
                lector->tarjetaReparada = item(kReparada);
                lector->retraso = 1.5f;
                lector->mMorada = textoDe("purple refused");
                lector->mVerde = textoDe("green refused");
                lector->mCerrado = textoDe("no card");
                lector->mAlternativo = textoDe("not a card");
            }
            // The door goes on the same object as the reader or the usarItem, so one click target
            // and one renderer serve both.
            puerta = &o.addComponent<manejadorPuertaBunker>();
            puerta->palanca = &make("Palanca", &o);
            puerta->tarjetaMorada = parte(o, "TarjetaMorada");
            puerta->tarjetaVerde = parte(o, "TarjetaVerde");
            puerta->abierto = abierto;
            puerta->volumenAbierto = parte(o, "Abierta");
            puerta->llaveSalvado = kLlave;
            puerta->sDesbloquear = exploracion_test::clip("sDesbloquear");
            puerta->sPalanca = exploracion_test::clip("sPalanca");
            puerta->regresar = atras;
            puerta->esIzquierda = izquierda;
            objeto = &o;
        });
        // Each load makes a new manejadorRegresar, so the count restarts and the subscription is
        // made again on the new one.
        regresos = 0;
        manejadorRegresar::suscribir(*atras, [this] { ++regresos; });
        frames(1);
        // One frame has run by now; whatever it recorded is dropped, so counts start from the
        // test's first action.
        sonidos->clear();
    }
    // The part starts hidden at a local height of 0.4, and the card tests read that same local
    // height to follow a card in and out.
    Ref<Object> parte(Object& o, const std::string& n) {
        auto& p = make(n, &o);
        p.setLocalPosition({0, 0.4f, 0});
        p.setActive(false);
        return &p;
    }
    void usar(int id) {
        inv->AgregarItem(item(id));
        inv->SeleccionarItem(item(id));
        // Emptied between the selection and the click, so a count after usar covers this use alone
        // and nothing from an earlier one.
        sonidos->clear();
        click(*objeto);
    }
    // Returns how many times the clip was played as a one-shot, not whether it was played once.
    int unaVez(const std::string& clip) const {
        return exploracion_test::reproducciones(*sonidos, clip, engine::AudioEvent::Kind::OneShot);
    }
    engine::MaterialPtr materialPantalla() const {
        return objeto->getComponent<engine::MeshRenderer>()->sharedMaterial();
    }

    std::shared_ptr<engine::RecordingAudioBackend> sonidos;
    engine::MaterialPtr abierto = std::make_shared<engine::Material>();
    engine::MaterialPtr pantalla;
    Ref<manejadorRegresar> atras;
    Ref<manejadorPuertaMorada> lector;
    Ref<manejadorPuertaBunker> puerta;
    Ref<Object> objeto;
    int regresos = 0;
};

// Adding up the waits after the click, the card is in at 1 s and out at 2 s, the lever has sounded
// by 2.55 s, the panel is still empty at 3.95 s and shows the message at 4.25 s.
TEST_F(PuertaBunker, ARefusedCardComesBackOutIsKeptAndItsMessageFollowsFourSecondsLater) {
    struct Caso {
        int id;
        const char* texto;
    };
    for (const Caso c : {Caso{kMorada, "purple refused"}, Caso{kVerde, "green refused"}}) {
        // Both cases share one fixture, so the store is cleared to keep the first round from
        // affecting the second.
        store().deleteAll();
        cargar();
        usar(c.id);
        EXPECT_EQ(unaVez("sAbierto"), 1);
        // Each refused card has its own object in the slot, and the id decides which one has to
        // appear.
        const Ref<Object> carta = c.id == kMorada ? puerta->tarjetaMorada : puerta->tarjetaVerde;
        EXPECT_TRUE(carta->activeSelf());
        wait(1);
        EXPECT_NEAR(carta->localPosition().y, manejadorPuertaBunker::kTarjetaDentro, 1e-4f);
        wait(1);
        EXPECT_NEAR(carta->localPosition().y, manejadorPuertaBunker::kTarjetaFuera, 1e-4f);
        wait(0.55);
        EXPECT_EQ(unaVez("sPalanca"), 1) << "the lever pulled";
        wait(1.4);
        EXPECT_EQ(textoPanel(), "") << "the message waits for the card to be out";
        wait(0.3);
        EXPECT_EQ(textoPanel(), c.texto);
        EXPECT_FALSE(carta->activeSelf()) << "hidden after the blinks";
        EXPECT_EQ(idsLlevados(), std::vector<int>{c.id}) << "the card stays";
        EXPECT_EQ(inv->itemSeleccionado, nullptr);
        EXPECT_FALSE(store().getBool(kLlave, false));
        EXPECT_FALSE(puerta->volumenAbierto->activeSelf());
        EXPECT_EQ(regresos, 0);
    }
}

TEST_F(PuertaBunker, TheRepairedCardOpensAtItsMomentsAndIsUsedUp) {
    cargar();
    usar(kReparada);
    EXPECT_TRUE(store().getBool(kLlave, false)) << "saved before the animation";
    EXPECT_TRUE(idsLlevados().empty());
    EXPECT_EQ(unaVez("sAbierto"), 1);
    // No object exists for the repaired card: this door shows it with tarjetaMorada, while the
    // left-hand one uses tarjetaVerde.
    EXPECT_TRUE(puerta->tarjetaMorada->activeSelf()) << "a right-hand door's card";
    wait(0.95);
    EXPECT_NE(materialPantalla(), abierto);
    wait(0.1);
    EXPECT_EQ(materialPantalla(), abierto);
    EXPECT_EQ(unaVez("sDesbloquear"), 1);
    EXPECT_EQ(unaVez("sPalanca"), 1);
    wait(2);
    // This is a running total since the click: one unlocking sound had been counted at 1.05 s and
    // the second came later.
    EXPECT_EQ(unaVez("sDesbloquear"), 2);
    EXPECT_TRUE(puerta->volumenAbierto->activeSelf());
    EXPECT_EQ(regresos, 0);
    wait(1);
    EXPECT_EQ(regresos, 1) << "the view is left at 4 s";
    EXPECT_NEAR(puerta->tarjetaMorada->localPosition().y, manejadorPuertaBunker::kTarjetaPuesta,
                1e-4f);

    // Until the next creation the reader still answers; afterwards it ignores every click.
    usar(kVerde);
    EXPECT_EQ(unaVez("sAbierto"), 1);
    // The store is not cleared, so the key saved by the repaired card is what makes this new door
    // start open.
    cargar();
    EXPECT_TRUE(puerta->volumenAbierto->activeSelf());
    EXPECT_TRUE(puerta->tarjetaMorada->activeSelf());
    EXPECT_NEAR(puerta->tarjetaMorada->localPosition().y, manejadorPuertaBunker::kTarjetaPuesta,
                1e-4f);
    EXPECT_EQ(materialPantalla(), abierto);
    usar(kMorada);
    // Longer than the 4 s a use takes, so a late sound or animation would have shown up as well.
    wait(5);
    EXPECT_TRUE(sonidos->events().empty()) << "a reload ignores clicks, silently";
    // The green card from before the reload is still carried and the purple one joins it: an
    // ignored click takes nothing.
    EXPECT_EQ(idsLlevados(), (std::vector<int>{kVerde, kMorada}));
}

// A bare click with nothing selected waits for retraso: no text at 1.4 s, "no card" at 1.55 s, on
// either side of 1.5 s. The wrong item further down gets its answer at once instead.
TEST_F(PuertaBunker, NoCardOrAnotherItemPullsTheLeverAndBlinksTheScreen) {
    cargar();
    click(*objeto);
    EXPECT_EQ(unaVez("sPalanca"), 1);
    wait(1.1);
    EXPECT_LT(objeto->getComponent<engine::MeshRenderer>()->material().color.r, 0.1f)
        << "first blink at 1 s";
    wait(0.3);
    EXPECT_EQ(textoPanel(), "") << "the message waits for retraso";
    wait(0.15);
    EXPECT_EQ(textoPanel(), "no card") << "after retraso";
    wait(0.3);
    // At 1.85 s the screen must be back to exactly its starting colour, so the blink may not leave
    // a trace.
    EXPECT_EQ(objeto->getComponent<engine::MeshRenderer>()->material().color, kPantalla);

    usar(kOtro);
    EXPECT_EQ(textoPanel(), "not a card") << "at once";
    // One and not two, because usar emptied the record before this second click.
    EXPECT_EQ(unaVez("sPalanca"), 1);
    EXPECT_EQ(idsLlevados(), std::vector<int>{kOtro});
    EXPECT_EQ(inv->itemSeleccionado, nullptr);
    EXPECT_FALSE(store().getBool(kLlave, false));
}

// No three-card reader takes part: the usarItem saves the key and the door animates from its
// messages alone.
TEST_F(PuertaBunker, ALeftHandDoorOpenedByItsUsarItemRestsTheGreenCardInTheSlot) {
    cargar(true, true);
    usar(kVerde);
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_TRUE(puerta->tarjetaVerde->activeSelf());
    EXPECT_FALSE(puerta->tarjetaMorada->activeSelf());
    wait(2.05);
    // Compares whole rotations and allows under one degree, so reaching the same pose through
    // other Euler angles also passes.
    EXPECT_LT(exploracion_test::degreesBetween(puerta->palanca->localRotation(),
                                               engine::quatFromEuler({0, -13, -170})),
              1.0)
        << "pulled the left door's way";
    wait(2);
    // The same moment as at the right-hand door: 2.05 and 2 s add up to just past 4 s.
    EXPECT_EQ(regresos, 1);
    // Both arguments have to be repeated, as the defaults would build a right-hand door with the
    // three-card reader over the same saved key.
    cargar(true, true);
    EXPECT_TRUE(puerta->tarjetaVerde->activeSelf());
    EXPECT_TRUE(puerta->volumenAbierto->activeSelf());
    EXPECT_TRUE(sonidos->events().empty());
}

}  // namespace
