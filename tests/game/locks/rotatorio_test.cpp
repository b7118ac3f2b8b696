// The rotary telephone box: each digit turns the dial by its own angle and lets it run back,
// no digit is taken meanwhile, and the number found in the digits dialled opens the lid once
// the dial is back.
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/tween.h"
#include "escena_codigos.h"
#include "game/locks/tocarNumeroRotatorio.h"

namespace {

using codigos_test::degreesBetween;
using engine::Vec3;

// Builds one telephone box whose eleven holes are children of the dial. The pointers below are
// filled by montar() and mean nothing before it runs.
class Rotatorio : public codigos_test::EscenaCodigos {
  protected:
    static constexpr const char* kLlave = "cajaTelefonoResuelta";

    // Forgets what was recorded so far, so a key that a test saves before calling this is not
    // counted among the box's own writes. The store itself is left alone.
    void montar() {
        olvidar();
        scene("Casa_Piscina", [&] {
            vista();
            auto& o = conSonido("Telefono", "abrir");
            tel = &o.addComponent<manejadorRotatorioTelefono>();
            tel->llaveSalvado = kLlave;
            tel->sMarcarLargo = codigos_test::clip("marcar");
            tel->sResolver = codigos_test::clip("resuelto");
            disco = &make("Disco", &o);
            tapa = &make("Tapa", &o);
            contenido = &make("Alfil", &o);
            // Hidden from the start, so that finding it active later shows that the box has
            // opened.
            contenido->setActive(false);
            tel->disco = disco;
            tel->tapa = tapa;
            tel->contenido = contenido;
            for (int d = 0; d <= 10; ++d) {  // hole 10 is one the designer got wrong
                auto& h = make("Agujero" + std::to_string(d), disco);
                auto& t = h.addComponent<tocarNumeroRotatorio>();
                t.manejador = tel.get();
                t.valor = d;
                // Keyed by the digit, so at(7) is the hole that enters 7.
                agujeros[d] = &h;
            }
        });
    }
    // Each digit once the dial is back from the one before.
    void marcar(const std::string& digitos) {
        // Digits only: '7' - '0' gives 7, and a character with no hole behind it makes at() throw.
        for (char c : digitos) {
            click(*agujeros.at(c - '0'));
            // Longer than the slowest digit, whose return starts at 0.9 s and takes 1.5 s, 2.4 s
            // in all. A shorter wait would lose the next digit.
            wait(2.5);
        }
    }
    float giroDisco() const { return engine::eulerFromQuat(disco->localRotation()).z; }

    engine::Ref<manejadorRotatorioTelefono> tel;
    engine::Object *disco = nullptr, *tapa = nullptr, *contenido = nullptr;
    std::map<int, engine::Object*> agujeros;
};

TEST_F(Rotatorio, TheDefaultNumberIsTheServicePlates) {
    EXPECT_EQ(manejadorRotatorioTelefono().clave, "597368");
}

TEST_F(Rotatorio, EachDigitTurnsTheDialByItsAngleAndBack) {
    montar();
    struct Caso {
        int digito;
        // The angle at the forward stop, the seconds taken to reach it, the seconds from the click
        // to the start of the return, and the length of the return. Digit 3 arrives at 0.7 s,
        // rests until 0.8 s and is back at 2.1 s.
        float grados, ida, retraso, vuelta;
    } casos[] = {
        {1, 65, 0.6f, 0.8f, 1.3f},  {2, 95, 0.6f, 0.8f, 1.3f},  {3, 120, 0.7f, 0.8f, 1.3f},
        {4, 150, 0.7f, 0.9f, 1.4f}, {5, 180, 0.8f, 0.9f, 1.4f}, {6, 210, 0.8f, 0.9f, 1.5f},
        {7, 240, 0.8f, 0.9f, 1.5f}, {8, 270, 0.8f, 0.9f, 1.5f}, {9, 290, 0.8f, 0.9f, 1.5f},
        {0, 310, 0.8f, 0.9f, 1.5f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digito);
        // Clears the counts, so the single sound and log line expected below belong to this digit
        // alone.
        olvidar();
        click(*agujeros.at(c.digito));
        EXPECT_TRUE(tel->animando);
        EXPECT_EQ(oneShots("marcar"), 1);
        EXPECT_EQ(enLog("Agujero" + std::to_string(c.digito)), 1) << "the hole's name is logged";
        wait(c.ida + 0.02);
        EXPECT_NEAR(giroDisco(), c.grados, 0.05f) << "at its forward stop";
        // Stops 0.02 s short of the return: for digit 3, 0.72 s and then 0.06 s more make 0.78 s.
        wait(c.retraso - c.ida - 0.04);
        EXPECT_NEAR(giroDisco(), c.grados, 0.05f) << "resting before the return";
        // Still 0.02 s before the end, 2.08 s of 2.1 s for digit 3. The next wait goes 0.08 s past
        // it.
        wait(c.vuelta);
        EXPECT_TRUE(tel->animando) << "still running back";
        wait(0.1);
        EXPECT_FALSE(tel->animando);
        // A dial at rest can read just under 360 as well as just over 0, so the angle is folded:
        // 359.98 counts as 0.02.
        EXPECT_LT(giroDisco() < 180 ? giroDisco() : 360 - giroDisco(), 0.05f) << "back at rest";
    }
    // The digits pile up in the order of the table, and nothing clears them between turns.
    EXPECT_EQ(tel->claveActual, "1234567890");
}

TEST_F(Rotatorio, AHoleClickedWhileTheDialReturnsIsDropped) {
    montar();
    click(*agujeros.at(5));
    // Digit 5 runs back from 0.9 s to 2.3 s, so this click falls in the middle of the return.
    wait(1.5);
    click(*agujeros.at(9));
    EXPECT_EQ(tel->claveActual, "5") << "not entered";
    EXPECT_EQ(oneShots("marcar"), 1) << "no sound";
    // 2.4 s after the first click. A turn for the 9 begun at 1.5 s would still be under way here.
    wait(0.9);
    EXPECT_FALSE(tel->animando);
    EXPECT_LT(giroDisco() < 180 ? giroDisco() : 360 - giroDisco(), 0.05f) << "no turn of its own";
    click(*agujeros.at(9));
    EXPECT_EQ(tel->claveActual, "59") << "taken once the dial is back";
}

TEST_F(Rotatorio, TheNumberAfterAWrongDigitOpensTheBoxWhenTheDialIsBack) {
    montar();
    // With the 8 below this makes 4597368. The number is found from the second digit on, so a
    // wrong start needs no reset.
    marcar("459736");
    EXPECT_FALSE(tel->resuelto);
    click(*agujeros.at(8));
    // The 8 is back at 2.4 s: this stops 0.1 s before it, and the next wait ends 0.05 s after it.
    wait(2.3);
    EXPECT_FALSE(tel->resuelto) << "not at the click: at the end of the return";
    EXPECT_FALSE(contenido->activeSelf());
    wait(0.15);
    EXPECT_TRUE(tel->resuelto);
    EXPECT_EQ(enLog("Caja Rotatoria Resuelto"), 1);
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_EQ(oneShots("resuelto"), 1);
    EXPECT_TRUE(contenido->activeSelf());
    wait(1);
    EXPECT_LT(degreesBetween(tapa->localRotation(), engine::quatFromEuler({-35, 0, 0})), 0.01f);
    EXPECT_EQ(oyente->veces, 0) << "the view stays on the open box";

    // Open: the dial still turns and sounds, digits still go in, nothing else happens.
    marcar("597368");
    // The seven digits from before and the six new ones, thirteen in all, which is also the number
    // of dial sounds.
    EXPECT_EQ(tel->claveActual, "4597368597368");
    EXPECT_EQ(oneShots("marcar"), 13);
    // The number was completed a second time, yet the key was written only once.
    EXPECT_EQ(escrito(kLlave), 1);
    EXPECT_EQ(oneShots("resuelto"), 1);
}

TEST_F(Rotatorio, AHoleOutsideZeroToNineOnlyLogs) {
    montar();
    click(*agujeros.at(10));
    EXPECT_EQ(enLog("No esta seleccionado"), 1);
    EXPECT_FALSE(tel->animando);
    EXPECT_EQ(tel->claveActual, "");
    EXPECT_EQ(sonidosEmpezados(), 0);
    // Called directly, since no hole carries a negative value. It checks the other side of the
    // range.
    tel->marcarNumero(-1);
    EXPECT_EQ(enLog("No esta seleccionado"), 2);
}

TEST_F(Rotatorio, ADialWithoutItsModelStillTakesItsTime) {
    montar();
    tel->disco = nullptr;
    click(*agujeros.at(1));
    // Digit 1 is over at 0.8 + 1.3 = 2.1 s. The two waits end 0.05 s on either side of that, as if
    // the dial were there.
    wait(2.05);
    EXPECT_TRUE(tel->animando);
    wait(0.1);
    EXPECT_FALSE(tel->animando) << "free again once the digit's return would be over";
}

TEST_F(Rotatorio, AnOpenBoxIsPutBackSilently) {
    // Must come before montar(): the box takes its state from the key when the scene is created.
    store().setBool(kLlave, true);
    montar();
    EXPECT_TRUE(tel->resuelto);
    EXPECT_LT(degreesBetween(tapa->localRotation(), engine::quatFromEuler({-35, 0, 0})), 0.01f);
    // The lid is put at its open angle directly; an animation would still be running at this
    // point.
    EXPECT_FALSE(engine::tween::isTweening(*tapa));
    EXPECT_TRUE(contenido->activeSelf());
    // Leaves time for a delayed sound or write to show up before both are ruled out.
    wait(1);
    EXPECT_EQ(sonidosEmpezados(), 0);
    EXPECT_TRUE(escrituras.empty());
}

}  // namespace
