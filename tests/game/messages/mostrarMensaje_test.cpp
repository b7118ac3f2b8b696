// The message panel: stays, colours, the replacement of a message on screen, the Mensaje
// description, cancelling, and the event stream.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/events.h"
#include "game/inventory/escena_inventario.h"

namespace {

// Drives the message panel and checks what can be seen of it: its text, the text's alpha and the
// background's alpha at chosen moments. Messages reach the panel either straight through
// MostrarMensaje or through a Mensaje component that is clicked or interacted with. The waits
// follow one timeline: the text is whole at once, the background rises within about a second, both
// hold for the stay, then both fade over about one more second. The waits therefore stop a little
// before or after those borders, and the order of the waits in a test matters.
constexpr float kCasi = 1e-3f;

class Panel : public EscenaInventario {
  protected:
    void SetUp() override {
        scene("Sala", [&] {
            construirUI();
            auto& cuadro = make("Cuadro");
            descripcion = &cuadro.addComponent<Mensaje>();
            descripcion->textoMensaje = textoDe("An old painting");
        });
        // Opaque yellow, so a text that falls back to the panel's own colour can be told from the
        // red or white that other calls pass.
        panelMensajes->colorTexto = engine::Color(1, 1, 0, 1);
    }
    engine::Ref<Mensaje> descripcion;
};

TEST_F(Panel, EachOverloadUsesItsColourAndItsStay) {
    const engine::Color rojo(1, 0, 0, 0.8f);
    const engine::Color amarillo(1, 1, 0, 1);
    // One row for each overload. The rows without a duration expect a stay of 4 s, and the rows
    // without a colour expect colorTexto.
    struct Case {
        const char* nombre;
        std::function<void(mostrarMensaje&)> mostrar;
        engine::Color color;
        float estancia;
    } cases[] = {
        {"duracion, texto, color", [&](mostrarMensaje& m) { m.MostrarMensaje(2.0f, "hola", rojo); },
         rojo, 2},
        {"texto, color", [&](mostrarMensaje& m) { m.MostrarMensaje("hola", rojo); }, rojo, 4},
        {"duracion, texto", [](mostrarMensaje& m) { m.MostrarMensaje(2.0f, "hola"); }, amarillo, 2},
        {"texto", [](mostrarMensaje& m) { m.MostrarMensaje("hola"); }, amarillo, 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.nombre);
        wait(6);  // the panel is idle again
        c.mostrar(*panelMensajes);
        EXPECT_EQ(textoPanel(), "hola");
        EXPECT_EQ(panelMensajes->mensaje->color, c.color);  // visible at once, no fade-in
        // For a stay of 2 s the three looks fall at 1.9, 2.5 and 3.1 s: still whole, halfway
        // through the fade, and gone. For 4 s they fall at 3.9, 4.5 and 5.1 s.
        wait(c.estancia - 0.1);
        EXPECT_NEAR(alfaTexto(), c.color.a, kCasi);
        EXPECT_NEAR(alfaFondo(), mostrarMensaje::kOpacidadFondo, kCasi);
        wait(0.6);
        EXPECT_GT(alfaTexto(), 0.0f);
        EXPECT_LT(alfaTexto(), c.color.a);
        wait(0.6);
        EXPECT_NEAR(alfaTexto(), 0.0f, kCasi);
        EXPECT_NEAR(alfaFondo(), 0.0f, kCasi);
    }
}

// The second call comes 2 s after the first, so the first message's fade would fall 2 to 3 s into
// the second one's stay if it were not dropped.
TEST_F(Panel, ASecondMessageReplacesTheFirstAtOnceWithoutFlicker) {
    panelMensajes->MostrarMensaje("primero", engine::Color::white());
    wait(0.5);
    const float aMitad = alfaFondo();
    EXPECT_GT(aMitad, 0.0f);
    EXPECT_LT(aMitad, mostrarMensaje::kOpacidadFondo);
    wait(1.5);
    panelMensajes->MostrarMensaje("segundo", engine::Color::white());
    EXPECT_EQ(textoPanel(), "segundo");
    EXPECT_FLOAT_EQ(alfaTexto(), 1);
    // Through the first message's planned fade (4 s to 5 s) and up to the second's own, the
    // text stays whole and the background never dips.
    float fondoMinimo = 1, textoMinimo = 1;
    // 234 frames, 3.9 s at sixty a second, stop just short of the second message's fade. Looking
    // after each frame catches a dip that lasts a single frame.
    for (int f = 0; f < 4 * 60 - 6; ++f) {
        frames(1);
        fondoMinimo = std::min(fondoMinimo, alfaFondo());
        textoMinimo = std::min(textoMinimo, alfaTexto());
    }
    EXPECT_NEAR(fondoMinimo, mostrarMensaje::kOpacidadFondo, kCasi);
    EXPECT_FLOAT_EQ(textoMinimo, 1);
    wait(1.2);  // 5 s after the second call
    EXPECT_NEAR(alfaTexto(), 0.0f, kCasi);
    EXPECT_NEAR(alfaFondo(), 0.0f, kCasi);
}

TEST_F(Panel, AMessageDuringTheBackgroundsRiseTakesItOnFromWhereItIs) {
    panelMensajes->MostrarMensaje("primero");
    wait(0.5);
    const float antes = alfaFondo();
    panelMensajes->MostrarMensaje("segundo");
    frames(1);
    // Not below the earlier value, so the rise did not restart from zero; the next check shows
    // that it did not jump to the full opacity either.
    EXPECT_GE(alfaFondo(), antes);
    EXPECT_LT(alfaFondo(), mostrarMensaje::kOpacidadFondo);
}

TEST_F(Panel, MensajeShowsItsLocalizedTextForThreeSecondsAndIsGoneAfterFour) {
    // Set after the scene was built, so the suffix in the expected text proves that the language
    // is read later than that.
    GameManager::Idioma = "IT";
    click(descripcion->object());
    EXPECT_EQ(descripcion->mensaje, "An old painting (IT)");
    EXPECT_EQ(textoPanel(), "An old painting (IT)");
    EXPECT_EQ(panelMensajes->mensaje->color, panelMensajes->colorTexto);
    wait(2.9);
    EXPECT_FLOAT_EQ(alfaTexto(), 1);
    wait(0.6);
    EXPECT_GT(alfaTexto(), 0.0f);
    EXPECT_LT(alfaTexto(), 1.0f);
    wait(0.6);
    EXPECT_NEAR(alfaTexto(), 0.0f, kCasi);
    EXPECT_NEAR(alfaFondo(), 0.0f, kCasi);
}

TEST_F(Panel, ATransparentColourShowsAnInvisibleTextOverTheHalfBackground) {
    panelMensajes->MostrarMensaje("secreto", engine::Color(1, 1, 1, 0));
    EXPECT_EQ(textoPanel(), "secreto");
    // Past the background's rise and well inside the 4 s stay, so the background must be at its
    // full opacity although the text's alpha is 0.
    wait(1.1);
    EXPECT_FLOAT_EQ(alfaTexto(), 0);
    EXPECT_NEAR(alfaFondo(), mostrarMensaje::kOpacidadFondo, kCasi);
}

TEST_F(Panel, CancellingDuringTheStayKeepsTheTextWhileTheBackgroundFadesAsPlanned) {
    panelMensajes->MostrarMensaje("quieto");
    wait(1.5);
    // Cancelling stops the text's fade but not the background's, which still runs from 4 s to 5 s.
    // The text is thus whole at 4.5 s and also at 5.5 s, when the background has gone.
    panelMensajes->cancelarMensaje();
    wait(3.0);  // 4.5 s: the background is fading out
    EXPECT_FLOAT_EQ(alfaTexto(), 1);
    EXPECT_GT(alfaFondo(), 0.0f);
    EXPECT_LT(alfaFondo(), mostrarMensaje::kOpacidadFondo);
    wait(1.0);
    EXPECT_FLOAT_EQ(alfaTexto(), 1);
    EXPECT_NEAR(alfaFondo(), 0.0f, kCasi);
}

TEST_F(Panel, EveryShownTextGoesToTheEventStream) {
    std::vector<std::string> vistos;
    // Other event types are skipped, so the list holds just the shown texts in call order. No time
    // passes between the three calls: a message replaced at once is still reported.
    rt.service<engine::EventStream>().sink = [&](const std::string& tipo, const engine::Json& d) {
        if (tipo == "message") vistos.push_back(d.at("text").get<std::string>());
    };
    panelMensajes->MostrarMensaje("uno");
    panelMensajes->MostrarMensaje(1.0f, "dos", engine::Color::white());
    descripcion->Interactuar();
    EXPECT_EQ(vistos, (std::vector<std::string>{"uno", "dos", "An old painting"}));
}

// Built on the plain game fixture, so the scenes hold no more than the test itself puts in them.
class PanelIncompleto : public GameFixture {};

TEST_F(PanelIncompleto, APanelWithoutTextOrBackgroundAndAMensajeWithoutPanelDoNotFail) {
    engine::Ref<mostrarMensaje> panel;
    engine::Ref<Mensaje> suelto;
    scene("Vacia", [&] {
        panel = &make("MensajeDinamico").addComponent<mostrarMensaje>();
        suelto = &make("Cuadro").addComponent<Mensaje>();
    });
    panel->MostrarMensaje("nadie lo ve");
    panel->cancelarMensaje();
    // Lets the whole stay and the fade run with neither text nor background attached.
    wait(5);
    scene("SinPanel", [&] { suelto = &make("Cuadro").addComponent<Mensaje>(); });
    suelto->textoMensaje = textoDe("x");
    // With no panel in the scene the description still resolves its text; just the showing is left
    // out, and notificacion stays empty.
    suelto->Interactuar();
    EXPECT_EQ(suelto->mensaje, "x");
    EXPECT_FALSE(suelto->notificacion);
}

}  // namespace
