// The piano: the melody found anywhere in the notes played, the entry that starts over once
// long, the reset button, the opening with its message, notebook page and return, the keys
// that still sound once it is open, and the open piano put back on a reload.
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "escena_codigos.h"
#include "game/core/GameManager.h"
#include "game/locks/resetPiano.h"
#include "game/locks/tocarTeclaPiano.h"

namespace {

using engine::Vec3;
using exploracion_test::OyenteExploracion;

// A salon with the piano, seven note keys, a reset key and listeners for the notebook message and
// the way back. Tests build it with montar, play with tocar and read the piano's public fields.
// Building it again stands for a reload.
class Piano : public codigos_test::EscenaCodigos {
  protected:
    static constexpr const char* kMelodia = "CEGEDC";
    static constexpr const char* kLlave = "pianoResuleto";
    static constexpr Vec3 kReposo{0.1f, 0.2f, 0.3f};

    void montar(const std::string& melodia = kMelodia) {
        // Clears the recorded sounds, the write counts and the log, but not the store. A save set
        // before montar is therefore still there to be read, while writing it no longer counts.
        olvidar();
        teclas.clear();
        scene("Casa_Salon", [&] {
            // Has to come before the piano is wired, because regresar is set in here and handed to
            // the piano below.
            vista();
            auto& o = conSonido("Piano", "exito");
            piano = &o.addComponent<manejadorPiano>();
            // Sits on the piano's own object and counts the messages that arrive there by name.
            libreta = &o.addComponent<OyenteExploracion>();
            piano->clave = melodia;
            piano->llaveSalvado = kLlave;
            piano->regresar = regresar.get();
            pantalla = &make("Pantalla").addComponent<engine::Text>();
            piano->pantalla = pantalla.get();
            puerta = &make("Puerta");
            sosten = &make("Sosten");
            piano->puerta = puerta;
            piano->sosten = sosten;
            contenido = &make("Sacacorchos");
            contenido->setActive(false);
            piano->contenido = contenido;
            piano->textoMensaje = Texto{"Open", "Abierto", "Aperto", "Ouvert", "Offen", true};
            for (char n : std::string("CDEFGAB")) {
                // Each key has its own clip, notaC for C, so a test can tell which key sounded.
                auto& k = conSonido(std::string(1, n), std::string("nota") + n, &o);
                k.setLocalPosition(kReposo);
                k.addComponent<tocarTeclaPiano>().manejador = piano.get();
                teclas[n] = &k;
            }
            reset = &conSonido("Reset", "reset", &o);
            reset->setLocalPosition(kReposo);
            reset->addComponent<resetPiano>().manejador = piano.get();
        });
    }
    // One note after another, a tenth of a second apart.
    void tocar(const std::string& notas) {
        for (char n : notas) {
            click(*teclas.at(n));
            wait(0.1);
        }
    }
    int notas() const {
        int n = 0;
        for (char c : std::string("CDEFGAB")) n += plays(std::string("nota") + c);
        return n;
    }
    // A turn of -23 degrees reads as 337 here, which is why the tests compare with 360 - 23.
    float giroZ(engine::Object& o) const {
        return engine::eulerFromQuat(o.localRotation()).z;  // in [0, 360)
    }

    engine::Ref<manejadorPiano> piano;
    engine::Ref<OyenteExploracion> libreta;
    engine::Ref<engine::Text> pantalla;
    engine::Object *puerta = nullptr, *sosten = nullptr, *contenido = nullptr, *reset = nullptr;
    std::map<char, engine::Object*> teclas;
};

TEST_F(Piano, WrongNotesBeforeTheMelodyDoNotMatter) {
    montar();
    // Seven notes that lack just the last C of the melody. With it the entry is DDCEGEDC, whose
    // last six notes are CEGEDC.
    tocar("DDCEGED");
    EXPECT_FALSE(piano->resuelto);
    EXPECT_EQ(pantalla->text, "DDCEGED") << "the display shows the notes played";
    click(*teclas.at('C'));
    EXPECT_TRUE(piano->resuelto) << "found at the press";
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_EQ(libreta->veces("ActualizarLibreta"), 1) << "the notebook gets its page";
    EXPECT_TRUE(contenido->activeSelf());
    EXPECT_EQ(pantalla->text, "Open");
    EXPECT_EQ(plays("exito"), 1);

    // No time has passed since the click, so 1.45 s and then 0.1 s more close in on the return at
    // 1.5 s from both sides.
    wait(1.45);
    EXPECT_EQ(oyente->veces, 0);
    wait(0.1);
    EXPECT_EQ(oyente->veces, 1) << "sent back 1.5 s after the melody";
    wait(0.5);
    EXPECT_NEAR(giroZ(*puerta), 360 - 23, 0.05f) << "the panel swings by -23 degrees";
    EXPECT_NEAR(giroZ(*sosten), 20, 0.05f) << "the prop turns aside by 20";
    // A long wait, so that a second save, message or return arriving late would show in the counts
    // below.
    wait(3);
    EXPECT_EQ(escrito(kLlave), 1);
    EXPECT_EQ(libreta->veces("ActualizarLibreta"), 1);
    EXPECT_EQ(oyente->veces, 1);
}

TEST_F(Piano, TheEntryStartsOverOnceItHoldsTwentyOneNotes) {
    montar();
    const std::string relleno(18, 'D');
    // 18 + 3 notes fill the entry to 21 without emptying it.
    tocar(relleno + "CEG");
    EXPECT_EQ(piano->claveActual.size(), 21u);
    // E is the 22nd note, so it empties the entry and begins the new one. Played in a row, CEG and
    // EDC make the melody, but the cut falls between them.
    tocar("EDC");
    EXPECT_EQ(piano->claveActual, "EDC") << "emptied before the 22nd note";
    EXPECT_EQ(pantalla->text, "EDC");
    EXPECT_FALSE(piano->resuelto) << "a melody cut by the new start is not found";

    // The three notes left plus 18 make 21 again, so the next C stands alone.
    tocar(relleno);
    EXPECT_EQ(piano->claveActual, "EDC" + relleno);
    click(*teclas.at('C'));
    EXPECT_EQ(piano->claveActual, "C") << "21 notes: the next starts a new entry";
    // The rest of the melody, EGEDC, follows the C already entered.
    tocar(std::string(kMelodia).substr(1));
    EXPECT_TRUE(piano->resuelto) << "the whole melody within one entry opens it";
}

TEST_F(Piano, TheResetEmptiesTheEntryAndChecksNothing) {
    montar();
    tocar("CEG");
    click(*reset);
    EXPECT_EQ(piano->claveActual, "");
    EXPECT_EQ(pantalla->text, "");
    EXPECT_EQ(plays("reset"), 1);
    // Three notes and the reset: the reset logs the same line as a key.
    EXPECT_EQ(enLog("Tocaste Tecla"), 4);
    wait(0.22);
    EXPECT_NEAR(reset->localPosition().z, kReposo.z - 0.009f, 1e-5) << "it sinks along its Z";
    EXPECT_FLOAT_EQ(reset->localPosition().y, kReposo.y);
    wait(0.3);
    EXPECT_NEAR(reset->localPosition().z, kReposo.z, 1e-6);

    // Had the reset kept CEG, these notes would complete the melody.
    tocar("EDC");
    EXPECT_FALSE(piano->resuelto) << "the notes before the reset are gone";
    tocar(kMelodia);
    EXPECT_TRUE(piano->resuelto);

    // A piano whose melody is empty opens at the first check: the reset makes none.
    store().deleteAll();
    // The store was emptied first because the piano solved above saved its key, and with that key
    // this one would be put back open.
    montar("");
    click(*reset);
    wait(1);
    EXPECT_FALSE(piano->resuelto);
    click(*teclas.at('A'));
    EXPECT_TRUE(piano->resuelto);
}

TEST_F(Piano, KeysSinkOnTheirVerticalAndKeepSoundingOnceOpen) {
    montar();
    engine::Object& g = *teclas.at('G');
    click(g);
    EXPECT_EQ(plays("notaG"), 1) << "each key its own note";
    wait(0.22);
    // The note keys move along Y by 0.008, whereas the reset key moves along Z by 0.009; the other
    // axis is checked to stay put.
    EXPECT_NEAR(g.localPosition().y, kReposo.y - 0.008f, 1e-5);
    EXPECT_FLOAT_EQ(g.localPosition().z, kReposo.z);
    wait(0.25);
    EXPECT_NEAR(g.localPosition().y, kReposo.y, 1e-6);

    tocar(kMelodia);
    wait(3);
    // A copy, taken once the opening is over, so it can be compared after more keys are pressed.
    const std::string entrada = piano->claveActual;
    const int antes = notas();
    tocar("CEGEDC");
    click(*reset);
    wait(1);
    EXPECT_EQ(notas(), antes + 6) << "the notes still sound";
    EXPECT_EQ(piano->claveActual, entrada) << "but enter nothing";
    EXPECT_EQ(pantalla->text, "Open");
    EXPECT_EQ(plays("reset"), 0) << "the reset is dead";
    EXPECT_NEAR(reset->localPosition().z, kReposo.z, 1e-6);
    EXPECT_EQ(escrito(kLlave), 1);
    EXPECT_EQ(plays("exito"), 1);
    EXPECT_EQ(libreta->veces("ActualizarLibreta"), 1);
}

TEST_F(Piano, TheMessageIsInTheLanguageOfTheVisit) {
    GameManager::Idioma = "DE";
    montar();
    // Changed after the scene is built but before the message is shown: the text stays the German
    // one, so the language is settled when the room loads.
    GameManager::Idioma = "FR";
    tocar(kMelodia);
    EXPECT_EQ(pantalla->text, "Offen");
}

TEST_F(Piano, AnOpenPianoIsPutBackSilentlyAndStill) {
    // Saved before the room is built. This write is counted too, but montar clears the counts, so
    // the check for no writes at the end sees only what the piano does.
    store().setBool(kLlave, true);
    GameManager::Idioma = "ES";
    montar();
    EXPECT_TRUE(piano->resuelto);
    EXPECT_TRUE(contenido->activeSelf());
    EXPECT_EQ(pantalla->text, "Abierto");
    EXPECT_NEAR(giroZ(*puerta), 360 - 23, 0.01f);
    EXPECT_NEAR(giroZ(*sosten), 20, 0.01f);
    // The angles are already final and no tween runs, so the pieces were placed and not moved
    // there.
    EXPECT_FALSE(engine::tween::isTweening(*puerta));
    EXPECT_FALSE(engine::tween::isTweening(*sosten));
    wait(3);
    EXPECT_NEAR(giroZ(*puerta), 360 - 23, 0.01f);
    EXPECT_EQ(sonidosEmpezados(), 0);
    EXPECT_EQ(oyente->veces, 0);
    EXPECT_EQ(libreta->veces("ActualizarLibreta"), 0);
    tocar(kMelodia);
    wait(2);
    EXPECT_TRUE(escrituras.empty()) << "played again, the melody saves nothing";
    EXPECT_EQ(plays("exito"), 0);
}

}  // namespace
