// The wave puzzle: the held buttons tune the player's wave, each release tests it against the
// target read to one decimal (a mirrored wave too), the match freezes the wave, plays the
// sound, fades the clue in and notes the page; a solved puzzle is put back so at creation.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/registry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/dexterity/linea.h"
#include "game/dexterity/manejadorOndas.h"
#include "game/dexterity/modificarOnda.h"
#include "game/exploration/exploracion_support.h"
#include "game/locks/escena_codigos.h"

namespace {

using exploracion_test::OyenteExploracion;

// Fixture for one puzzle object with its manager, two waves, a clue and four buttons. The
// component references are filled in by montar, so a test has to call it before touching them.
class Ondas : public codigos_test::EscenaCodigos {
  protected:
    static constexpr const char* kLlave = "OndasResuelto";

    // Puts a line renderer on the object first and the wave after it, so the wave finds its
    // renderer already there.
    linea& onda(engine::Object& o, float frecuencia, float amplitud) {
        o.addComponent<engine::LineRenderer>();
        auto& l = o.addComponent<linea>();
        l.points = 5;
        l.frequency = frecuencia;
        l.amplitude = amplitud;
        return l;
    }
    // Builds the puzzle from nothing and can be called again within one test: the old button
    // references are dropped first, or indices 0 to 3 would still mean the buttons of the previous
    // scene. The default player wave of 1.0 and 1.0 does not match the target.
    void montar(float frecuencia = 1, float amplitud = 1) {
        olvidar();
        botones.clear();
        scene("Casa_Piscina", [&] {
            auto& o = conSonido("Ondas", "exito");
            manejador = &o.addComponent<manejadorOndas>();
            oyente = &o.addComponent<OyenteExploracion>();
            manejador->llaveSalvado = kLlave;
            manejador->onda = &onda(make("Onda", &o), frecuencia, amplitud);
            // The target the tests work towards: it reads 13 tenths of frequency and 8 tenths of
            // amplitude.
            manejador->ondaOriginal = &onda(make("Original", &o), 1.3f, 0.8f);
            auto& pista = make("Pista", &o);
            manejador->pista = &pista;
            auto& texto = make("Flechas", &pista).addComponent<engine::TextMesh>();
            // The clue starts fully transparent, so a later alpha above zero can only come from
            // the fade or from the solved state.
            texto.color.a = 0;
            flechas = &texto;
            // The index in botones equals miValor: 0 raises the frequency, 1 lowers it, 2 raises
            // the amplitude and 3 lowers it.
            for (int v = 0; v < 4; ++v) {
                auto& b = make("Boton" + std::to_string(v), &o);
                // A resting depth other than zero shows that a press is measured from the button's
                // own place and that the release brings it back there.
                b.setLocalPosition({0, 0, 0.05f});
                auto& m = b.addComponent<modificarOnda>();
                m.manejador = manejador.get();
                m.miValor = v;
                botones.push_back(&m);
            }
        });
    }
    // Held for `segundos`, then released.
    void sostener(int boton, double segundos) {
        // The release matters as much as the hold: it clears the button's flag and runs the
        // manager's test, so the puzzle can be solved by the time this returns.
        botones[boton]->onPointerDown();
        wait(segundos);
        botones[boton]->onPointerUp();
    }
    linea& jugador() { return *manejador->onda; }

    engine::Ref<manejadorOndas> manejador;
    engine::Ref<OyenteExploracion> oyente;
    engine::Ref<engine::TextMesh> flechas;
    std::vector<engine::Ref<modificarOnda>> botones;
};

TEST_F(Ondas, TheTestReadsBothValuesToOneDecimalEitherSign) {
    struct Caso {
        float frecuencia, amplitud;
        bool acepta;
    };
    // Values are compared in rounded tenths. For example 1.34 and 0.84 read 13 and 8 and match,
    // while 1.36 reads 14 and fails. The pair 0.8 and 1.3 has the right numbers in the wrong
    // fields and must fail too.
    const Caso casos[] = {
        {1.3f, 0.8f, true},   {-1.3f, -0.8f, true},  // the mirrored wave
        {1.3f, -0.8f, true},  {1.3f, 0.75f, true},   // 7.5 goes to the even 8
        {1.25f, 0.8f, false},                        // 12.5 goes to the even 12
        {1.34f, 0.84f, true}, {1.36f, 0.8f, false}, {1.3f, 0.7f, false},
        {0.8f, 1.3f, false},  {1.0f, 1.0f, false},
    };
    for (const Caso& c : casos) {
        montar(c.frecuencia, c.amplitud);
        manejador->comprobar();
        EXPECT_EQ(manejador->resuelto, c.acepta) << c.frecuencia << " " << c.amplitud;
        EXPECT_EQ(store().getBool(kLlave, false), c.acepta) << c.frecuencia << " " << c.amplitud;
        // One call logs once, whether it matches or not. The expected count stays at 1 in later
        // rounds because montar starts it anew.
        EXPECT_EQ(enLog("Comprobando"), 1);
        // A match leaves the key stored, and the next montar would then put the puzzle back as
        // solved before its own values were tested.
        store().deleteAll();
    }
}

TEST_F(Ondas, HoldingFrequencyUpFromOneReachesTheTargetInAboutThreeSeconds) {
    montar(1.0f, 1.0f);
    // The frequency moves by 0.1 per second, so 3 s add 0.3 to 1.0. One frame at 60 per second is
    // worth about 0.0017, well within the tolerance of 0.005 and far from the next tenth.
    sostener(0, 3.0);
    EXPECT_NEAR(jugador().frequency, 1.3f, 0.005f);
    EXPECT_FALSE(manejador->resuelto) << "the amplitude still reads 1.0";
    EXPECT_EQ(enLog("Down"), 1);
    EXPECT_EQ(enLog("True"), 1) << "the frequency-up flag, as it was pressed";
    EXPECT_EQ(enLog("Up"), 1);

    // The amplitude moves at twice the rate of the frequency, 0.2 per second: 1.0 - 0.2 * 1 = 0.8.
    // This release is the second test and the first in which both values match.
    sostener(3, 1.0);  // amplitude down by 0.2
    EXPECT_NEAR(jugador().amplitude, 0.8f, 0.005f);
    EXPECT_TRUE(manejador->resuelto);
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_EQ(oyente->veces("ActualizarLibreta"), 1) << "the notebook gets its page";
    EXPECT_EQ(enLog("Completado BITCH"), 1);
    EXPECT_EQ(plays("exito"), 1);
    EXPECT_EQ(jugador().movementSpeed, 0) << "the wave stops scrolling";
    // Halfway through the fade the bounds are wide on purpose: they accept different easing curves
    // but reject a clue that appears at once or has not started.
    wait(1);
    EXPECT_GT(flechas->color.a, 0.2f);
    EXPECT_LT(flechas->color.a, 0.9f) << "the clue fades in over two seconds";
    wait(1.1);
    EXPECT_FLOAT_EQ(flechas->color.a, 1);
}

TEST_F(Ondas, UpAndDownTogetherCancelExceptAtALimit) {
    // The amplitude starts exactly on its upper limit of 1.5 and the frequency well inside its
    // range, so one run covers both cases.
    montar(1.0f, 1.5f);
    botones[0]->onPointerDown();
    botones[1]->onPointerDown();
    botones[2]->onPointerDown();
    botones[3]->onPointerDown();
    wait(1);
    EXPECT_NEAR(jugador().frequency, 1.0f, 1e-5f);
    EXPECT_LT(jugador().amplitude, 1.5f) << "at the limit only the way down applies";
    // In the first frame the way up is refused at 1.5 and the way down takes 0.2 / 60, about
    // 0.0033. From then on the value is below the limit, both directions apply and it stays near
    // 1.4967. The extra 1e-4 s and 1e-5 leave room for frame time and float rounding.
    EXPECT_GT(jugador().amplitude, 1.5f - 0.2f * (1.0f / 60 + 1e-4f) - 1e-5f);
    for (auto& b : botones) b->onPointerUp();
    EXPECT_FALSE(manejador->subirFrecuencia || manejador->bajarFrecuencia ||
                 manejador->subirAmplitud || manejador->bajarAmplitud);
    EXPECT_EQ(enLog("Comprobando"), 4) << "every release tests";
}

TEST_F(Ondas, AValueStopsAtItsLimitAndNegativeValuesAreAllowed) {
    // Both holds are much longer than needed: from -1.4 the frequency gets to -1.5 in 1 s of the
    // 5, and from 0 the amplitude gets to -1.5 in 7.5 s of the 20. Without a limit they would end
    // near -1.9 and -4.
    montar(-1.4f, 0.0f);
    sostener(1, 5);
    EXPECT_LE(jugador().frequency, -1.5f);
    EXPECT_GT(jugador().frequency, -1.5f - 0.1f / 60 - 1e-5f) << "passes by one step at most";
    sostener(3, 20);
    EXPECT_LE(jugador().amplitude, -1.5f);
    EXPECT_GT(jugador().amplitude, -1.5f - 0.2f / 60 - 1e-5f);
}

TEST_F(Ondas, ASolvedPuzzleIsPutBackFrozenAndLit) {
    // The key must be in the store before the scene is built, because the manager restores the
    // solved state while it is being created.
    store().setBool(kLlave, true);
    // Neither start value is near the target, so finding 1.3 and 0.8 afterwards proves that the
    // original wave's values were put into the player's wave.
    montar(0.2f, 0.4f);
    EXPECT_TRUE(manejador->resuelto);
    EXPECT_EQ(plays("exito"), 1) << "the success sound at creation";
    EXPECT_FLOAT_EQ(jugador().frequency, 1.3f);
    EXPECT_FLOAT_EQ(jugador().amplitude, 0.8f);
    EXPECT_EQ(jugador().movementSpeed, 0);
    EXPECT_FLOAT_EQ(flechas->color.a, 1);
    // Restoring is not solving: the notebook hears nothing, since its page was announced when the
    // puzzle was first solved.
    EXPECT_EQ(oyente->veces("ActualizarLibreta"), 0);

    // Pressing now moves the button and logs, and changes nothing.
    auto& b = botones[0]->object();
    botones[0]->onPointerDown();
    wait(1);
    EXPECT_NEAR(b.localPosition().z, 0.05f - modificarOnda::kProfundidad, 1e-5f);
    EXPECT_FLOAT_EQ(jugador().frequency, 1.3f);
    botones[0]->onPointerUp();
    wait(0.3);
    EXPECT_NEAR(b.localPosition().z, 0.05f, 1e-5f);
    EXPECT_EQ(enLog("Down"), 1);
    // The release still enters the test and logs it, but a solved puzzle goes no further: no
    // second completion line and no new write of the key.
    EXPECT_EQ(enLog("Comprobando"), 1);
    EXPECT_EQ(enLog("Completado BITCH"), 0);
    EXPECT_EQ(escrito(kLlave), 0);
}

TEST_F(Ondas, AWaveIsDrawnBetweenItsLimitsAndNeedsTwoPoints) {
    linea* l = nullptr;
    scene("Casa_Piscina", [&] {
        auto& o = make("Onda");
        o.addComponent<engine::LineRenderer>();
        l = &o.addComponent<linea>();
        // Three points over -1 to 1 fall on x = -1, 0 and 1. With amplitude 0.5, frequency 0.25
        // and no movement, the height is 0.5 * sin(2 * pi * 0.25 * x), which gives -0.5, 0 and
        // 0.5.
        l->points = 3;
        l->xLimits = {-1, 1};
        l->amplitude = 0.5f;
        l->frequency = 0.25f;
        l->movementSpeed = 0;
    });
    auto* r = l->object().getComponent<engine::LineRenderer>();
    frames(1);
    ASSERT_EQ(r->positionCount(), 3);
    EXPECT_NEAR(r->position(0).x, -1, 1e-6);
    EXPECT_NEAR(r->position(0).y, -0.5f, 1e-5) << "a quarter cycle back: the trough";
    EXPECT_NEAR(r->position(1).y, 0, 1e-6);
    EXPECT_NEAR(r->position(2).x, 1, 1e-6);
    EXPECT_NEAR(r->position(2).y, 0.5f, 1e-5);

    l->movementSpeed = 1;  // the phase moves with the scene's time
    // The time is read right before a direct Draw with no frame in between, so both use the same
    // moment. At the middle point x is 0, which leaves the phase, speed times scene time, as the
    // whole argument of the sine.
    const double s = rt.time().sceneTime;
    l->Draw();
    EXPECT_NEAR(r->position(1).y, 0.5f * std::sin(static_cast<float>(s)), 1e-5);

    // The type's registered check reports each problem through a callback with the field and a
    // message, so bad data can be found without drawing.
    const auto* tipo = engine::Registry::instance().byType(typeid(linea));
    ASSERT_TRUE(tipo && tipo->check);
    for (int puntos : {1, 0, -3}) {
        l->points = puntos;
        l->Draw();
        // The renderer held three positions from the earlier draws, so a count of zero means the
        // old line was cleared and not merely left alone.
        EXPECT_EQ(r->positionCount(), 0) << puntos << " points draw nothing";
        std::vector<std::string> hallazgos;
        tipo->check(*l, [&](const std::string& campo, const std::string& m) {
            hallazgos.push_back(campo + ": " + m);
        });
        ASSERT_EQ(hallazgos.size(), 1u) << puntos;
        EXPECT_NE(hallazgos[0].find("points: "), std::string::npos);
    }
    // Two is the smallest count accepted, the near side of the boundary that 1 falls foul of
    // above.
    l->points = 2;
    int hallados = 0;
    tipo->check(*l, [&](const std::string&, const std::string&) { ++hallados; });
    EXPECT_EQ(hallados, 0);
}

}  // namespace
