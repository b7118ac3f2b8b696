// The five keypad locks: the code found anywhere in the entry, each lock's own entry rule,
// its opening steps and their delays, one solve only, the keys' press, and the opened state
// put back on a reload without sound or movement.
#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/tween.h"
#include "escena_cerraduras.h"

namespace {

using cerraduras_test::llaveDe;
using cerraduras_test::nombre;
using cerraduras_test::Tipo;
using engine::Quat;
using engine::Vec3;
using exploracion_test::degreesBetween;

// Each test builds one lock with montar, enters characters with teclear or click, and lets time
// pass with wait. Delays are pinned from both sides: one wait stops just short of the expected
// moment, the next goes just past it. Waits add up, so a time in a message such as "1.5 s after
// the code" is the sum of the waits since the deciding press.
class Cerraduras : public cerraduras_test::EscenaCerraduras {
  protected:
    // Matches a whole line, so "Resuelto" is not found inside a longer message. It tells whether
    // the line was logged, not how often, and lines from earlier steps count until the log is
    // cleared.
    bool enLog(const std::string& linea) {
        auto& l = rt.log().lines();
        return std::find(l.begin(), l.end(), linea) != l.end();
    }
    // A turn about Y in degrees. Tests compare it through degreesBetween rather than angle by
    // angle, because one orientation can be written with different Euler angles.
    static Quat giro(float y) { return engine::quatFromEuler({0, y, 0}); }
};

// The entry is not cut to the length of the code: 8597 and then 3 gives "85973", and "5973" is
// found from its second digit on.
TEST_F(Cerraduras, TheTelephoneOpensItsDrawerWhenTheNumberFollowsAWrongDigit) {
    montar(Tipo::Telefono, "5973");
    teclear("8597");
    EXPECT_FALSE(tel->resuelto);
    EXPECT_FALSE(contenido->activeSelf());
    click(*teclas.at('3'));
    EXPECT_EQ(tel->numeroActual, "85973");
    EXPECT_TRUE(tel->resuelto) << "checked at the press";
    EXPECT_TRUE(store().getBool("telefonoResuelto", false));
    EXPECT_TRUE(contenido->activeSelf()) << "the content shows at once";

    // These waits sum to 0.45 and 0.55 s, on either side of the half second; the next pair reaches
    // 1.45 and 1.55 s, on either side of the drawer's 1.5 s.
    wait(0.45);
    EXPECT_EQ(oyente->veces, 0);
    wait(0.1);
    EXPECT_EQ(oyente->veces, 1) << "sent back 0.5 s after the code";
    EXPECT_EQ(oneShots("colgar"), 1);
    EXPECT_EQ(plays("abrir"), 0);
    wait(0.9);
    EXPECT_EQ(plays("abrir"), 0);
    EXPECT_FLOAT_EQ(objetivo->localPosition().x, kReposo.x);
    wait(0.1);
    EXPECT_EQ(plays("abrir"), 1) << "the drawer opens 1.5 s after the code";
    wait(1);
    EXPECT_NEAR(objetivo->localPosition().x, manejadorTelefono::kGavetaAbierta, 1e-5);
    EXPECT_FLOAT_EQ(objetivo->localPosition().y, kReposo.y);
    EXPECT_FLOAT_EQ(objetivo->localPosition().z, kReposo.z);
}

// "5974" has the right length but a wrong last digit. The 3 s wait outlasts the 1.5 s opening
// delay, and the four clicks prove that the keys did respond, so the silence comes from the code
// and not from dead keys.
TEST_F(Cerraduras, AnUnfinishedNumberOpensNothing) {
    montar(Tipo::Telefono, "5973");
    teclear("597");
    teclear("4");
    wait(3);
    EXPECT_FALSE(tel->resuelto);
    EXPECT_FALSE(store().has("telefonoResuelto"));
    EXPECT_EQ(oyente->veces, 0);
    EXPECT_EQ(plays("abrir"), 0);
    EXPECT_EQ(plays("click"), 4);
}

// Enters the right code twice and counts effects after the second time. On the telephone the entry
// then reads "59735973", which still contains the code, so only the solved state keeps the lock
// from saving and opening again.
TEST_F(Cerraduras, EachLockSolvesOnceAndTheKeysOfSomeGoDead) {
    struct Caso {
        Tipo tipo;
        std::string codigo;
        bool teclasVivas;  // a solved lock's keys still click and enter
        int regresos;      // back presses the success makes
    } casos[] = {
        {Tipo::Telefono, "5973", true, 1},      {Tipo::Bar, "3145", false, 1},
        {Tipo::CajaFuerte, "807162", false, 0}, {Tipo::Maquina, "ROSA", true, 1},
        {Tipo::SalaControl, "2468", true, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(nombre(c.tipo));
        // The saved keys and the list of writes are emptied for each case, so that the count of
        // one write below belongs to this lock alone.
        store().deleteAll();
        escrituras.clear();
        montar(c.tipo, c.codigo);
        teclear(c.codigo);
        // Half a second is for the control room, which looks for its code only once the key is
        // back up. The other locks have already solved at the press.
        wait(0.5);
        EXPECT_TRUE(resuelto());
        // Lets the opening steps run out before the click count and the entry are noted, so the
        // comparison further down sees only what the second typing adds.
        wait(3);
        const int clicks = plays("click");
        const std::string antes = entrada();

        teclear(c.codigo);
        wait(3);
        EXPECT_EQ(escrito(llaveDe(c.tipo)), 1);
        EXPECT_EQ(oyente->veces, c.regresos);
        EXPECT_EQ(plays("abrir"), 1) << "the opening sound, once";
        const int pulsadas = static_cast<int>(c.codigo.size());
        // With live keys the telephone adds four clicks for its four digits; the safe's dead keys
        // add none, and its entry stays as it was.
        EXPECT_EQ(plays("click"), clicks + (c.teclasVivas ? pulsadas : 0));
        EXPECT_EQ(entrada(), c.teclasVivas ? antes + c.codigo : antes);
    }
}

// `eje` indexes the position vector and `profundidad` is taken off that one component: a bar key
// goes down 0.005 in Z while X and Y must stay put. Checking all three components catches a key
// that sinks along the wrong axis.
TEST_F(Cerraduras, EveryKeySinksAlongItsAxisAndComesBack) {
    struct Caso {
        const char* que;
        Tipo tipo;
        bool esReset;
        int eje;  // 0 X, 1 Y, 2 Z
        float profundidad;
        const char* linea;
    } casos[] = {
        {"telephone", Tipo::Telefono, false, 1, 0.01f, "Tocaste Tecla"},
        {"bar panel", Tipo::Bar, false, 2, 0.005f, "Tocaste Tecla"},
        {"safe", Tipo::CajaFuerte, false, 2, 0.005f, "Tocaste Tecla"},
        {"safe reset", Tipo::CajaFuerte, true, 2, 0.009f, "Tocaste Tecla"},
        {"typewriter", Tipo::Maquina, false, 1, 0.005f, "Tocaste Tecla"},
        {"control room", Tipo::SalaControl, false, 0, 0.008f, "Boton"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Several cases expect the same line, so without clearing the log an earlier key's message
        // would satisfy this check.
        rt.log().clear();
        // A code without a 5 keeps the single press from solving the lock, so no opening step
        // mixes with the key's own movement.
        montar(c.tipo, "999");
        engine::Object& t = c.esReset ? *reset : *teclas.at('5');
        click(t);
        EXPECT_TRUE(enLog(c.linea));
        EXPECT_EQ(plays("click"), 1);
        wait(0.22);
        Vec3 hundida = kReposo;
        hundida[c.eje] -= c.profundidad;
        EXPECT_NEAR(t.localPosition().x, hundida.x, 1e-5);
        EXPECT_NEAR(t.localPosition().y, hundida.y, 1e-5);
        EXPECT_NEAR(t.localPosition().z, hundida.z, 1e-5);
        // 0.47 s after the press in all, by which time the key has gone down and come back.
        wait(0.25);
        EXPECT_NEAR(glm::length(t.localPosition() - kReposo), 0, 1e-6) << "back at rest";
    }
}

// Presses two frames apart land while the key is still moving, and each must enter its digit. The
// final position check guards the overlap: a key that took its mid-press position as rest would
// end up below kReposo.
TEST_F(Cerraduras, RapidPressesOfOneKeyEachEnterAtOnce) {
    montar(Tipo::Telefono, "555");
    engine::Object& cinco = *teclas.at('5');
    click(cinco);
    frames(2);
    click(cinco);
    frames(2);
    EXPECT_EQ(tel->numeroActual, "55");
    EXPECT_FALSE(tel->resuelto);
    click(cinco);
    EXPECT_TRUE(tel->resuelto);
    wait(1);
    EXPECT_NEAR(cinco.localPosition().y, kReposo.y, 1e-6);
}

// The four dashes follow whatever has been entered and are not used up by digits, hence "1----"
// and then "1234----". The fifth digit drops the full group instead of extending it.
TEST_F(Cerraduras, TheBarPanelTakesDigitsInGroupsOfFour) {
    montar(Tipo::Bar, "3145");
    teclear("1");
    EXPECT_EQ(pantalla->text, "1----");
    teclear("234");
    EXPECT_EQ(pantalla->text, "1234----");
    teclear("5");
    EXPECT_EQ(bar->numeroActual, "5");
    EXPECT_EQ(pantalla->text, "5----") << "the fifth press starts a new group";
}

TEST_F(Cerraduras, TheBarCodeMustFillOneWholeGroup) {
    montar(Tipo::Bar, "3145");
    // 9314 fills the first group and 5 opens the second, so neither group equals 3145 although the
    // digits were typed in a row.
    teclear("93145");
    EXPECT_FALSE(bar->resuelto) << "a wrong first digit pushes the code across two groups";
    // Tops up the group begun by the stray 5, making "5555", so that the next digit starts a fresh
    // group and 3145 can fill it exactly.
    teclear("555");
    EXPECT_EQ(bar->numeroActual, "5555");
    teclear("314");
    click(*teclas.at('5'));
    EXPECT_TRUE(bar->resuelto);
    EXPECT_EQ(pantalla->text, "3145----");
    EXPECT_EQ(oneShots("resuelto"), 1) << "the success clip at once";
    EXPECT_TRUE(store().getBool("barResuelto", false));

    wait(0.55);
    EXPECT_EQ(oyente->veces, 1);
    EXPECT_EQ(plays("abrir"), 0) << "sent back without sound";
    EXPECT_TRUE(panel->activeSelf());
    // 1.55 s after the code: the opening sound has played and the panel is gone. The 2 s that
    // follow let both doors finish their mirrored turns of 120 degrees.
    wait(1);
    EXPECT_EQ(plays("abrir"), 1);
    EXPECT_FALSE(panel->activeSelf());
    wait(2);
    EXPECT_LT(degreesBetween(puertaI->localRotation(), giro(120)), 0.01f);
    EXPECT_LT(degreesBetween(puertaD->localRotation(), giro(-120)), 0.01f);
}

TEST_F(Cerraduras, TheSafeResetKeyEmptiesTheEntryAndTheDisplay) {
    montar(Tipo::CajaFuerte, "807162");
    // Starting at 20 degrees tells a relative turn from an absolute one: 20 + 110 gives the 130
    // checked below, while a door sent to a fixed 110 would fail.
    objetivo->setLocalEulerAngles({0, 20, 0});
    teclear("8071");
    EXPECT_EQ(pantalla->text, "8071");
    click(*reset);
    EXPECT_EQ(caja->numeroActual, "");
    EXPECT_EQ(pantalla->text, "");
    EXPECT_EQ(plays("click"), 5) << "the reset key sounds like the others";

    teclear("80716");
    EXPECT_EQ(pantalla->text, "80716");
    click(*teclas.at('2'));
    EXPECT_TRUE(caja->resuelto);
    EXPECT_EQ(oneShots("resuelto"), 1);
    EXPECT_TRUE(store().getBool("cajaFuertePadresResuelta", false));
    EXPECT_FALSE(contenido->activeSelf());
    wait(1.45);
    EXPECT_EQ(plays("abrir"), 0);
    wait(0.1);
    EXPECT_EQ(plays("abrir"), 1);
    EXPECT_TRUE(contenido->activeSelf());
    wait(2);
    EXPECT_LT(degreesBetween(objetivo->localRotation(), giro(130)), 0.01f)
        << "turned by 110 degrees from where it stood";
    wait(2);
    EXPECT_EQ(oyente->veces, 0) << "the player stays at the open safe";

    // Open: its keys and its reset key are dead.
    const int clicks = plays("click");
    click(*reset);
    teclear("12");
    wait(0.5);
    EXPECT_EQ(plays("click"), clicks);
    EXPECT_EQ(caja->numeroActual, "807162");
    EXPECT_EQ(pantalla->text, "807162");
    EXPECT_NEAR(reset->localPosition().z, kReposo.z, 1e-6);
}

// The word may follow a wrong letter, as on the telephone: "XROS" and then A contains ROSA. The
// display keeps its initial "Hoja:" in front, and that prefix is no part of the entry.
TEST_F(Cerraduras, TheTypewriterTypesOnItsSheetAndRecordsTheWord) {
    montar(Tipo::Maquina, "ROSA");
    teclear("XROS");
    EXPECT_EQ(pantalla->text, "Hoja:XROS") << "after what the sheet held";
    click(*teclas.at('A'));
    EXPECT_TRUE(maq->resuelto);
    EXPECT_TRUE(store().getBool("maquinaResuelta", false));
    wait(0.55);
    EXPECT_EQ(oyente->veces, 1);
    EXPECT_EQ(oneShots("colgar"), 1);
    EXPECT_FALSE(enLog("Resuelto"));
    wait(1);
    EXPECT_TRUE(enLog("Resuelto"));
    EXPECT_EQ(plays("abrir"), 1);
    teclear("B");
    EXPECT_EQ(pantalla->text, "Hoja:XROSAB") << "it still types once solved";
}

TEST_F(Cerraduras, TheControlRoomLooksForItsCodeOnlyWhenAKeyIsBackUp) {
    montar(Tipo::SalaControl, "2468");
    teclear("1246");
    // Lets the checks of the first four keys pass, so that the solve seen later can only come from
    // the 8.
    wait(0.5);
    click(*teclas.at('8'));
    EXPECT_EQ(pad->claveActual, "12468") << "entered at the press";
    wait(0.4);
    EXPECT_FALSE(pad->resuelto);
    EXPECT_EQ(botonAbierto->sharedMaterial(), apagado);
    wait(0.1);
    EXPECT_TRUE(pad->resuelto);
    EXPECT_TRUE(store().getBool("salaControlAbierta", false));
    EXPECT_EQ(plays("abrir"), 1);
    EXPECT_EQ(botonCerrado->sharedMaterial(), original);
    EXPECT_EQ(botonAbierto->sharedMaterial(), encendido);
    EXPECT_TRUE(contenido->activeSelf()) << "the room's object is enabled";
    // Counted from the press these waits reach 1.4 and 1.5 s. The code was found at 0.5 s, so the
    // back press comes one second after the find, not after the press.
    wait(0.9);
    EXPECT_EQ(oyente->veces, 0);
    wait(0.1);
    EXPECT_EQ(oyente->veces, 1) << "sent back a second after the code";
}

TEST_F(Cerraduras, AnEmptyCodeSolvesOnTheFirstPress) {
    struct Caso {
        Tipo tipo;
        float hasta;  // seconds from the press to the check that solves
    } casos[] = {{Tipo::Telefono, 0},
                 {Tipo::Bar, 0},
                 {Tipo::CajaFuerte, 0},
                 {Tipo::Maquina, 0},
                 {Tipo::SalaControl, 0.5f}};
    // `hasta` is zero for the four locks that check at the press, and half a second for the
    // control room, whose check waits for the key to return.
    for (const Caso& c : casos) {
        SCOPED_TRACE(nombre(c.tipo));
        store().deleteAll();
        montar(c.tipo, "");
        click(*teclas.at('7'));
        wait(c.hasta);
        EXPECT_TRUE(resuelto());
        EXPECT_TRUE(store().getBool(llaveDe(c.tipo), false));
    }
}

// Runs each `abierto` check twice: right after the scene is built, which a state reached by
// animation would fail, and 3 s later, which a delayed opening step would upset.
TEST_F(Cerraduras, ASolvedLockIsPutBackOpenSilentlyAndStill) {
    struct Caso {
        Tipo tipo;
        std::function<void()> abierto;
    } casos[] = {
        {Tipo::Telefono,
         [this] {
             EXPECT_FLOAT_EQ(objetivo->localPosition().x, manejadorTelefono::kGavetaAbierta);
             EXPECT_TRUE(contenido->activeSelf());
         }},
        {Tipo::Bar,
         [this] {
             // The scene's code in this test is "12", so the restored display does not come from
             // it; the safe below likewise shows its own fixed number.
             EXPECT_EQ(pantalla->text, "3145");
             EXPECT_FALSE(panel->activeSelf());
             EXPECT_LT(degreesBetween(puertaI->localRotation(), giro(120)), 0.01f);
             EXPECT_LT(degreesBetween(puertaD->localRotation(), giro(-120)), 0.01f);
         }},
        {Tipo::CajaFuerte,
         [this] {
             EXPECT_EQ(pantalla->text, "807162");
             EXPECT_LT(degreesBetween(objetivo->localRotation(), giro(110)), 0.01f);
             EXPECT_TRUE(contenido->activeSelf());
         }},
        {Tipo::Maquina, [this] { EXPECT_EQ(pantalla->text, "Hoja:"); }},
        {Tipo::SalaControl,
         [this] {
             EXPECT_EQ(botonCerrado->sharedMaterial(), original);
             EXPECT_EQ(botonAbierto->sharedMaterial(), encendido);
             EXPECT_TRUE(contenido->activeSelf());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(nombre(c.tipo));
        store().deleteAll();
        // Set before montar, because the lock reads its saved state as the scene starts. The
        // writes are cleared after it, so that this one is not taken for the lock's own.
        store().setBool(llaveDe(c.tipo), true);
        escrituras.clear();
        montar(c.tipo, "12");
        EXPECT_TRUE(resuelto());
        c.abierto();
        // No tween may be running on the drawer or the doors, even one that would end where they
        // already stand.
        for (engine::Object* o : {objetivo, puertaI, puertaD})
            EXPECT_FALSE(engine::tween::isTweening(*o)) << o->name();
        wait(3);
        c.abierto();
        EXPECT_EQ(cerraduras_test::sonidosEmpezados(*sonidos), 0);
        EXPECT_EQ(oyente->veces, 0);

        teclear("12");
        wait(3);
        EXPECT_TRUE(escrituras.empty()) << "the code typed again saves nothing";
        EXPECT_EQ(plays("abrir"), 0);
    }
}

// Builds each lock with its optional links left out. The 3 s wait runs past the delayed opening
// steps, which must cope with the missing objects while solving and saving still work.
TEST_F(Cerraduras, AnUnfinishedSceneStillSolvesAndSaves) {
    for (Tipo t : {Tipo::Telefono, Tipo::Bar, Tipo::CajaFuerte, Tipo::Maquina, Tipo::SalaControl}) {
        SCOPED_TRACE(nombre(t));
        store().deleteAll();
        montar(t, "12", /*completa=*/false);
        if (reset) click(*reset);
        teclear("12");
        wait(3);
        EXPECT_TRUE(resuelto());
        EXPECT_TRUE(store().getBool(llaveDe(t), false));
        EXPECT_EQ(oyente->veces, 0) << "no back button to press";
        EXPECT_FALSE(contenido->activeSelf()) << "nothing was linked to show";
    }
}

// The code is "1", so this very press would have solved the telephone had the key kept its link;
// the empty entry shows that nothing reached the lock.
TEST_F(Cerraduras, AKeyWithoutALockStillClicksAndSinks) {
    montar(Tipo::Telefono, "1");
    engine::Object& suelta = *teclas.at('1');
    suelta.getComponent<tocarBoton>()->manejador = nullptr;
    click(suelta);
    EXPECT_EQ(plays("click"), 1);
    wait(0.22);
    EXPECT_NEAR(suelta.localPosition().y, kReposo.y - 0.01f, 1e-5);
    wait(0.3);
    EXPECT_FALSE(tel->resuelto);
    EXPECT_EQ(tel->numeroActual, "");
}

TEST_F(Cerraduras, AControlRoomWithoutASaveKeyIsSolvedForThisVisitOnly) {
    montar(Tipo::SalaControl, "12");
    // Removed after montar, when the lock has already started, so only the solve meets the missing
    // key. It must set `resuelto` and write nothing.
    pad->llaveSalvado = "";
    teclear("12");
    wait(0.5);
    EXPECT_TRUE(pad->resuelto);
    EXPECT_FALSE(store().has(""));
    EXPECT_TRUE(escrituras.empty());
}

}  // namespace
