// The mechanisms that take several items: the shared item check with its three outcomes,
// each item saved the moment it is used, the elevator's two item sequences and when they
// activate it, the chess set's completion and the robot's explosion, and how each stands
// after a reload.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "escena_receptores.h"

// Runs three mechanisms, an elevator controller, a chess set and a robot, through one fixture and
// checks what the player would see, hear and find saved. A test mounts a mechanism with montar,
// hands over items with llevar, uses them with usar and moves time on with wait; then it reads the
// store, the log, the sounds and the probe that counts calls to the companion. The store outlives
// a mount, so a second montar on the same store stands for a reload, and keys set before montar
// stand for earlier progress. Loops over several mechanisms or cases therefore mostly clear the
// store first. Timed effects are checked just before and just after they are due.
REFUGIO_TEST_COMPONENT(SondaReceptorItems, t) {
    t.op("animarAbierto", &SondaReceptorItems::animarAbierto);
    t.op("animarCerrado", &SondaReceptorItems::animarCerrado);
}

namespace {

using engine::Quat;
using engine::Vec3;
using exploracion_test::degreesBetween;
using receptores_test::nombre;
using receptores_test::Tipo;
using Ids = std::vector<int>;

// The item-check tests loop over these three, so that behaviour meant to be shared is proved on
// each mechanism.
constexpr Tipo kTodos[] = {Tipo::Controlador, Tipo::Ajedrez, Tipo::Robot};

class Receptores : public receptores_test::EscenaReceptores {
  protected:
    // Reads the saved flag and not ctrl->resuelto, so tests can tell the two apart. A key not yet
    // written reads as false.
    bool activado() { return store().getBool(manejadorControlador::kActivado, false); }
    static Quat giro(float y) { return engine::quatFromEuler({0, y, 0}); }
};

// ------------------------------------------------------------------ the item check

TEST_F(Receptores, NothingInHandShowsTheClosedTextAfterItsDelay) {
    // The expected text ends in "(FR)", which shows that the panel follows the current language.
    GameManager::Idioma = "FR";
    for (Tipo t : kTodos) {
        SCOPED_TRACE(nombre(t));
        store().deleteAll();
        rt.log().clear();
        montar(t);
        // The item is carried but not selected, so the click counts as empty-handed.
        llevar({kAjeno});
        click(*mecanismo);
        EXPECT_EQ(rt.log().lines().back(), "Cerrado");
        EXPECT_EQ(sonda->cerrado, 1);
        // The log line and the companion call come with the click, but the text waits: absent at
        // 1.45 s and present at 1.55 s.
        wait(1.45);
        EXPECT_NE(textoPanel(), "It needs something (FR)");
        wait(0.1);
        EXPECT_EQ(textoPanel(), "It needs something (FR)");
        EXPECT_EQ(panelMensajes->mensaje->color, engine::Color::white());
        EXPECT_EQ(idsLlevados(), Ids{kAjeno});
        EXPECT_TRUE(inv->abierto) << "the inventory is not touched";
    }
}

TEST_F(Receptores, AWrongItemIsDeselectedButKept) {
    for (Tipo t : kTodos) {
        SCOPED_TRACE(nombre(t));
        store().deleteAll();
        montar(t);
        llevar({kAjeno});
        usar(kAjeno);
        EXPECT_EQ(textoPanel(), "That does not fit") << "shown at once";
        EXPECT_EQ(sonda->cerrado, 1);
        EXPECT_EQ(sonda->abierto, 0);
        EXPECT_FALSE(inv->itemSeleccionado);
        EXPECT_EQ(idsLlevados(), Ids{kAjeno});
        // The carried list and the saved list are checked apart, so an item lost from just one of
        // them would show.
        EXPECT_EQ(guardado(), std::vector<int32_t>{kAjeno});
        EXPECT_TRUE(inv->abierto) << "deselected, not closed";
        EXPECT_FALSE(resuelto());
        // Two seconds outlast the 1.5 s or so after which an empty-handed click shows the closed
        // text.
        wait(2);
        EXPECT_EQ(textoPanel(), "That does not fit") << "no closed text follows";
    }
}

TEST_F(Receptores, FailuresTellTheCompanionOnlyWhenAnimarCierreIsSet) {
    for (Tipo t : kTodos) {
        SCOPED_TRACE(nombre(t));
        // The three switches are itemConsumible, animarApertura and animarCierre, in that order;
        // here only the last is off.
        montar(t, [&] { interruptores(true, true, false); });
        // This click fails with nothing in hand and the use below fails with a wrong item, so the
        // single count covers both kinds of failure.
        click(*mecanismo);
        llevar({kAjeno});
        usar(kAjeno);
        EXPECT_EQ(sonda->cerrado, 0);
    }
}

TEST_F(Receptores, ARequiredItemIsSavedAtOnceAndUsedUp) {
    for (Tipo t : kTodos) {
        SCOPED_TRACE(nombre(t));
        store().deleteAll();
        montar(t);
        llevar({2, kAjeno});
        // Item 2 goes first to show that item 1 is not needed before it. No time passes before the
        // checks, so they see what the use itself did.
        usar(2);
        EXPECT_TRUE(store().getBool(llaveDe(t, 2), false)) << "saved before any animation";
        EXPECT_FALSE(store().has(llaveDe(t, 1)));
        EXPECT_FALSE(inv->itemSeleccionado);
        EXPECT_EQ(idsLlevados(), Ids{kAjeno});
        EXPECT_FALSE(resuelto()) << "the others are still wanted";
        // The chess set and the robot tell the companion within the use; the controller has not
        // done so at this point.
        EXPECT_EQ(sonda->abierto, t == Tipo::Controlador ? 0 : 1);
    }
}

TEST_F(Receptores, WithoutAnimarAperturaAMatchingItemIsUsedUpButNothingHappens) {
    for (Tipo t : kTodos) {
        SCOPED_TRACE(nombre(t));
        store().deleteAll();
        rt.log().clear();
        montar(t, [&] { interruptores(true, false, true); });
        llevar({1});
        usar(1);
        // Four seconds outlast the key's whole sequence, so an effect that came late would still
        // be caught.
        wait(4);
        EXPECT_EQ(vecesEnLog("Abriendo"), 1);
        EXPECT_FALSE(store().has(llaveDe(t, 1)));
        EXPECT_EQ(idsLlevados(), Ids{});
        EXPECT_EQ(sonda->abierto, 0);
        for (engine::Object* p : piezas) EXPECT_FALSE(p->activeSelf());
        if (t == Tipo::Controlador) {
            EXPECT_FALSE(llave->activeSelf());
            EXPECT_FALSE(lit(luces[0]));
        }
        EXPECT_EQ(cerraduras_test::sonidosEmpezados(*sonidos), 0);
    }
}

TEST_F(Receptores, WithItemConsumibleOffAnItemStaysAndEachUseReplaysItsPlacement) {
    for (Tipo t : kTodos) {
        SCOPED_TRACE(nombre(t));
        store().deleteAll();
        // The write counts add up across mounts, so they are cleared along with the store before
        // the next mechanism.
        escrituras.clear();
        rt.log().clear();
        montar(t, [&] { interruptores(false, true, true); });
        llevar({1});
        usar(1);
        EXPECT_EQ(idsLlevados(), Ids{1});
        EXPECT_FALSE(inv->itemSeleccionado);
        // The first placement has to end before the second use, so that the second is a replay and
        // not an overlap.
        wait(3);
        usar(1);
        wait(3);
        EXPECT_EQ(escrituras[llaveDe(t, 1)], 2) << "saved again";
        EXPECT_EQ(idsLlevados(), Ids{1});
        if (t == Tipo::Controlador) {
            EXPECT_EQ(vecesEnLog("llaveUsada"), 2);
            // The replay must end at the same spot, not one slide farther on.
            EXPECT_VEC3_NEAR(llave->position(), kDestinoLlave, 1e-4f);
        } else {
            EXPECT_EQ(oneShots("colocar"), 2);
            EXPECT_EQ(sonda->abierto, 2);
        }
    }
}

TEST_F(Receptores, AfterCompletionEveryClickIsIgnored) {
    for (Tipo t : kTodos) {
        SCOPED_TRACE(nombre(t));
        store().deleteAll();
        // Items are not used up here, so item 1 is still carried after completion and can be tried
        // again.
        montar(t, [&] { interruptores(false, true, true); });
        completar();
        wait(5);
        EXPECT_TRUE(resuelto());
        rt.log().clear();
        const int cerrados = sonda->cerrado;
        llevar({kAjeno});
        for (int id : {1, kAjeno}) {
            usar(id);
            // Before completion, both a matching and a wrong item would be deselected by the use.
            // An item still selected shows that the click was dropped before the item check.
            EXPECT_TRUE(mismoItem(inv->itemSeleccionado, item(id))) << "still in hand";
        }
        // The mechanism no longer deselects anything, so the test does it to try the empty-handed
        // click as well. The wait that follows is long enough for a delayed closed text to appear.
        inv->deseleccionarItem();
        click(*mecanismo);
        wait(2);
        EXPECT_TRUE(rt.log().lines().empty());
        EXPECT_EQ(sonda->cerrado, cerrados);
        EXPECT_EQ(textoPanel(), "");
    }
}

TEST_F(Receptores, APlacedItemSurvivesLeavingDuringItsAnimation) {
    // Both controller items are tried because they come back differently: the key stays in view,
    // while the radio is already put away.
    struct Caso {
        Tipo tipo;
        int id;
    } casos[] = {
        {Tipo::Controlador, 1}, {Tipo::Controlador, 2}, {Tipo::Ajedrez, 3}, {Tipo::Robot, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << nombre(c.tipo) << " item " << c.id);
        store().deleteAll();
        montar(c.tipo);
        llevar({c.id});
        usar(c.id);
        // This falls in the middle of either controller sequence: the key starts to slide after
        // 0.5 s and the radio settles at about 1.5 s. What comes back next can thus rest only on
        // the key saved at the use.
        wait(0.7);
        montar(c.tipo);
        frames(1);
        if (c.tipo == Tipo::Controlador && c.id == 1) {
            EXPECT_TRUE(ctrl->resueltoA);
            EXPECT_TRUE(llave->activeSelf());
            EXPECT_VEC3_NEAR(llave->position(), kDestinoLlave, 1e-5f);
            // Lamps 0 to 2 belong to the key and lamps 3 and 4 to the radio.
            EXPECT_TRUE(lit(luces[0]) && lit(luces[1]) && lit(luces[2]));
            EXPECT_FALSE(lit(luces[3]));
        } else if (c.tipo == Tipo::Controlador) {
            EXPECT_TRUE(ctrl->resueltoB);
            EXPECT_FALSE(radio->activeSelf()) << "the radio stays put away";
            EXPECT_FALSE(lit(luces[0]));
            EXPECT_TRUE(lit(luces[3]) && lit(luces[4]));
        } else {
            // Item ids start at 1 and the list at 0, so item 3 must show piezas[2] and no other
            // piece.
            for (size_t i = 0; i < piezas.size(); ++i)
                EXPECT_EQ(piezas[i]->activeSelf(), static_cast<int>(i) + 1 == c.id) << i;
        }
        EXPECT_FALSE(resuelto());
        // The wait is longer than either item sequence, so a sequence wrongly started again would
        // be heard.
        wait(4);
        EXPECT_EQ(cerraduras_test::sonidosEmpezados(*sonidos), 0) << "put back silently";
    }
}

// ------------------------------------------------------------------ the elevator

TEST_F(Receptores, TheElevatorActivatesWhenTheLastItemSequenceEnds) {
    struct Caso {
        const char* que;
        int primero, segundo;
        // Only the second item's sequence counts here: the radio takes 3.5 s and the key 2.5 s.
        float hasta;  // from the second use to the activation
    } casos[] = {{"key, then radio", 1, 2, 3.5f}, {"radio, then key", 2, 1, 2.5f}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        store().deleteAll();
        montar(Tipo::Controlador);
        llevar({c.primero});
        usar(c.primero);
        // Ten seconds let the first sequence end completely, which proves that one item alone does
        // not activate the elevator.
        wait(10);
        EXPECT_FALSE(ctrl->resuelto);
        llevar({c.segundo});
        usar(c.segundo);
        // Checked 0.05 s before and after the due time; for the radio that is 3.45 s and 3.55 s
        // after its use.
        wait(c.hasta - 0.05);
        EXPECT_FALSE(ctrl->resuelto);
        EXPECT_FALSE(activado());
        EXPECT_EQ(plays("completo"), 0);
        wait(0.1);
        EXPECT_TRUE(ctrl->resuelto);
        EXPECT_TRUE(activado());
        EXPECT_EQ(plays("completo"), 1);
        EXPECT_EQ(pantalla->color, ctrl->colorTexto);
        EXPECT_LT(pantalla->text.size(), std::string("ELEVATOR READY").size()) << "being typed";
        // The flag, the sound and the text colour come with the activation, while the full text
        // and the back press follow within the next second.
        EXPECT_EQ(oyente->veces, 0);
        wait(1);
        EXPECT_EQ(pantalla->text, "ELEVATOR READY");
        EXPECT_EQ(oyente->veces, 1) << "the camera leaves the controller";
        EXPECT_TRUE(volumen->activeSelf());
        // The doors need time to swing; they end at opposite angles, 30 and -30 about Y.
        wait(4);
        EXPECT_LT(degreesBetween(puertaI->localRotation(), giro(30)), 0.01f);
        EXPECT_LT(degreesBetween(puertaD->localRotation(), giro(-30)), 0.01f);
    }
}

TEST_F(Receptores, TheKeySlidesInTurnsAndLightsTheUpperLampsOneByOne) {
    montar(Tipo::Controlador);
    llevar({1});
    usar(1);
    EXPECT_TRUE(llave->activeSelf());
    wait(0.45);
    EXPECT_VEC3_NEAR(llave->position(), Vec3(0), 1e-6f);  // it waits half a second
    wait(1.1);                                            // 1.55 s
    EXPECT_VEC3_NEAR(llave->position(), kDestinoLlave, 1e-5f);
    EXPECT_TRUE(lit(luces[0]));
    EXPECT_FALSE(lit(luces[1]));
    wait(0.2);  // 1.75 s: turning
    // A whole turn ends where it began, so the last rotation check would also pass for a key that
    // never moved. This look in mid-turn rules that out.
    EXPECT_GT(degreesBetween(llave->rotation(), Quat(1, 0, 0, 0)), 90.0f);
    wait(0.6);  // 2.35 s
    EXPECT_TRUE(lit(luces[1]));
    EXPECT_FALSE(lit(luces[2]));
    wait(0.8);  // 3.15 s
    EXPECT_TRUE(lit(luces[2]));
    EXPECT_LT(degreesBetween(llave->rotation(), Quat(1, 0, 0, 0)), 0.01f) << "a whole turn";
    EXPECT_FALSE(lit(luces[3])) << "the lower lamps are the radio's";
    EXPECT_FALSE(ctrl->resuelto);
}

TEST_F(Receptores, TheRadioSettlesPlaysLightsTheLowerLampsAndIsPutAway) {
    montar(Tipo::Controlador);
    llevar({2});
    usar(2);
    EXPECT_TRUE(radio->activeSelf());
    // Settling, the sound and the first lower lamp belong to the same moment, between 1.45 s and
    // 1.55 s.
    wait(1.45);
    EXPECT_EQ(oneShots("radio"), 0);
    wait(0.1);  // 1.55 s
    EXPECT_VEC3_NEAR(radio->position(), kDestinoRadio, 1e-5f);
    EXPECT_LT(degreesBetween(radio->rotation(), destinoRadio->rotation()), 0.01f);
    EXPECT_EQ(oneShots("radio"), 1);
    EXPECT_TRUE(lit(luces[3]));
    EXPECT_FALSE(lit(luces[4]));
    wait(1);  // 2.55 s
    EXPECT_TRUE(lit(luces[4]));
    EXPECT_TRUE(radio->activeSelf());
    wait(0.9);  // 3.45 s
    EXPECT_TRUE(radio->activeSelf());
    // The radio goes at about 3.5 s, which is also when it activates the elevator if the key is
    // already in.
    wait(0.1);
    EXPECT_FALSE(radio->activeSelf());
    EXPECT_FALSE(lit(luces[0]));
    EXPECT_FALSE(ctrl->resuelto);
}

TEST_F(Receptores, BothItemsUsedTogetherActivateTheElevatorOnce) {
    montar(Tipo::Controlador);
    llevar({1, 2});
    usar(1);
    usar(2);
    // Both sequences start together, so the key's 2.5 s decides and the radio, due at 3.5 s, is
    // still running.
    wait(2.45);
    EXPECT_FALSE(ctrl->resuelto);
    wait(0.1);
    EXPECT_TRUE(ctrl->resuelto) << "the key's sequence ends first, with both in place";
    // This runs well past the radio's end, so a second activation would raise the counts of sound,
    // write and back press.
    wait(8);
    EXPECT_EQ(plays("completo"), 1);
    EXPECT_EQ(escrituras[manejadorControlador::kActivado], 1);
    EXPECT_EQ(oyente->veces, 1) << "one back press: the radio's end does not activate again";
    EXPECT_EQ(pantalla->text, "ELEVATOR READY");
}

TEST_F(Receptores, AnActivatedElevatorIsPutBackOpenWithoutTypingOrSound) {
    store().setBool(llaveDe(Tipo::Controlador, 1), true);
    store().setBool(llaveDe(Tipo::Controlador, 2), true);
    store().setBool(manejadorControlador::kActivado, true);
    // Forgets the three writes made by the test itself, so that the check at the end sees only
    // what mounting wrote.
    escrituras.clear();
    montar(Tipo::Controlador);
    EXPECT_TRUE(ctrl->resuelto);
    // No time has passed since montar, so a complete text means it was set whole and not typed.
    EXPECT_EQ(pantalla->text, "ELEVATOR READY");
    EXPECT_EQ(pantalla->color, (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "colour untouched";
    EXPECT_LT(degreesBetween(puertaI->localRotation(), giro(30)), 0.01f);
    EXPECT_LT(degreesBetween(puertaD->localRotation(), giro(-30)), 0.01f);
    EXPECT_TRUE(volumen->activeSelf());
    EXPECT_TRUE(llave->activeSelf());
    for (auto& l : luces) EXPECT_TRUE(lit(l));
    EXPECT_FALSE(radio->activeSelf());
    wait(5);
    EXPECT_EQ(cerraduras_test::sonidosEmpezados(*sonidos), 0);
    EXPECT_EQ(oyente->veces, 0);
    EXPECT_TRUE(escrituras.empty());
}

TEST_F(Receptores, LeavingBeforeTheActivationStillRecordsItForTheHints) {
    montar(Tipo::Controlador);
    llevar({1, 2});
    usar(1);
    usar(2);
    // Both items are saved by now, but neither sequence has reached its end, so the activation is
    // not yet recorded.
    wait(1);
    EXPECT_FALSE(activado());
    // The mount finds both item keys without the activation flag and makes up for it, opening the
    // elevator and writing the flag.
    montar(Tipo::Controlador);
    EXPECT_TRUE(ctrl->resuelto);
    EXPECT_TRUE(activado());
    EXPECT_TRUE(volumen->activeSelf());
}

TEST_F(Receptores, AControllerWithoutModelsOrScreenStillActivates) {
    montar(Tipo::Controlador, [&] {
        ctrl->llave = nullptr;
        ctrl->radio = nullptr;
        ctrl->pantalla = nullptr;
        ctrl->regresar = nullptr;
        ctrl->lucesArriba.emplace_back();  // an empty slot in the list
    });
    llevar({1, 2});
    // The radio is used first, yet the key's shorter sequence still sets the time, even with no
    // key model to move.
    usar(2);
    usar(1);
    wait(2.45);
    EXPECT_FALSE(ctrl->resuelto);
    wait(0.1);
    EXPECT_TRUE(ctrl->resuelto) << "on the key's time, as if it had turned";
    wait(5);
    EXPECT_TRUE(volumen->activeSelf());
    // The lamps do not depend on the models, so both items' lamps light as usual.
    EXPECT_TRUE(lit(luces[0]) && lit(luces[4]));
}

// ------------------------------------------------------------------ the chess set

TEST_F(Receptores, TheFourthPieceInAnyOrderCompletesTheChessSet) {
    montar(Tipo::Ajedrez);
    llevar({4, 2, 1, 3});
    int colocadas = 0;
    // Three pieces go in out of order, and after each one the sound and companion counts must
    // equal the number placed so far.
    for (int id : {4, 2, 1}) {
        usar(id);
        ++colocadas;
        EXPECT_TRUE(piezas[id - 1]->activeSelf());
        EXPECT_EQ(oneShots("colocar"), colocadas);
        EXPECT_EQ(sonda->abierto, colocadas);
        EXPECT_FALSE(ajedrez->resuelto);
    }
    EXPECT_EQ(plays("completo"), 0);
    usar(3);
    // There is no wait after the fourth use: completion, its save and the screen change all happen
    // within that use.
    EXPECT_TRUE(ajedrez->resuelto);
    EXPECT_EQ(plays("completo"), 1);
    EXPECT_TRUE(store().getBool(manejadorAjedrezItems::kCompletado, false));
    EXPECT_EQ(vecesEnLog("Puzzle Resuelto "), 1);
    EXPECT_FALSE(actuales->activeSelf());
    EXPECT_TRUE(nuevas->activeSelf());
    EXPECT_EQ(pantalla->text, "LOADING") << "at once";
    EXPECT_EQ(idsLlevados(), Ids{});
}

TEST_F(Receptores, TheChessSetIsRestoredAfterAReloadWithoutItsSound) {
    montar(Tipo::Ajedrez);
    completar();
    // Drops the writes of the first completion, so that any write left at the end would come from
    // the reload.
    escrituras.clear();
    montar(Tipo::Ajedrez);
    EXPECT_TRUE(ajedrez->resuelto);
    for (engine::Object* p : piezas) EXPECT_TRUE(p->activeSelf());
    EXPECT_FALSE(actuales->activeSelf());
    EXPECT_TRUE(nuevas->activeSelf());
    EXPECT_EQ(pantalla->text, "LOADING");
    wait(2);
    EXPECT_EQ(cerraduras_test::sonidosEmpezados(*sonidos), 0);
    EXPECT_TRUE(escrituras.empty()) << "nothing saved again";
}

TEST_F(Receptores, APartlyFilledChessSetShowsOnlyItsPlacedPieces) {
    store().setBool(llaveDe(Tipo::Ajedrez, 2), true);
    store().setBool(llaveDe(Tipo::Ajedrez, 4), true);
    montar(Tipo::Ajedrez);
    EXPECT_FALSE(ajedrez->resuelto);
    std::vector<bool> vistas;
    for (engine::Object* p : piezas) vistas.push_back(p->activeSelf());
    // Items 2 and 4 were saved, which are the second and fourth places in the list.
    EXPECT_EQ(vistas, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(actuales->activeSelf());
    EXPECT_EQ(pantalla->text, "OFF");
}

// ------------------------------------------------------------------ the robot

TEST_F(Receptores, TheRobotsPartsFlyAwayFromTheProcessor) {
    montar(Tipo::Robot);
    completar();
    EXPECT_TRUE(robot->resuelto);
    EXPECT_EQ(vecesEnLog("Puzzle Resuelto "), 1);
    wait(0.95);
    // The explosion is recorded when it happens, not when the last part goes in, so a player who
    // leaves during the one-second fuse still gets it later.
    EXPECT_FALSE(store().has(manejadorRobot::kExplotado));
    EXPECT_FALSE(procesador->activeSelf());
    // While kinematic, the bodies are not moved by physics; the explosion has to release them.
    for (auto& b : cuerpos) EXPECT_TRUE(b->isKinematic);
    wait(0.1);
    EXPECT_TRUE(store().getBool(manejadorRobot::kExplotado, false));
    EXPECT_EQ(oneShots("explosion"), 1);
    EXPECT_TRUE(procesador->activeSelf());

    std::vector<float> antes;
    // Taken just after the blast, so that each part is measured against its own distance half a
    // second later.
    for (auto& b : cuerpos) antes.push_back(glm::length(b->object().position() - kCentro));
    wait(0.5);
    for (size_t i = 0; i < cuerpos.size(); ++i) {
        SCOPED_TRACE(i);
        engine::Rigidbody& b = *cuerpos[i];
        EXPECT_FALSE(b.isKinematic);
        const Vec3 fuera = b.object().position() - kCentro;
        EXPECT_GT(glm::length(fuera), antes[i] + 0.1f) << "farther from the processor";
        // The dot product with the unit vector from the centre is the outward speed; a part
        // falling back would give a negative value.
        EXPECT_GT(glm::dot(b.velocity(), glm::normalize(fuera)), 0.1f) << "moving away";
    }
    EXPECT_GT(cuerpos[0]->velocity().z, 0.1f) << "the first part's extra push along +Z";
    EXPECT_VEC3_NEAR(procesador->position(), kDestinoProcesador, 1e-4f);
    EXPECT_LT(degreesBetween(procesador->localRotation(), giro(45)), 0.01f);
}

TEST_F(Receptores, ARobotWithoutBodiesOrProcessorStillExplodes) {
    montar(Tipo::Robot, [&] {
        // The robot's own list is emptied, but the bodies stay in the scene, so the test can see
        // at the end that nothing released them.
        robot->robot.clear();
        robot->procesador = nullptr;
    });
    completar();
    wait(1.5);
    EXPECT_TRUE(store().getBool(manejadorRobot::kExplotado, false));
    EXPECT_EQ(oneShots("explosion"), 1);
    for (auto& b : cuerpos) EXPECT_TRUE(b->isKinematic);
}

TEST_F(Receptores, AReloadedRobotKeepsItsPartsAndExplodesOnlyIfItStillOwesIt) {
    struct Caso {
        const char* que;
        bool explotado;
    } casos[] = {{"exploded before leaving", true}, {"left during the fuse", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        store().deleteAll();
        // With all three parts saved the robot is complete on loading, and the explosion flag
        // alone decides what follows.
        for (int i = 1; i <= 3; ++i) store().setBool(llaveDe(Tipo::Robot, i), true);
        if (c.explotado) store().setBool(manejadorRobot::kExplotado, true);
        montar(Tipo::Robot);
        for (engine::Object* p : piezas) EXPECT_TRUE(p->activeSelf());
        EXPECT_TRUE(robot->resuelto) << "complete: no item is taken any more";
        wait(1.5);
        // Without the flag the fuse runs again after loading, so the blast is heard within the 1.5
        // s; with it there is none.
        EXPECT_EQ(oneShots("explosion"), c.explotado ? 0 : 1);
        // The processor appears with the blast, so it shows only in the case where the robot
        // explodes during this visit.
        EXPECT_EQ(procesador->activeSelf(), !c.explotado);
        EXPECT_TRUE(store().getBool(manejadorRobot::kExplotado, false));
    }
}

TEST_F(Receptores, TheWreckIsSavedWhereItCameToRestAndPutBackThereAtOnce) {
    montar(Tipo::Robot);
    completar();
    wait(1.7);  // the explosion at 1 s; watched from half a second later
    EXPECT_FALSE(store().has(manejadorRobot::kRestos)) << "not while the parts fly";
    // Stopping the parts by hand brings them to rest at a known time instead of leaving it to the
    // physics.
    for (auto& b : cuerpos) b->setVelocity(Vec3(0));
    wait(0.5);
    ASSERT_TRUE(store().has(manejadorRobot::kRestos));
    EXPECT_EQ(escrituras[manejadorRobot::kRestos], 1) << "once while they lie still";
    // Copied now because the next montar rebuilds the scene, and cuerpos then holds the new
    // bodies.
    std::vector<Vec3> donde;
    std::vector<Quat> giros;
    for (auto& b : cuerpos) {
        donde.push_back(b->object().localPosition());
        giros.push_back(b->object().localRotation());
        EXPECT_GT(glm::length(donde.back() - kCentro), 1.2f) << "flown away first";
    }

    escrituras.clear();
    montar(Tipo::Robot);
    ASSERT_EQ(cuerpos.size(), donde.size());
    for (size_t i = 0; i < cuerpos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_VEC3_NEAR(cuerpos[i]->object().localPosition(), donde[i], 1e-5f);
        EXPECT_LT(degreesBetween(cuerpos[i]->object().localRotation(), giros[i]), 0.01f);
        EXPECT_TRUE(cuerpos[i]->isKinematic) << "lying still";
    }
    // Long enough for a fuse to run out, so a second blast, a new save or a drifting part would
    // show.
    wait(1.5);
    EXPECT_EQ(oneShots("explosion"), 0);
    EXPECT_EQ(escrituras.count(manejadorRobot::kRestos), 0u);
    for (size_t i = 0; i < cuerpos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_VEC3_NEAR(cuerpos[i]->object().localPosition(), donde[i], 1e-5f);
    }
}

TEST_F(Receptores, AWreckSavedForOtherPartsLeavesTheRobotAsBuilt) {
    // The first text has seven numbers, enough for one position and one rotation, while this robot
    // has more than one body. The second is not numbers at all.
    for (const char* restos : {"1 2 3 1 0 0 0", "nonsense"}) {
        SCOPED_TRACE(restos);
        store().deleteAll();
        for (int i = 1; i <= 3; ++i) store().setBool(llaveDe(Tipo::Robot, i), true);
        store().setBool(manejadorRobot::kExplotado, true);
        store().setString(manejadorRobot::kRestos, restos);
        // Adds 0 or 1 for each log line that mentions the saved wreck.
        auto dichos = [&] {
            int n = 0;
            for (auto& l : rt.log().lines()) n += l.find("saved wreck") != std::string::npos;
            return n;
        };
        // The log is not cleared between the two cases, so the count before mounting is the base
        // for the one new line expected.
        const int antes = dichos();
        montar(Tipo::Robot);
        // These are the places where the scene builds the parts; a partly applied wreck would have
        // moved the first one to (1, 2, 3).
        EXPECT_VEC3_NEAR(cuerpos[0]->object().localPosition(), Vec3(1, 1, 0), 1e-6f);
        EXPECT_VEC3_NEAR(cuerpos[1]->object().localPosition(), Vec3(-1, 1.5f, 0), 1e-6f);
        EXPECT_EQ(dichos(), antes + 1) << "the developer log says why";
    }
}

TEST_F(Receptores, ARobotMissingAPartIsPutBackUnexploded) {
    store().setBool(llaveDe(Tipo::Robot, 1), true);
    store().setBool(llaveDe(Tipo::Robot, 3), true);
    montar(Tipo::Robot);
    EXPECT_FALSE(robot->resuelto);
    EXPECT_TRUE(piezas[0]->activeSelf());
    EXPECT_FALSE(piezas[1]->activeSelf());
    EXPECT_TRUE(piezas[2]->activeSelf());
    llevar({2});
    usar(2);
    EXPECT_TRUE(robot->resuelto) << "the missing part completes it";
    // The fuse starts with the part used in this visit and takes one second, just as when all
    // three go in together.
    wait(1.1);
    EXPECT_TRUE(store().getBool(manejadorRobot::kExplotado, false));
}

}  // namespace
