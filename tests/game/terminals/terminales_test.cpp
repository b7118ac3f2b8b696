// The terminals on small rooms: the login computer's stages and entries, the file terminal's
// drawer record, the main computer's programming screen, and the archive's gun base with its
// lock across reloads.
#include <gtest/gtest.h>

#include <map>

#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/ui/graphic.h"
#include "game/exploration/Halar.h"
#include "game/exploration/fijarNodo.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/inventory/escena_inventario.h"
#include "game/inventory/tomarItem.h"
#include "game/mechanisms/manejadorBasePistola.h"
#include "game/mechanisms/manejadorPistolaArchivo.h"
#include "game/mechanisms/manejadorTomarPistolas.h"
#include "game/messages/Mensaje.h"
#include "game/terminals/manejadorArchivo.h"
#include "game/terminals/manejadorComputadora.h"
#include "game/terminals/manejadorComputadoraPrincipal.h"
#include "game/terminals/manejadorReprogramar.h"
#include "game/terminals/teclaComputadora.h"

namespace {

using engine::Object;

// ---------------------------------------------------------------- the login computer

class Login : public GameFixture {
  protected:
    // Both pointers belong to the scene loaded last; each cargar() sets them anew.
    manejadorComputadora* pc = nullptr;
    engine::Text* pantalla = nullptr;

    // Leaves the store alone, so a second call with the same keys acts as a reload. Tests that
    // need a fresh computer empty the store first.
    void cargar() {
        scene("Sala", [&] {
            auto& o = make("Computadora");
            pc = &o.addComponent<manejadorComputadora>();
            pc->mTarjeta = textoDe("CARD");
            pc->mUsuario = textoDe("USER >");
            pc->mContrasena = textoDe("PASS >");
            pc->mBienvenido = textoDe("WELCOME");
            pc->llaveTarjeta = "tarjeta";
            pc->llaveUsuario = "usuario";
            pc->llaveContrasena = "contrasena";
            pc->llavePiscina = "piscina";
            pantalla = &make("Pantalla", &o).addComponent<engine::Text>();
            pc->pantalla = pantalla;
            // The three keys are set up alike and differ only in their object names, so the names
            // decide what a click on them does.
            for (const char* n : {"backspace", "DEL", "start"}) {
                auto& t = make(n, &o).addComponent<teclaComputadora>();
                t.computadora = pc;
                t.miFuncion = teclaComputadora::funcion::TeclaEspecial;
            }
        });
    }
    // Feeds the letters one by one with no time between them, so the delay before the check counts
    // from the last one.
    void escribir(const std::string& s) {
        for (char c : s) pc->procesarInput(std::string(1, c));
    }
    void tecla(const char* n) { click(at(std::string("Computadora/") + n)); }
    // Waits out the card's slide of one second and the typing of the prompt, with 0.1 s to spare.
    // The computer then takes the user's name.
    void insertar() {
        pc->animarAbierto();
        wait(1 + manejadorComputadora::kEscritura + 0.1);
    }
};

// The name may have other characters before or after it, as in "XYOSKAR", but a character inside
// it, as in "OSK AR", breaks the match.
TEST_F(Login, TheNameIsFoundAnywhereInTheEntryCaseSensitive) {
    struct Caso {
        const char* entrada;
        bool acepta;
    } casos[] = {{"OSKAR", true},  {"XYOSKAR", true}, {"OSKARQ", true},
                 {"oskar", false}, {"OSKA", false},   {"OSK AR", false}};
    for (const Caso& c : casos) {
        // Without this the key saved by an accepted row would load the next one at the password
        // stage.
        store().deleteAll();
        cargar();
        insertar();
        escribir(c.entrada);
        wait(1.6);
        EXPECT_EQ(store().getBool("usuario", false), c.acepta) << c.entrada;
        EXPECT_EQ(pc->usuarioIngresado, c.acepta) << c.entrada;
    }
}

TEST_F(Login, TheCheckComesOneAndAHalfSecondsAfterTheLastLetterAndOnlyOnce) {
    cargar();
    insertar();
    escribir("OSKAR");
    wait(1.0);
    escribir("Q");  // still the name's entry: its own check comes 1.5 s later
    // 1.4 s after the name's last letter and 0.4 s after the Q: no check is due yet.
    wait(0.4);
    EXPECT_FALSE(store().has("usuario"));
    // 1.55 s after the name's last letter. That letter's check has run and accepted "OSKARQ",
    // since the name is found inside it, while the Q's own check is due at 2.5 s.
    wait(0.15);
    EXPECT_TRUE(store().getBool("usuario", false));
    int escrituras = 0;
    // Hooked in after the first acceptance, so any count above 0 means that the name was accepted
    // a second time. The comparison adds 1 for that key and 0 for others.
    store().onWrite = [&](const std::string& k, const engine::StoreValue&) {
        escrituras += k == "usuario";
    };
    // The password begun before the Q's check, which finds the name too, comes due.
    escribir("PA");
    // Reaches 2.75 s, past the Q's check at 2.5 s but before the one for "PA" at about 3.05 s.
    wait(1.2);
    EXPECT_EQ(escrituras, 0);
    wait(5);
    EXPECT_EQ(pantalla->text, "PASS >PA");  // not cleared by a second acceptance
    EXPECT_EQ(pc->contrasenaActual, "PA");
    tecla("backspace");
    tecla("backspace");
    // One more press than there are letters: the prompt itself must not be eaten.
    tecla("backspace");
    EXPECT_EQ(pantalla->text, "PASS >");
    EXPECT_EQ(pc->contrasenaActual, "");
    // The hook refers to a local counter, so it is taken off before the counter goes out of scope.
    store().onWrite = nullptr;
}

TEST_F(Login, TwentyCharactersAtMostAndBackspaceStopsThereAndAtThePrompt) {
    cargar();
    insertar();
    escribir("AB");
    tecla("backspace");
    EXPECT_EQ(pantalla->text, "USER >A");
    tecla("backspace");
    tecla("backspace");
    EXPECT_EQ(pantalla->text, "USER >");
    EXPECT_EQ(pc->usuarioActual, "");
    escribir("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The first twenty letters, A to T, are kept; U to Z are dropped from the entry and the screen
    // alike.
    EXPECT_EQ(pc->usuarioActual, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(pantalla->text, "USER >ABCDEFGHIJKLMNOPQRST");
    tecla("backspace");  // a full entry is only cleared by DEL
    EXPECT_EQ(pc->usuarioActual.size(), 20u);
    tecla("DEL");
    EXPECT_EQ(pantalla->text, "USER >");
    EXPECT_EQ(pc->usuarioActual, "");
    // Typing works again after DEL, so the limit blocks a full entry and not the computer.
    escribir("OSKAR");
    wait(1.6);
    EXPECT_TRUE(pc->usuarioIngresado);
}

TEST_F(Login, NothingBeforeTheCardAndStartOnlyOnceLoggedIn) {
    cargar();
    escribir("OSKAR");
    tecla("DEL");
    tecla("backspace");
    // Longer than the delay of the check, so letters typed before the card must not be judged
    // later either.
    wait(2);
    EXPECT_EQ(pantalla->text, "CARD");
    EXPECT_EQ(pc->usuarioActual, "");
    tecla("start");
    EXPECT_FALSE(store().has("piscina"));
    insertar();
    escribir("OSKAR");
    wait(1.6);
    tecla("start");
    // The user's name alone is not enough: start writes its key after the password has been
    // accepted too.
    EXPECT_FALSE(store().has("piscina"));
    wait(5);
    escribir("PAPERKITE");
    wait(1.6);
    EXPECT_TRUE(store().getBool("contrasena", false));
    escribir("X");  // after both, letters and keys change nothing
    tecla("DEL");
    // Gives the welcome time to be typed. The exact comparison would also show a stray X or a
    // cleared screen.
    wait(5.1);
    EXPECT_EQ(pantalla->text, "WELCOME");
    tecla("start");
    EXPECT_TRUE(store().getBool("piscina", false));
}

TEST_F(Login, AReloadShowsTheStageReached) {
    // Each row adds the key of the next stage to those before it, and the screen must show the
    // prompt of the first stage still open.
    struct Caso {
        std::vector<const char*> llaves;
        const char* pantalla;
    } casos[] = {{{}, "CARD"},
                 {{"tarjeta"}, "USER >"},
                 {{"tarjeta", "usuario"}, "PASS >"},
                 {{"tarjeta", "usuario", "contrasena"}, "WELCOME"}};
    for (const Caso& c : casos) {
        store().deleteAll();
        for (const char* k : c.llaves) store().setBool(k, true);
        cargar();
        // Read straight after the load with no wait, so a restored prompt is there whole and is
        // not typed out.
        EXPECT_EQ(pantalla->text, c.pantalla);
    }
}

// The card goes to the marker's place in the room, wherever the computer stands.
TEST_F(Login, TheCardSlidesToTheMarkerInWorldSpace) {
    scene("Sala", [&] {
        auto& mesa = make("Mesa");
        // The table's offset makes local and world positions differ. The marker lies at (3, 1, -2)
        // plus (0.3, 0.1, 0.2), that is (3.3, 1.1, -1.8); a slide that mixed the two spaces would
        // end elsewhere.
        mesa.setLocalPosition({3, 1, -2});
        auto& o = make("Computadora", &mesa);
        pc = &o.addComponent<manejadorComputadora>();
        auto& tarjeta = make("Tarjeta", &o);
        tarjeta.setActive(false);
        pc->tarjeta = &tarjeta;
        auto& destino = make("Destino", &o);
        destino.setLocalPosition({0.3f, 0.1f, 0.2f});
        pc->destinoPunched = &destino;
    });
    pc->animarAbierto();
    wait(1.1);
    const engine::Vec3 p = at("Mesa/Computadora/Tarjeta").position();
    EXPECT_NEAR(p.x, 3.3f, 1e-4);
    EXPECT_NEAR(p.y, 1.1f, 1e-4);
    EXPECT_NEAR(p.z, -1.8f, 1e-4);
}

// ---------------------------------------------------------------- the file terminal

class Archivo : public GameFixture {
  protected:
    manejadorArchivo* term = nullptr;
    engine::Text* pista = nullptr;

    void cargar() {
        scene("Archivo", [&] {
            auto& t = make("Terminal");
            term = &t.addComponent<manejadorArchivo>();
            // A code is the drawer names joined in click order: B2, A3, C1 for the papers and C3,
            // A1, B1, C2 for the gun.
            term->clavePapeles = "B2A3C1";
            term->clavePistola = "C3A1B1C2";
            term->textoPistaA = "B2 A3 C1";
            term->textoPistaB = "C3 A1 B1 C2";
            term->textoMensaje = textoDe("PAPERS");
            term->llaveSalvadoA = "papeles";
            term->llaveSalvadoB = "pistola";
            term->pantallaTexto = &make("Texto", &t).addComponent<engine::Text>();
            pista = &make("Pista", &t).addComponent<engine::Text>();
            term->pantallaPista = pista;
            std::map<std::string, Object*> g;
            // Just the drawers that the two codes name, kept in a map so that the papers' and the
            // gun's can be picked out below.
            for (const char* n : {"A1", "A3", "B1", "B2", "C1", "C2", "C3"}) g[n] = &make(n);
            auto& papeles = *g["A3"];
            papeles.setTag("Halable");
            // The closed state: the drawer can be pulled and its message is off. Opening it swaps
            // the two and changes the tag.
            papeles.addComponent<Mensaje>().setEnabled(false);
            papeles.addComponent<Halar>();
            term->gavetaPapele = &papeles;
            term->gavetaPistola = g["C2"];
            auto& base = make("Base");
            term->basePistola = &base;
            auto& arma = make("Arma");
            arma.setActive(false);
            term->pistola = &arma;
        });
    }
    // Passes the names straight to the terminal, without clicks on the drawers.
    void gavetas(std::initializer_list<const char*> nombres) {
        for (const char* n : nombres) term->agregarGaveta(n);
    }
};

TEST_F(Archivo, EachSequenceOpensOnceWhateverCameBefore) {
    cargar();
    // The tail after these four clicks is "B2A3", so the next C1 completes the papers' code
    // despite the two clicks before it.
    gavetas({"C1", "C1", "B2", "A3"});
    EXPECT_FALSE(term->primeraVulnerabilidadUsada);
    gavetas({"C1"});
    EXPECT_TRUE(store().getBool("papeles", false));
    EXPECT_EQ(at("A3").tag(), manejadorArchivo::kVacio);
    EXPECT_TRUE(at("A3").getComponent<Mensaje>()->enabled());
    EXPECT_FALSE(at("A3").getComponent<Halar>()->enabled());
    // The key is saved at once, but the drawer takes about a second to slide out.
    wait(1.1);
    EXPECT_NEAR(at("A3").localPosition().z, manejadorArchivo::kGavetaFuera, 1e-4);
    EXPECT_FALSE(term->segundaVulnerabilidadUsada);
    gavetas({"C3", "A1", "B1", "C2"});
    EXPECT_TRUE(store().getBool("pistola", false));
    EXPECT_TRUE(at("Arma").activeSelf());
    // The base rises more slowly than the drawer slides, in about three seconds.
    wait(3.1);
    EXPECT_NEAR(at("Base").localPosition().y, manejadorArchivo::kBaseArriba, 1e-4);
}

// One click completing both sequences opens both, the papers first: their key is written
// before the gun's.
TEST_F(Archivo, AClickCompletingBothRunsThePapersFirst) {
    cargar();
    // "B1C2" is the end of "C3A1B1C2", so the click on C2 completes both codes together.
    term->clavePapeles = "B1C2";  // ends where the gun code does
    std::vector<std::string> escritas;
    store().onWrite = [&](const std::string& k, const engine::StoreValue&) {
        escritas.push_back(k);
    };
    gavetas({"C3", "A1", "B1"});
    // Three clicks complete neither code, so nothing may have been saved yet.
    EXPECT_TRUE(escritas.empty());
    gavetas({"C2"});
    EXPECT_EQ(escritas, (std::vector<std::string>{"papeles", "pistola"}));
    EXPECT_TRUE(term->primeraVulnerabilidadUsada);
    EXPECT_TRUE(term->segundaVulnerabilidadUsada);
    store().onWrite = nullptr;
}

TEST_F(Archivo, AKeyTypesTheNextHintInDigitsFirst) {
    cargar();
    term->presionartecla();
    // About halfway through the five seconds of typing: the hint already has its full length, but
    // its characters are not all the right ones yet.
    wait(2.5);
    EXPECT_NE(pista->text, "B2 A3 C1");
    EXPECT_EQ(pista->text.size(), std::string("B2 A3 C1").size());
    wait(2.6);
    EXPECT_EQ(pista->text, "B2 A3 C1");
    // Opening the papers moves the terminal on, so the next key press types the gun's hint.
    gavetas({"B2", "A3", "C1"});
    term->presionartecla();
    wait(5.1);
    EXPECT_EQ(pista->text, "C3 A1 B1 C2");
    gavetas({"C3", "A1", "B1", "C2"});
    // A marker text: with both codes used there is no hint left, and a key press must leave the
    // screen as it is.
    pista->text = "shown";
    term->presionartecla();
    wait(5.1);
    EXPECT_EQ(pista->text, "shown");
}

TEST_F(Archivo, AReloadRestoresBothDrawers) {
    store().setBool("papeles", true);
    store().setBool("pistola", true);
    cargar();
    // Checked without a wait: a restored drawer is already out and does not slide again.
    EXPECT_NEAR(at("A3").localPosition().z, manejadorArchivo::kGavetaFuera, 1e-4);
    EXPECT_NEAR(at("C2").localPosition().z, manejadorArchivo::kGavetaFuera, 1e-4);
    // With both codes used, the screen keeps the second hint.
    EXPECT_EQ(pista->text, "C3 A1 B1 C2");
    EXPECT_EQ(term->pantallaTexto->text, "PAPERS");
    EXPECT_TRUE(at("Arma").activeSelf());
    EXPECT_NEAR(at("Base").localPosition().y, manejadorArchivo::kBaseArriba, 1e-4);
}

// ---------------------------------------------------------------- the main computer

class Principal : public EscenaInventario {
  protected:
    manejadorComputadoraPrincipal* pc = nullptr;
    manejadorReprogramar* slot = nullptr;
    engine::BoxCollider* ranura = nullptr;

    void cargar() {
        scene("Computadora", [&] {
            auto& o = make("Computadora");
            pc = &o.addComponent<manejadorComputadoraPrincipal>();
            pc->mMenu = textoDe("MENU");
            pc->mProgramar = textoDe("PROGRAM");
            pc->pantalla = &make("Pantalla", &o).addComponent<engine::Text>();
            auto& r = make("Ranura");
            ranura = &r.addComponent<engine::BoxCollider>();
            // The slot starts closed to clicks; the programming screen opens it and the menu
            // closes it again.
            ranura->setEnabled(false);
            slot = &r.addComponent<manejadorReprogramar>();
            slot->llaveSalvado = "ranura";
            auto& tarjeta = make("Tarjeta", &r);
            tarjeta.setActive(false);
            slot->tarjeta = &tarjeta;
            auto& lista = make("Lista", &r);
            lista.setActive(false);
            // The object shown once the card has been reprogrammed. It starts hidden, like the
            // card itself.
            slot->tarjetaItem = &lista;
            pc->ranura = ranura;
        });
    }
};

TEST_F(Principal, ProgrammingTwiceWithAndWithoutACard) {
    cargar();
    pc->cambiarPantalla(3);
    EXPECT_TRUE(ranura->enabled());
    wait(3.1);
    EXPECT_EQ(pc->pantalla->text, "PROGRAM");
    // Overwritten by hand, because typing the same text again could not otherwise be told from
    // leaving it alone.
    pc->pantalla->text = "seen";
    pc->cambiarPantalla(3);  // no card: the screen is typed again
    wait(3.1);
    EXPECT_EQ(pc->pantalla->text, "PROGRAM");
    pc->cambiarPantalla(0);
    // Leaving the programming screen closes the slot at once, before the menu has been typed.
    EXPECT_FALSE(ranura->enabled());
    slot->animarAbierto();  // a card already in stays in
    wait(3.1);
    EXPECT_EQ(pc->pantalla->text, "MENU");
    pc->cambiarPantalla(3);
    // With the card in, choosing the programming screen swaps the card for the finished one in the
    // same call, with no wait.
    EXPECT_TRUE(at("Ranura/Lista").activeSelf());
    EXPECT_FALSE(at("Ranura/Tarjeta").activeSelf());
    wait(3.1);
    EXPECT_EQ(pc->pantalla->text, "MENU");  // reprogrammed: the screen left as it was
    pc->cambiarPantalla(6);                 // out of range: nothing
    // Still open from screen 3: a number out of range touches the slot as little as the text.
    EXPECT_TRUE(ranura->enabled());
}

TEST_F(Principal, AReloadAfterTheCardOffersTheRepairedOne) {
    store().setBool("ranura", true);
    cargar();
    // The saved key alone brings the finished card back, with no visit to the programming screen.
    EXPECT_TRUE(at("Ranura/Lista").activeSelf());
}

// ---------------------------------------------------------------- the gun base

class Base : public EscenaInventario {
  protected:
    static constexpr int kPlasma = 5, kJuguete = 6, kLlaveCaja = 7;
    manejadorBasePistola* base = nullptr;
    manejadorPistolaArchivo* caja = nullptr;
    engine::Light* puerta = nullptr;
    fijarNodo* nodo = nullptr;

    void cargar() {
        // Emptied before the UI is built again, so that no slot of the previous scene stays in the
        // list.
        ranuras.clear();
        scene("Archivo", [&] {
            construirUI();
            auto& regresar = make("Regresar");
            regresar.addComponent<manejadorRegresar>();
            auto& pantalla = make("Pantalla");
            auto& bloqueo = make("Bloqueo");
            // The room starts open: the lock text hidden, the screen and the back button shown.
            // Locking turns all three around.
            bloqueo.setActive(false);
            auto& b = make("Base");
            // Off until the box hands over its gun. The box gets this same collider below and its
            // opening turns it on.
            b.addComponent<engine::BoxCollider>().setEnabled(false);
            base = &b.addComponent<manejadorBasePistola>();
            base->pantallas = {&pantalla};
            base->pantalla = &bloqueo.addComponent<engine::Text>();
            base->botonRegresar = &regresar;
            puerta = &make("LuzPuerta").addComponent<engine::Light>();
            // Dark at first, so the light's rise after a lock can be measured in each newly loaded
            // scene.
            puerta->intensity = 0;
            base->puerta = puerta;
            base->luzPC = &make("LuzPC").addComponent<engine::Light>();
            base->pistolaItem = item(kPlasma);
            base->pistolaJugete = item(kJuguete);
            base->mAbierto = textoDe("SEALED");
            auto& plasma = make("Plasma", &b);
            plasma.setActive(false);
            plasma.addComponent<engine::BoxCollider>();
            auto& toma = plasma.addComponent<tomarItem>();
            toma.item = item(kPlasma);
            toma.llaveSalvado = "plasmaBTomada";
            toma.esReactivo = true;
            // Ties the gun lying on the base to the base's handler: taking the gun is what locks
            // the room again.
            plasma.addComponent<manejadorTomarPistolas>().manejador = base;
            base->pistolaPlasma = &plasma;
            auto& juguete = make("Juguete", &b);
            juguete.setActive(false);
            base->pistolaJuguete = &juguete;
            auto& c = make("Caja");
            caja = &c.addComponent<manejadorPistolaArchivo>();
            caja->item = item(kPlasma);
            caja->llaveSalvado = "pistolaEntregadaPrimeraVez";
            caja->basePistola = b.getComponent<engine::BoxCollider>();
            nodo = &make("Nodo").addComponent<fijarNodo>();  // starts after the base
        });
        // The frames let the components start. A restored lock hides the back button only after
        // that, so a check made earlier would find it still shown.
        frames(2);
    }
    // The lock counts as closed when the saved flag and all three objects agree; a half-done lock
    // gives false. A room that never locked has no flag and reads as open.
    bool cerrada() {
        return store().getBool("archivoCerrado", false) && !at("Regresar").activeSelf() &&
               at("Bloqueo").activeSelf() && !at("Pantalla").activeSelf();
    }
    // Adds the item only if the inventory does not hold it yet, so a gun taken earlier in the test
    // is selected and not doubled.
    void enMano(int id) {
        bool lleva = false;
        for (const ItemPtr& i : inv->items) lleva = lleva || mismoItem(i, item(id));
        if (!lleva) inv->AgregarItem(item(id));
        inv->SeleccionarItem(item(id));
    }
};

TEST_F(Base, TheLockAndUnlockCycleAcrossReloadsAndTheToyGunForGood) {
    cargar();
    click(at("Base"));  // before the room ever locked: nothing
    EXPECT_FALSE(base->vacio);
    caja->animarAbierto();
    // The handover runs for about two and a half seconds. By then the room is locked, the base can
    // be clicked and nothing is selected.
    wait(2.6);
    EXPECT_TRUE(cerrada());
    EXPECT_TRUE(at("Base").getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(inv->itemSeleccionado, nullptr);
    wait(1.1);
    EXPECT_NEAR(puerta->intensity, manejadorBasePistola::kPuertaEncendida, 1e-3);

    // Reloaded while locked: the lock comes back, the back button once the room has started.
    cargar();
    EXPECT_TRUE(cerrada());
    // The gun was handed over before the reload, so the box stays away.
    EXPECT_FALSE(at("Caja").activeSelf());
    wait(1.1);
    EXPECT_NEAR(puerta->intensity, manejadorBasePistola::kPuertaEncendida, 1e-3);

    // The plasma gun put back unlocks, lies there to be taken, and taken locks again.
    enMano(kPlasma);
    click(at("Base"));
    // The default is true, so a missing key fails here: opening the room must have written false.
    EXPECT_FALSE(store().getBool("archivoCerrado", true));
    EXPECT_TRUE(at("Regresar").activeSelf());
    EXPECT_TRUE(store().getBool("falsaPlasmaColocada", false));
    EXPECT_TRUE(at("Base/Plasma").activeSelf());
    // The gun on the base needs its collider on, as the click further down takes it through that.
    EXPECT_TRUE(at("Base/Plasma").getComponent<engine::BoxCollider>()->enabled());
    // Reloads with the gun on the base: the room must stay open and the gun must still lie there.
    cargar();
    EXPECT_FALSE(cerrada());
    EXPECT_TRUE(at("Base/Plasma").activeSelf());
    click(at("Base/Plasma"));
    EXPECT_TRUE(cerrada());
    // Taking the gun writes false over the earlier true; the default of true makes a missing key
    // fail.
    EXPECT_FALSE(store().getBool("falsaPlasmaColocada", true));
    EXPECT_TRUE(store().getBool("plasmaBTomada", false));

    // The toy gun unlocks for good.
    enMano(kJuguete);
    click(at("Base"));
    EXPECT_FALSE(store().getBool("archivoCerrado", true));
    EXPECT_TRUE(store().getBool("pistolaJugueteColocada", false));
    EXPECT_TRUE(at("Base/Juguete").activeSelf());
    // The toy gun is on the base for good by now, so the plasma gun must stay selected in the hand
    // and not be placed.
    enMano(kPlasma);
    click(at("Base"));
    EXPECT_EQ(inv->itemSeleccionado, item(kPlasma));  // ignored
    cargar();
    EXPECT_FALSE(cerrada());
    EXPECT_TRUE(at("Base/Juguete").activeSelf());
    enMano(kPlasma);
    click(at("Base"));
    // Still false from the moment the plasma gun was taken: after the reload, too, the base
    // refuses it.
    EXPECT_FALSE(store().getBool("falsaPlasmaColocada", false));
}

// A view node that starts after the base in the load of a restored lock still finds the back
// button, so that it can show it again once the room unlocks.
TEST_F(Base, ARestoredLockHidesTheBackButtonOnlyAfterTheRoomHasStarted) {
    // Just the flag is saved, with no gun placed, so the load must bring the lock back from this
    // key alone.
    store().setBool("archivoCerrado", true);
    cargar();
    EXPECT_TRUE(cerrada());
    // The button is inactive by now, as cerrada() has checked, yet the node holds it: it was found
    // before it was hidden.
    EXPECT_EQ(nodo->botonRegresar.get(), &at("Regresar"));
}

}  // namespace
