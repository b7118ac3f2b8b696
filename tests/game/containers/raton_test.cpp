// The study's mouse and the kitchen's cheese dome: the exchange and the refusal at their
// moments, the guard between them, a cheese offered during a refusal, the G key, and what a
// later visit restores.
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "game/containers/escena_mecanismos.h"
#include "game/containers/manejadorDomoQueso.h"
#include "game/containers/manejadorRaton.h"

namespace {

using engine::Object;

// Drives the mouse component through an exchange, a refusal and a later visit, reading its state
// at chosen times. The lambda in cargarRaton() stores the component in raton, and volver() runs
// that same lambda, so raton then refers to the newly built one. Checks often come in pairs around
// a moment: 1.15 and 1.25 enclose a change at 1.2 s. The component and the usarItem share the key
// kLlave, so a test that wants a solved room sets it before loading.
class Raton : public EscenaMecanismos {
  protected:
    void cargarRaton() {
        montar([this](Object& o) {
            auto& m = o.addComponent<manejadorRaton>();
            auto cuerpo = parte("Cuerpo");
            // The clip's single key holds scale 1, so playing it leaves the size alone, yet the
            // animator has a clip for kSalir and sale() can read the trigger.
            cuerpo->addComponent<engine::Animator>().clips = {
                {manejadorRaton::kSalir,
                 {{"", engine::AnimatedProperty::LocalScale, 3, {1, 1, 1}, false}}}};
            m.raton = cuerpo->getComponent<engine::Animator>();
            m.ratoncito = parte("Ratoncito");
            m.queso = parte("Queso", false, {0.5f, 0.1f, 0});
            m.item = parte("Caballo", false, {0, -1, 0});
            m.llaveSalvado = kLlave;
            raton = &m;
        });
    }
    float altura() const { return raton->ratoncito->localPosition().y; }
    bool deEspaldas() const { return giro(raton->ratoncito, {0, 180, 0}); }
    bool deFrente() const { return quieto(raton->ratoncito); }
    bool sale() const { return raton->raton->playingTrigger() == manejadorRaton::kSalir; }

    engine::Ref<manejadorRaton> raton;
};

// The exchange is two trips of 3 s: one takes the cheese down, the next brings the knight up. A
// part's parent tells who has it: under ratoncito it moves with the mouse, under contenedor it
// stays put.
TEST_F(Raton, TheExchangeTakesTheCheeseDownAndLeavesTheKnightAndThenTheMouseIsDone) {
    cargarRaton();
    usar();
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_TRUE(visible(raton->queso));
    EXPECT_TRUE(raton->animando);
    EXPECT_TRUE(sale());
    hasta(1.15);
    EXPECT_NE(raton->queso->parent(), raton->ratoncito.get());
    hasta(1.25);
    EXPECT_TRUE(cerca(altura(), 0.3f));
    EXPECT_EQ(raton->queso->parent(), raton->ratoncito.get()) << "the cheese in its paws";
    EXPECT_TRUE(cerca(raton->queso->position().x, 0.5f)) << "taken where it lay";
    hasta(2.15);
    EXPECT_TRUE(deEspaldas());
    hasta(2.95);
    EXPECT_FALSE(visible(raton->item));
    hasta(3.05);
    EXPECT_TRUE(cerca(altura(), 0));
    EXPECT_TRUE(visible(raton->item));
    EXPECT_EQ(raton->queso->parent(), contenedor.get()) << "the cheese stays below";
    EXPECT_EQ(raton->item->parent(), raton->ratoncito.get());
    EXPECT_TRUE(deFrente()) << "turned back at once";
    hasta(4.25);
    EXPECT_TRUE(cerca(altura(), 0.3f));
    EXPECT_EQ(raton->item->parent(), contenedor.get()) << "let go where it stands";
    // Taken when the knight is already let go, so the comparison after the descent shows that the
    // mouse does not drag it along.
    const engine::Vec3 dejado = raton->item->position();
    hasta(6.05);
    EXPECT_TRUE(cerca(altura(), 0));
    EXPECT_TRUE(deEspaldas());
    EXPECT_EQ(raton->item->position(), dejado);
    // A finished exchange leaves the guard on, whereas a refusal clears it at 3 s, so what is sent
    // below finds it still set.
    EXPECT_TRUE(raton->animando) << "done for this visit";

    // Neither message, nor G, moves it again.
    tocar();
    // Sent straight to the object, past the usarItem, so the component itself has to ignore it.
    contenedor->send("animarAbierto");
    key("G");
    hasta(9);
    EXPECT_TRUE(cerca(altura(), 0));
    EXPECT_FALSE(engine::tween::isTweening(*raton->ratoncito));
}

// A refusal lasts 3 s and clears animando at its end. The click at 1.25 s falls inside it; had it
// been queued, a tween would be running at 3.05 s.
TEST_F(Raton, ARefusalPeeksTurnsAndSinksAndBlocksASecondUntilItEnds) {
    cargarRaton();
    tocar();
    EXPECT_TRUE(raton->animando);
    EXPECT_TRUE(sale());
    hasta(1.25);
    EXPECT_TRUE(cerca(altura(), 0.3f));
    tocar();  // ignored
    hasta(2.15);
    EXPECT_TRUE(deEspaldas());
    hasta(2.95);
    EXPECT_TRUE(raton->animando);
    hasta(3.05);
    EXPECT_FALSE(raton->animando);
    EXPECT_TRUE(cerca(altura(), 0));
    EXPECT_TRUE(deFrente()) << "ready to peek again";
    EXPECT_FALSE(engine::tween::isTweening(*raton->ratoncito)) << "the second click did nothing";
    EXPECT_FALSE(visible(raton->queso));
    tocar();
    hasta(4.3);
    EXPECT_TRUE(cerca(altura(), 0.3f)) << "a new refusal once it is down";
    EXPECT_FALSE(store().has(kLlave));
}

// usar() restarts the clock, 0.5 s into the refusal. The remaining 2.5 s run out between 2.45 and
// 2.55, the exchange begins there, and its knight appears at 2.5 + 3 = 5.5 s.
TEST_F(Raton, CheeseOfferedDuringARefusalIsExchangedWhenTheMouseIsBackDown) {
    cargarRaton();
    tocar();
    hasta(0.5);
    usar();  // the usarItem takes the cheese and saves the exchange
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_TRUE(idsLlevados().empty());
    EXPECT_FALSE(visible(raton->queso));
    hasta(2.45);
    EXPECT_FALSE(visible(raton->queso));
    hasta(2.55);
    EXPECT_TRUE(visible(raton->queso)) << "the exchange starts as the refusal ends";
    hasta(5.45);
    EXPECT_FALSE(visible(raton->item));
    hasta(5.55);
    EXPECT_TRUE(visible(raton->item)) << "brought up 3 s into the exchange";
    hasta(6.8);
    EXPECT_EQ(raton->item->parent(), contenedor.get()) << "and left for the player";
}

TEST_F(Raton, GRunsTheExchangeWithoutSavingIt) {
    cargarRaton();
    key("G");
    EXPECT_TRUE(raton->animando);
    EXPECT_TRUE(visible(raton->queso));
    frames(400);
    EXPECT_TRUE(visible(raton->item));
    EXPECT_FALSE(store().has(kLlave));
    volver();
    EXPECT_FALSE(visible(raton->item)) << "nothing was saved";
}

TEST_F(Raton, ALaterVisitShowsTheKnightWhereTheCheeseLay) {
    // Stored before loading, because the component and the usarItem take their solved state from
    // the key when the room is built.
    store().setBool(kLlave, true);
    cargarRaton();
    EXPECT_TRUE(raton->activado);
    EXPECT_TRUE(visible(raton->item));
    EXPECT_EQ(raton->item->position(), raton->queso->position());
    EXPECT_FALSE(visible(raton->queso));
    tocar();  // the usarItem was created solved
    frames(200);
    EXPECT_TRUE(cerca(altura(), 0));
}

TEST_F(Raton, TheDomeIsRestoredLiftedFromItsKey) {
    for (bool levantado : {false, true}) {
        SCOPED_TRACE(levantado);
        store().setBool("domoQuesoRemovido", levantado);
        engine::Ref<manejadorDomoQueso> domo;
        scene("Cocina", [&] {
            auto& o = make("Domo");
            // The real cheese starts hidden, so with true stored its appearance is the component's
            // doing, and with false it only has to be left alone.
            domo = &o.addComponent<manejadorDomoQueso>();
            domo->llaveSalvado = "domoQuesoRemovido";
            domo->domo = &make("Campana", &o);
            domo->quesoFalso = &make("Etiqueta", &o);
            domo->quesoVerdadero = &make("Queso");
            domo->quesoVerdadero->setActive(false);
        });
        EXPECT_EQ(domo->domoRemovido, levantado);
        EXPECT_EQ(visible(domo->domo), !levantado);
        EXPECT_EQ(visible(domo->quesoFalso), !levantado);
        EXPECT_EQ(visible(domo->quesoVerdadero), levantado);
    }
}

}  // namespace
