// The pool door's panel: nine toggle buttons, three patterns completing three steps in any
// order, a completed step never completing again, and the door that opens with the third.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "escena_codigos.h"
#include "game/locks/ManejadorClavePiscina.h"
#include "game/locks/pulsarBotonPiscina.h"

namespace {

using engine::Color;
using P = ManejadorClavePiscina;

// A room with the panel, its nine buttons, three step indicators and the door. Index i means the
// same button in botones, in panel->botones and in a pattern; indicators 0, 1 and 2 stand for
// steps A, B and C.
class Piscina : public codigos_test::EscenaCodigos {
  protected:
    // Buttons light up in one colour and completed steps in another, so a test can tell which of
    // the two painted something.
    static constexpr Color kVerde{0, 1, 0, 1};
    static constexpr Color kAmbar{1, 0.6f, 0, 1};

    void montar() {
        olvidar();
        scene("Casa_Piscina", [&] {
            vista();
            auto& o = conSonido("Panel", "paso");
            panel = &o.addComponent<ManejadorClavePiscina>();
            panel->colorActivo = kAmbar;
            panel->regresar = regresar.get();
            panel->sonidoPuerta = codigos_test::clip("puerta");
            puerta = &make("Puerta");
            puerta->addComponent<engine::BoxCollider>();
            panel->puerta = puerta;
            sala = &make("Sala");
            sala->setActive(false);
            panel->volumenPuerta = sala;
            for (int i = 0; i < 3; ++i) {
                auto& t = make(std::string("Indicador") + "ABC"[i]).addComponent<engine::Text>();
                // Starts as "o", so the "-" of a completed step is a change.
                t.text = "o";
                indicadores[i] = &t;
            }
            panel->panelA = indicadores[0].get();
            panel->panelB = indicadores[1].get();
            panel->panelC = indicadores[2].get();
            for (int i = 0; i < 9; ++i) {
                auto& b = conSonido("Boton" + std::to_string(i), "encender", &o);
                // Buttons start at their outer position, matching their state of not being
                // pressed.
                b.setLocalPosition({0, 0, pulsarBotonPiscina::kZFuera});
                b.addComponent<engine::MeshRenderer>();
                auto& p = b.addComponent<pulsarBotonPiscina>();
                p.manejador = panel.get();
                p.color = kVerde;
                p.sonidoB = codigos_test::clip("apagar");
                // Added in index order, because the patterns are read by position: a different
                // order here would make a test's pattern arrive at the panel as another one.
                panel->botones.emplace_back(&b);
                botones[i] = &b;
            }
        });
    }
    // Reads the state, which flips at the click, and not the position, which takes half a second
    // to follow.
    bool encendido(int i) { return botones[i]->getComponent<pulsarBotonPiscina>()->activo; }
    // Clicks the buttons whose state differs from the pattern, then waits for them to settle.
    void poner(const P::Patron& patron) {
        // Clicks just the differences: from pattern B to pattern C that is 0, 2, 4, 6 and 8, with
        // button 4 going out and the others in. The 0.6 s wait outlasts the movement, so the
        // arrivals have been judged on return.
        for (int i = 0; i < 9; ++i)
            if (encendido(i) != patron[i]) click(*botones[i]);
        wait(0.6);
    }
    // Both the text and the colour must have changed for a step to count as marked.
    bool marcado(int paso) {
        return indicadores[paso]->text == "-" && indicadores[paso]->color == kAmbar;
    }
    // Tells whether the door still blocks, by finding an enabled collider on it. It is unrelated
    // to the panel's field of the same name, which holds sala.
    bool volumenPuerta() {
        for (auto* v : puerta->getComponents<engine::Collider>())
            if (v->enabled()) return true;
        return false;
    }

    engine::Ref<ManejadorClavePiscina> panel;
    engine::Object *puerta = nullptr, *sala = nullptr;
    std::array<engine::Ref<engine::Text>, 3> indicadores;
    std::array<engine::Object*, 9> botones{};
};

TEST_F(Piscina, AButtonTogglesInAndOut) {
    montar();
    engine::Object& b = *botones[4];
    auto* r = b.getComponent<engine::MeshRenderer>();
    click(b);
    EXPECT_TRUE(encendido(4));
    EXPECT_EQ(plays("encender"), 1);
    EXPECT_EQ(r->material().color, kVerde);
    wait(0.55);
    EXPECT_NEAR(b.localPosition().z, pulsarBotonPiscina::kZDentro, 1e-6);
    EXPECT_EQ(enLog("Comprobando..."), 1) << "judged when it has arrived";

    click(b);
    EXPECT_FALSE(encendido(4));
    EXPECT_EQ(oneShots("apagar"), 1);
    EXPECT_EQ(r->material().color, Color::white());
    // Letting a button out is judged twice, at the click and again on arrival, while pressing it
    // in is judged on arrival alone: 1, then 2, then 3 lines.
    EXPECT_EQ(enLog("Comprobando..."), 2) << "letting it out is judged at once";
    wait(0.55);
    EXPECT_NEAR(b.localPosition().z, pulsarBotonPiscina::kZFuera, 1e-6);
    EXPECT_EQ(enLog("Comprobando..."), 3);

    // A click during the movement reverses it at once.
    click(b);
    // Caught on its way in, 0.2 s into the movement, the button must turn back and end up outside.
    wait(0.2);
    click(b);
    EXPECT_FALSE(encendido(4));
    wait(0.6);
    EXPECT_NEAR(b.localPosition().z, pulsarBotonPiscina::kZFuera, 1e-6);
}

TEST_F(Piscina, ThePatternsCompleteTheirStepsInAnyOrder) {
    montar();
    poner(P::kPatronB);
    EXPECT_TRUE(panel->pasoB);
    EXPECT_FALSE(panel->pasoA);
    EXPECT_FALSE(panel->pasoC);
    EXPECT_TRUE(marcado(1));
    EXPECT_EQ(indicadores[0]->text, "o");
    EXPECT_EQ(indicadores[2]->text, "o");
    EXPECT_TRUE(store().getBool(P::kLlaveB, false));
    // has() shows that the key was never written, which a stored false would not.
    EXPECT_FALSE(store().has(P::kLlaveA));
    EXPECT_EQ(plays("paso"), 1);
    EXPECT_FALSE(store().has(P::kLlaveAbierta));

    // A completed step set again does nothing.
    poner(P::Patron{});
    // Clearing the buttons and setting B again brings the same pattern back to the panel; the
    // sound and the save must stay at one each.
    poner(P::kPatronB);
    EXPECT_EQ(plays("paso"), 1);
    EXPECT_EQ(escrito(P::kLlaveB), 1);

    poner(P::kPatronC);
    EXPECT_TRUE(panel->pasoC);
    EXPECT_TRUE(marcado(2));
    EXPECT_EQ(oyente->veces, 0);
    EXPECT_FALSE(sala->activeSelf());

    // The third step opens the door: back at once, the door slides 0.5 s later over 3 s.
    poner(P::Patron{});
    // Sets pattern A except for its last button, 8. That one is clicked alone below, so the moment
    // of completion can be timed from a single press.
    for (int i = 0; i < 8; ++i)
        if (P::kPatronA[i]) click(*botones[i]);
    wait(0.6);
    EXPECT_FALSE(panel->pasoA);
    click(*botones[8]);
    // The movement takes 0.5 s: 0.45 s after the click nothing is judged yet, and at 0.55 s the
    // step is complete.
    wait(0.45);
    EXPECT_FALSE(panel->pasoA) << "a button going in is judged when it arrives";
    wait(0.1);
    EXPECT_TRUE(panel->pasoA);
    EXPECT_TRUE(store().getBool(P::kLlaveAbierta, false));
    EXPECT_EQ(oyente->veces, 1) << "sent back at once";
    EXPECT_EQ(oneShots("puerta"), 1);
    EXPECT_TRUE(sala->activeSelf());
    EXPECT_FALSE(volumenPuerta());
    EXPECT_EQ(enLog("Panel Resuelto"), 1);
    // The door opened about 0.05 s before the checks above, so this is 0.4 s after it, still
    // within the half second of delay.
    wait(0.35);
    EXPECT_FLOAT_EQ(puerta->localPosition().x, 0) << "the door waits half a second";
    // Now 3.3 s after the opening, with the slide due to end at 0.5 + 3 = 3.5 s; the next wait
    // goes past it to 3.6 s.
    wait(2.9);
    EXPECT_LT(puerta->localPosition().x, P::kPuertaAbierta * 0.999f) << "and takes 3 s";
    wait(0.3);
    EXPECT_NEAR(puerta->localPosition().x, P::kPuertaAbierta, 1e-5);

    // Buttons keep working; their patterns change nothing more.
    poner(P::Patron{});
    poner(P::kPatronA);
    poner(P::kPatronC);
    EXPECT_EQ(escrito(P::kLlaveAbierta), 1);
    EXPECT_EQ(oyente->veces, 1);
    // One sound for each of the three steps, and none for the patterns set again.
    EXPECT_EQ(plays("paso"), 3);
}

TEST_F(Piscina, ThePatternsAreTheMosaicsOfTheDeck) {
    // Row by row from the top left: a cross, a plus and a ring.
    auto patron = [](std::initializer_list<int> on) {
        P::Patron p{};
        for (int i : on) p[static_cast<size_t>(i)] = true;
        return p;
    };
    // On a grid of three by three, 0, 2, 4, 6 and 8 are the corners and the centre; the ring below
    // is everything but the centre, 4.
    EXPECT_EQ(P::kPatronA, patron({0, 2, 4, 6, 8}));
    EXPECT_EQ(P::kPatronB, patron({1, 3, 4, 5, 7}));
    EXPECT_EQ(P::kPatronC, patron({0, 1, 2, 3, 5, 6, 7, 8}));
}

TEST_F(Piscina, TheSavedStepsArePutBack) {
    struct Caso {
        const char* que;
        bool a, b, c;
    } casos[] = {{"two steps", true, false, true}, {"all three", true, true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        store().deleteAll();
        // A step that is not done is stored as false instead of being left out, so a key that
        // exists with the value false must not count as completed.
        store().setBool(P::kLlaveA, c.a);
        store().setBool(P::kLlaveB, c.b);
        store().setBool(P::kLlaveC, c.c);
        montar();
        EXPECT_EQ(marcado(0), c.a);
        EXPECT_EQ(marcado(1), c.b);
        EXPECT_EQ(marcado(2), c.c);
        // The key for the open door is not set in any row, so the panel has to work out the open
        // door from its three steps.
        const bool abierta = c.a && c.b && c.c;
        EXPECT_EQ(sala->activeSelf(), abierta);
        EXPECT_EQ(volumenPuerta(), !abierta);
        // The door stands at its end position straight after the load, without a slide.
        EXPECT_FLOAT_EQ(puerta->localPosition().x, abierta ? P::kPuertaAbierta : 0);
        EXPECT_FALSE(engine::tween::isTweening(*puerta));
        wait(1);
        EXPECT_EQ(sonidosEmpezados(), 0);
        EXPECT_EQ(oyente->veces, 0);
        // Putting the steps back must not save them again, nor write the open door's key.
        EXPECT_TRUE(escrituras.empty());
    }
    // Two saved steps: the missing one opens the door.
    store().deleteAll();
    store().setBool(P::kLlaveA, true);
    store().setBool(P::kLlaveC, true);
    montar();
    // With A and C saved, B is the third step, so completing it opens the door even though the
    // others were done on an earlier visit.
    poner(P::kPatronB);
    EXPECT_TRUE(store().getBool(P::kLlaveAbierta, false));
    EXPECT_EQ(oyente->veces, 1);
}

}  // namespace
