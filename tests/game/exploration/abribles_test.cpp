// Furniture that opens on a click: drawers, hinged lids and doors, the sideboard with two
// sliding leaves, and the secret room's entrance.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "exploracion_support.h"
#include "game/exploration/Halar.h"
#include "game/exploration/PuertaIzquierdaCredenza.h"
#include "game/exploration/manejadorCredenza.h"
#include "game/exploration/manejadorEntradaCuarto.h"
#include "game/exploration/puertaDerechaCredenza.h"
#include "game/exploration/rotarEspecial.h"

namespace {

using engine::AudioEvent;
using engine::Quat;
using engine::Vec3;
using exploracion_test::clip;
using exploracion_test::degreesBetween;
using exploracion_test::OyenteExploracion;
using exploracion_test::reproducciones;

// ------------------------------------------------------------------------- drawers

class Cajones : public GameFixture {
  protected:
    // Builds a new drawer and a new sound recorder each time, so tests that loop over cases start
    // with counts at zero. The ajustar function runs last inside the scene's construction, so it
    // can override anything set here, the tag included, before the drawer is first used.
    void construir(const std::function<void(Halar&)>& ajustar = {}) {
        sonidos = exploracion_test::grabarSonido(rt);
        scene("Casa_Cocina", [&] {
            engine::Object& mueble = make("Mueble");
            engine::Object& o = make("Cajon", &mueble);
            o.setTag("Halable");
            // The offsets on x and y are there to be kept: a slide that wrote the whole position
            // would wipe them out.
            o.setLocalPosition({0.1f, 0.4f, 0});
            o.addComponent<engine::AudioSource>();
            // Records the messages sent to the drawer's object, for the puzzle announcement.
            o.addComponent<OyenteExploracion>();
            cajon = &o.addComponent<Halar>();
            cajon->metros = 0.4f;
            cajon->sonidoHalar = clip("halar");
            cajon->sonidoCerrado = clip("trabado");
            llave = &make("Llave", &o);
            nota = &make("Nota", &o);
            llave->setActive(false);
            nota->setActive(false);
            cajon->contenido = {engine::Ref<engine::Object>(llave),
                                engine::Ref<engine::Object>(nota)};
            if (ajustar) ajustar(*cajon);
        });
    }
    float z() const { return cajon->object().localPosition().z; }
    bool contenidoVisible() const { return llave->activeSelf() && nota->activeSelf(); }
    // Not the opposite of contenidoVisible: with just one of the two objects shown both are false,
    // so either check catches contents that were only partly switched.
    bool contenidoOculto() const { return !llave->activeSelf() && !nota->activeSelf(); }
    int oneShots(const char* nombre) const {
        return reproducciones(*sonidos, nombre, AudioEvent::Kind::OneShot);
    }

    std::shared_ptr<engine::RecordingAudioBackend> sonidos;
    Halar* cajon = nullptr;
    engine::Object* llave = nullptr;
    engine::Object* nota = nullptr;
};

TEST_F(Cajones, OpensAndClosesWithItsContentsShownOnlyWhileOut) {
    construir();
    click(cajon->object());
    EXPECT_TRUE(cajon->abierto);
    EXPECT_EQ(oneShots("halar"), 1);
    EXPECT_TRUE(contenidoOculto()) << "nothing shows before the slide starts";
    frames(1);
    EXPECT_TRUE(contenidoVisible()) << "shown as soon as it starts sliding out";
    EXPECT_GT(z(), 0.0f);
    wait(1);
    EXPECT_FLOAT_EQ(z(), 0.4f);
    EXPECT_EQ(cajon->object().localPosition().x, 0.1f) << "only local Z moves";

    click(cajon->object());
    EXPECT_FALSE(cajon->abierto);
    EXPECT_EQ(oneShots("halar"), 2);
    // The slide lasts 1 s. At 0.9 s the drawer is still a little open and its contents must show;
    // 0.15 s later it is shut and they must be gone.
    wait(0.9);
    EXPECT_TRUE(contenidoVisible()) << "still in sight while sliding back";
    EXPECT_GT(z(), 0.0f);
    wait(0.15);
    EXPECT_FLOAT_EQ(z(), 0.0f);
    EXPECT_TRUE(contenidoOculto());
}

TEST_F(Cajones, ASecondQuickClickReversesTheSlideFromWhereItIs) {
    construir();
    click(cajon->object());
    // Stops the slide partway. The two assertions that follow make sure it really is between the
    // ends, without which the reversal below would prove nothing.
    wait(0.3);
    const float aMedias = z();
    ASSERT_GT(aMedias, 0.05f);
    ASSERT_LT(aMedias, 0.4f);
    click(cajon->object());
    frames(1);
    EXPECT_LT(z(), aMedias) << "turned round at once";
    EXPECT_GT(z(), 0.0f);
    // The return counts from the second click, and a full slide's time is enough for it whatever
    // distance is left.
    wait(1.05);
    EXPECT_FLOAT_EQ(z(), 0.0f);
    EXPECT_TRUE(contenidoOculto());

    // Opened again before the close has finished: the contents stay.
    click(cajon->object());
    wait(1.05);
    click(cajon->object());
    // Halfway through closing. The closing slide hides the contents when it ends, and the next
    // click must cancel that too, or they would vanish inside an open drawer.
    wait(0.5);
    click(cajon->object());
    wait(1.05);
    EXPECT_FLOAT_EQ(z(), 0.4f);
    EXPECT_TRUE(contenidoVisible());
}

TEST_F(Cajones, ALockedDrawerRattlesOncePerClickUntilUnlocked) {
    construir([](Halar& h) { h.conLlave = true; });
    const Vec3 sitio = cajon->object().localPosition();

    click(cajon->object());
    EXPECT_TRUE(cajon->animando);
    EXPECT_EQ(oneShots("trabado"), 1);
    float mayor = 0;
    // Half a second of the rattle, with a click in each frame. The largest shift to either side is
    // kept, because a single sample could fall where the shake crosses its centre.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        mayor = std::max(mayor, std::abs(z() - sitio.z));
        click(cajon->object());  // ignored during the rattle
    }
    EXPECT_GT(mayor, 0.001f) << "it shakes along local Z";
    // The shake stays within about 8 mm if a unit is a metre, as the field name metros has it; the
    // last 0.0001 is for rounding.
    EXPECT_LE(mayor, 0.0081f);
    EXPECT_EQ(oneShots("trabado"), 1);
    // Together with the 30 frames this makes 1.05 s, just past the end of the rattle.
    wait(0.55);
    EXPECT_FALSE(cajon->animando);
    // Compared exactly: a shake that ended even slightly off would push the drawer further along
    // with each try.
    EXPECT_EQ(cajon->object().localPosition(), sitio) << "back where it started";
    EXPECT_FALSE(cajon->abierto);
    EXPECT_TRUE(contenidoOculto());

    click(cajon->object());
    EXPECT_EQ(oneShots("trabado"), 2) << "a new click after the rattle rattles again";
    wait(1.05);

    // Unlocking does not open. Had abrir also slid the drawer out, the click that follows would
    // close it and abierto would be false.
    cajon->abrir();
    EXPECT_FALSE(cajon->conLlave);
    click(cajon->object());
    EXPECT_TRUE(cajon->abierto);
    wait(1.05);
    EXPECT_FLOAT_EQ(z(), 0.4f);
    EXPECT_EQ(oneShots("trabado"), 2);
}

TEST_F(Cajones, OnlyADrawerTaggedHalableAnswersClicks) {
    // The tag is checked ahead of the lock: without it a locked drawer does not even rattle.
    for (bool conLlave : {false, true}) {
        SCOPED_TRACE(conLlave);
        construir([&](Halar& h) {
            h.conLlave = conLlave;
            h.object().setTag("Untagged");
        });
        click(cajon->object());
        // Long enough for a whole slide or rattle to have run, so an answer that came late would
        // be seen as well.
        wait(1.1);
        EXPECT_FALSE(cajon->abierto);
        EXPECT_FALSE(cajon->animando);
        EXPECT_EQ(z(), 0.0f);
        EXPECT_EQ(oneShots("trabado") + oneShots("halar"), 0);
        // Unlocking tags it, and then it opens.
        cajon->abrir();
        EXPECT_EQ(cajon->object().tag(), "Halable");
        click(cajon->object());
        EXPECT_TRUE(cajon->abierto);
    }
}

TEST_F(Cajones, BlockedByTheUiOnlyWhenAsked) {
    struct Case {
        bool bloqueadoUI, sobreUI, abre;
    } cases[] = {
        {true, true, false}, {true, false, true}, {false, true, true}, {false, false, true}};
    // Of the four combinations only the first blocks: the drawer must ask for it and the pointer
    // must be over the interface.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bloqueadoUI << c.sobreUI);
        construir([&](Halar& h) {
            h.bloqueadoUI = c.bloqueadoUI;
            engine::Object& lienzo = make("Lienzo");
            lienzo.addComponent<engine::Canvas>();
            engine::Object& boton = make("Boton", &lienzo);
            // The button covers the area around (640, 360), while (5, 5) lies outside it. The
            // click goes to the drawer directly, so the pointer's place matters for the interface
            // check alone.
            boton.addComponent<engine::RectTransform>().sizeDelta = {100, 100};
            boton.addComponent<engine::Image>();
        });
        rt.service<engine::Input>().setPointer(c.sobreUI ? engine::Vec2{640, 360}
                                                         : engine::Vec2{5, 5});
        click(cajon->object());
        EXPECT_EQ(cajon->abierto, c.abre);
    }
}

TEST_F(Cajones, APuzzleDrawerAnnouncesItsOpeningOnly) {
    for (bool esPuzzle : {false, true}) {
        SCOPED_TRACE(esPuzzle);
        construir([&](Halar& h) { h.esPuzzle = esPuzzle; });
        // Looked up again in each round, since construir has just made a new drawer with a new
        // listener.
        auto& oyente = *cajon->object().getComponent<OyenteExploracion>();
        click(cajon->object());
        EXPECT_EQ(oyente.veces("enviarMensaje"), esPuzzle ? 1 : 0);
        // Lets the drawer open fully, so the second click is an ordinary close and not a reversal.
        wait(1.05);
        click(cajon->object());
        EXPECT_EQ(oyente.veces("enviarMensaje"), esPuzzle ? 1 : 0) << "closing says nothing";
    }
}

TEST_F(Cajones, WithoutAnAudioSourceItStillSlidesAndRattles) {
    Halar* mudo = nullptr;
    Halar* trabado = nullptr;
    scene("Casa_Cocina", [&] {
        // Builds two drawers that differ in the lock alone, going through the addresses of the two
        // pointers so that each is filled in by the same code.
        for (Halar** h : {&mudo, &trabado}) {
            engine::Object& o = make(h == &mudo ? "Mudo" : "Trabado");
            o.setTag("Halable");
            *h = &o.addComponent<Halar>();
            (*h)->metros = 0.3f;
            (*h)->sonidoHalar = clip("halar");
            (*h)->sonidoCerrado = clip("trabado");
        }
        trabado->conLlave = true;
    });
    // Confirms the premise: the drawer found no audio source. Both clips are set, so the sound
    // code has something to play and nowhere to play it.
    EXPECT_FALSE(mudo->sonido);
    click(mudo->object());
    click(trabado->object());
    EXPECT_TRUE(trabado->animando);
    wait(1.05);
    EXPECT_FLOAT_EQ(mudo->object().localPosition().z, 0.3f);
    // The flag must fall without a sound to wait for, or the drawer would ignore clicks from then
    // on.
    EXPECT_FALSE(trabado->animando);
}

// ------------------------------------------------------------------------- hinged parts

class Bisagras : public GameFixture {
  protected:
    // Builds one hinged part. Since ajustar can change the turn or the lock, the starting rotation
    // is read back only after the scene is complete.
    void construir(const std::function<void(rotarEspecial&)>& ajustar = {}) {
        sonidos = exploracion_test::grabarSonido(rt);
        scene("Casa_Garaje", [&] {
            engine::Object& o = make("Tapa");
            // The part starts 15 degrees round. If opening set an absolute angle and did not add
            // to this one, the open pose would be 15 degrees off.
            o.setLocalEulerAngles({0, 15, 0});
            o.addComponent<engine::AudioSource>();
            tapa = &o.addComponent<rotarEspecial>();
            tapa->sonidoRotar = clip("bisagra");
            if (ajustar) ajustar(*tapa);
        });
        inicio = tapa->object().localRotation();
    }
    std::shared_ptr<engine::RecordingAudioBackend> sonidos;
    rotarEspecial* tapa = nullptr;
    Quat inicio{1, 0, 0, 0};
};

TEST_F(Bisagras, TurnsOpenAndBackIgnoringClicksWhileTurning) {
    // With X and Z at zero the default 90 degrees about Y are left, a turn whose angle can be
    // worked out by hand.
    construir([](rotarEspecial& r) {
        r.gradosX = 0;
        r.gradosZ = 0;
    });
    click(tapa->object());
    EXPECT_TRUE(tapa->abierto);
    EXPECT_TRUE(tapa->animando);
    // The default turn takes 3 s, so this click falls in its last tenth of a second. It must
    // neither reverse the part nor be remembered for later.
    wait(2.9);
    click(tapa->object());  // still turning: ignored
    EXPECT_TRUE(tapa->abierto);
    wait(0.15);
    EXPECT_FALSE(tapa->animando);
    // The turn is applied in the part's own frame, on top of where it started: 15 + 90 = 105
    // degrees about Y.
    const Quat abierta = inicio * engine::quatFromEuler({0, 90, 0});
    EXPECT_LT(degreesBetween(tapa->object().localRotation(), abierta), 0.01f);

    click(tapa->object());
    EXPECT_FALSE(tapa->abierto);
    wait(3.05);
    EXPECT_LT(degreesBetween(tapa->object().localRotation(), inicio), 0.01f);
    EXPECT_EQ(reproducciones(*sonidos, "bisagra", AudioEvent::Kind::OneShot), 2)
        << "one sound per turn, none for the ignored click";
}

TEST_F(Bisagras, OpeningOvershootsAndClosingDoesNot) {
    construir([](rotarEspecial& r) {
        r.gradosX = 0;
        r.gradosZ = 0;
        r.duracion = 1;
    });
    const Quat abierta = inicio * engine::quatFromEuler({0, 90, 0});
    float masAllaAbrir = 0;  // degrees past the open angle
    click(tapa->object());
    // 62 frames are a little over the 1 s turn, so the loop sees the whole movement and its end.
    // It samples each frame because the overshoot is gone again by the time the turn finishes.
    for (int i = 0; i < 62; ++i) {
        frames(1);
        float desdeInicio = degreesBetween(tapa->object().localRotation(), inicio);
        if (desdeInicio > 90) masAllaAbrir = std::max(masAllaAbrir, desdeInicio - 90);
    }
    EXPECT_GT(masAllaAbrir, 1.0f) << "out-back goes a little past the open angle";
    EXPECT_LT(degreesBetween(tapa->object().localRotation(), abierta), 0.01f);

    float masAllaCerrar = 0;
    click(tapa->object());
    for (int i = 0; i < 62; ++i) {
        frames(1);
        // Measured from the open pose this time, so more than 90 degrees would mean swinging past
        // the closed one. An easing with overshoot would show here as it does on opening.
        float desdeAbierta = degreesBetween(tapa->object().localRotation(), abierta);
        if (desdeAbierta > 90) masAllaCerrar = std::max(masAllaCerrar, desdeAbierta - 90);
    }
    EXPECT_EQ(masAllaCerrar, 0.0f);
}

TEST_F(Bisagras, ATurnAboutSeveralAxesClosesExactlyWhereItOpened) {
    // The default turn is 90 degrees about each axis.
    construir();
    // Turns about different axes do not commute, so turning by the negative angles would not undo
    // the opening. Three rounds also bring out any small error that adds up from one to the next.
    for (int vez = 0; vez < 3; ++vez) {
        click(tapa->object());
        wait(3.05);
        // Three turns of 90 degrees combine into one angle that depends on their order, so a loose
        // lower bound is enough to show that the part moved.
        EXPECT_GT(degreesBetween(tapa->object().localRotation(), inicio), 45.0f);
        click(tapa->object());
        wait(3.05);
        EXPECT_LT(degreesBetween(tapa->object().localRotation(), inicio), 0.01f) << vez;
    }
}

TEST_F(Bisagras, ALockedPartIgnoresClicksUntilUnlocked) {
    construir([](rotarEspecial& r) { r.conLlave = true; });
    click(tapa->object());
    wait(0.5);
    EXPECT_FALSE(tapa->abierto || tapa->animando);
    // Compared exactly, as a part that never started to turn has no rounding to allow for.
    EXPECT_EQ(tapa->object().localRotation(), inicio);
    EXPECT_EQ(reproducciones(*sonidos, "bisagra", AudioEvent::Kind::OneShot), 0);
    tapa->conLlave = false;  // as the car door does
    click(tapa->object());
    EXPECT_TRUE(tapa->abierto);
}

// ------------------------------------------------------------------------- sideboard

class Credenza : public GameFixture {
  protected:
    // Builds the sideboard with both leaves closed, the left at x = 0.5 and the right at -0.5.
    // Each opens across to the other side, to -0.35 and 0.35, which is why one has to close when
    // the other opens.
    void construir() {
        sonidos = exploracion_test::grabarSonido(rt);
        scene("Casa_Sala", [&] {
            engine::Object& c = make("Credenza");
            auto& fuente = c.addComponent<engine::AudioSource>();
            // The clip belongs to the source itself and is started with Play, so these tests count
            // Play events where the drawer and hinge tests count one-shots.
            fuente.clip = clip("deslizar");
            credenza = &c.addComponent<manejadorCredenza>();
            engine::Object& izq = make("Izquierda", &c);
            izq.setLocalPosition({0.5f, 0, 0});
            izquierda = &izq.addComponent<PuertaIzquierdaCredenza>();
            engine::Object& der = make("Derecha", &c);
            der.setLocalPosition({-0.5f, 0, 0});
            derecha = &der.addComponent<puertaDerechaCredenza>();
            credenza->PuertaIzquierda.reset(&izq);
            credenza->PuertaDerecha.reset(&der);
        });
    }
    float xIzquierda() const { return izquierda->object().localPosition().x; }
    float xDerecha() const { return derecha->object().localPosition().x; }

    std::shared_ptr<engine::RecordingAudioBackend> sonidos;
    manejadorCredenza* credenza = nullptr;
    PuertaIzquierdaCredenza* izquierda = nullptr;
    puertaDerechaCredenza* derecha = nullptr;
};

TEST_F(Credenza, OpeningOneLeafClosesTheOtherWithoutTouchingItsFlag) {
    construir();
    click(izquierda->object());
    wait(1.05);
    EXPECT_TRUE(izquierda->abierto);
    EXPECT_FLOAT_EQ(xIzquierda(), -0.35f);
    // The right leaf was told to close as well, but it was already there, so it ends where it
    // began.
    EXPECT_FLOAT_EQ(xDerecha(), -0.5f);

    click(derecha->object());
    wait(1.05);
    EXPECT_TRUE(derecha->abierto);
    EXPECT_FLOAT_EQ(xDerecha(), 0.35f);
    EXPECT_FLOAT_EQ(xIzquierda(), 0.5f) << "the left leaf slid to its closed place";
    // Each leaf toggles its own flag and nothing else does. After two clicks both flags say open
    // although only the right leaf is, and the next click on the left one starts from that.
    EXPECT_TRUE(izquierda->abierto) << "its own flag still says open";

    // The next click on the left leaf runs its close movement again...
    click(izquierda->object());
    wait(1.05);
    // The click turned the flag from true to false and so ran the closing movement, towards the
    // place where the leaf already was. Flag and leaf agree again afterwards, and the right leaf
    // was not touched.
    EXPECT_FALSE(izquierda->abierto);
    EXPECT_FLOAT_EQ(xIzquierda(), 0.5f);
    EXPECT_FLOAT_EQ(xDerecha(), 0.35f);
    // ...and only the one after opens it, closing the right one.
    click(izquierda->object());
    wait(1.05);
    EXPECT_FLOAT_EQ(xIzquierda(), -0.35f);
    EXPECT_FLOAT_EQ(xDerecha(), -0.5f);
    // The same thing mirrored: the right leaf has been closed by its neighbour and its flag still
    // says open.
    EXPECT_TRUE(derecha->abierto);
}

TEST_F(Credenza, EveryMovementPlaysTheSlideSound) {
    construir();
    click(izquierda->object());  // opens the left leaf and closes the right one
    // Two plays for one click: the right leaf gets its closing movement and the sound with it,
    // even though it is already closed.
    EXPECT_EQ(reproducciones(*sonidos, "deslizar", AudioEvent::Kind::Play), 2);
    wait(1.05);
    click(izquierda->object());  // closes the left leaf only
    EXPECT_EQ(reproducciones(*sonidos, "deslizar", AudioEvent::Kind::Play), 3);
}

TEST_F(Credenza, AClickDuringASlideTakesOverFromWhereTheLeafIs) {
    construir();
    click(izquierda->object());
    wait(0.4);
    const float aMedias = xIzquierda();
    ASSERT_LT(aMedias, 0.5f);
    ASSERT_GT(aMedias, -0.35f);
    click(izquierda->object());
    // A single frame is enough to see the direction change, since the new slide starts from the
    // current place and replaces the old one.
    frames(1);
    EXPECT_GT(xIzquierda(), aMedias);
    wait(1.05);
    EXPECT_FLOAT_EQ(xIzquierda(), 0.5f);
}

// The leaf has no sideboard above it, so there is nothing to ask for a slide. The click must still
// flip the flag and end in a log line that names the object.
TEST_F(Credenza, ALeafWithoutItsSideboardOnlyTogglesAndLogs) {
    puertaDerechaCredenza* suelta = nullptr;
    scene("Casa_Sala", [&] { suelta = &make("Suelta").addComponent<puertaDerechaCredenza>(); });
    click(suelta->object());
    EXPECT_TRUE(suelta->abierto);
    EXPECT_EQ(rt.log().lines().back(), "La puerta Suelta no tiene credenza");
}

// ------------------------------------------------------------------------- secret room

TEST(EntradaCuarto, TheSecretRoomIsReachableOnceUnlocked) {
    struct Case {
        const char* que;
        // An empty optional stands for a key that was never written, a different case from a
        // stored false even though both must keep the room shut.
        std::optional<bool> guardado;
        bool alcanzable;
    } cases[] = {{"never unlocked", std::nullopt, false},
                 {"stored false", false, false},
                 {"stored true", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.que);
        // A runtime of its own per case, so nothing stored in one round reaches the next.
        engine::Runtime rt;
        // The condition asks whether there is a value to store, not whether it is true; the stored
        // false goes through here too. It has to happen before the scene loads, as the entrance
        // reads the key while it is created.
        if (c.guardado) rt.store().setBool("saunaDesbloqueado", *c.guardado);
        manejadorEntradaCuarto* entrada = nullptr;
        engine::Object* volumen = nullptr;
        rt.loadSceneNow("Casa_Sotano", [&](engine::Scene& s) {
            volumen = &rt.createObject("VolumenSauna", nullptr, &s);
            // Starts inactive, so an active volume afterwards is the entrance's doing.
            volumen->setActive(false);
            entrada = &rt.createObject("Sauna", nullptr, &s).addComponent<manejadorEntradaCuarto>();
            entrada->volumenCuartoSecreto.reset(volumen);
        });
        EXPECT_EQ(entrada->abierto, c.alcanzable);
        // No frame has run since the scene was loaded, so the volume is already right before the
        // first update.
        EXPECT_EQ(volumen->activeSelf(), c.alcanzable) << "from the scene's start";
    }
}

TEST(EntradaCuarto, UnlockedWithoutAVolumeDoesNotFail) {
    engine::Runtime rt;
    rt.store().setBool("saunaDesbloqueado", true);
    manejadorEntradaCuarto* entrada = nullptr;
    rt.loadSceneNow("Casa_Sotano", [&](engine::Scene& s) {
        // The volume reference is left empty. The entrance must skip switching it on and still
        // mark itself open.
        entrada = &rt.createObject("Sauna", nullptr, &s).addComponent<manejadorEntradaCuarto>();
    });
    EXPECT_TRUE(entrada->abierto);
}

}  // namespace
