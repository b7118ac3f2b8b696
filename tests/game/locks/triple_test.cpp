// The study's security panel: the three factors in any order and across reloads, the unlock
// at the first check that finds all three, which happens once; the item clicks' messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "game/exploration/exploracion_support.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/inventory/escena_inventario.h"
#include "game/locks/manejadorTripleAutenticacion.h"
#include "game/locks/presionarBotonEntrada.h"

namespace {

using engine::Object;
using engine::Ref;

// Item ids: the first two are the ones the panel accepts, the third stands for an item it has no
// use for.
constexpr int kMano = 1, kFoto = 2, kOtro = 3;

class Triple : public EscenaInventario {
  protected:
    Triple() {
        sonidos = exploracion_test::grabarSonido(rt);
        encendida->name = "encendida";
    }

    // Serves as the first visit and as a reload. It does not touch the store, so flags saved
    // earlier are what the new panel starts from, and every reference the fixture holds is pointed
    // at the new scene.
    void cargar() {
        scene("Pasillo", [&] {
            construirUI();
            atras = &make("Regresar").addComponent<manejadorRegresar>();
            auto& o = make("Panel");
            o.addComponent<engine::AudioSource>();
            auto& p = o.addComponent<manejadorTripleAutenticacion>();
            p.sDesbloquear = exploracion_test::clip("sDesbloquear");
            p.sHuella = exploracion_test::clip("sHuella");
            p.sCamara = exploracion_test::clip("sCamara");
            p.manoRobotica = item(kMano);
            p.fotoCarnet = item(kFoto);
            p.llaveSalvadoHuella = "huellaColocada";
            p.llaveSalvadoCamara = "camaraCarnetUsada";
            p.llaveSalvadoCodigo = "codigoPuertaIngresado";
            p.clave = "7319";
            p.manoRobot = parte(o, "Mano", false);
            p.fotografia = parte(o, "Foto", false);
            p.destinoFotografia = parte(o, "Destino", true);
            p.destinoFotografia->setLocalPosition({0, 1, 1});
            // Each screen starts with a material of its own, so lit() is false until the panel
            // swaps in the shared one.
            for (auto* s : {&p.pantallaHuella, &p.pantallaCodigo, &p.pantallaCamara}) {
                auto& r = make("Pantalla", &o).addComponent<engine::MeshRenderer>();
                r.materials = {std::make_shared<engine::Material>()};
                *s = &r;
            }
            p.encendida = encendida;
            p.volumenAbierto = parte(o, "Abierta", false);
            p.regresar = atras;
            // The delay before the closed text, which the test of the item clicks measures.
            p.retraso = 1.5f;
            p.mCerrado = textoDe("closed");
            p.mAlternativo = textoDe("other");
            // The old entries belong to the previous scene. Left in place, they would keep indexes
            // 0 to 9 and the new keys would land from 10 on.
            teclas.clear();
            // Pushed in digit order, so teclas[7] is the key 7. The key component gets no number
            // here: the digit is given in the object's name.
            for (char c : std::string("0123456789")) {
                auto& t = make(std::string(1, c), &o);
                t.addComponent<engine::AudioSource>().clip = exploracion_test::clip("tecla");
                t.addComponent<presionarBotonEntrada>().manejador = &p;
                teclas.push_back(&t);
            }
            panel = &p;
        });
        // Counting restarts with each load, and the new scene's object needs its own subscription.
        // This is done before the first frame, so a return made in that frame would be counted.
        regresos = 0;
        manejadorRegresar::suscribir(*atras, [this] { ++regresos; });
        frames(1);
        // Sounds are counted only from here on, after the first frame.
        sonidos->clear();
    }
    Ref<Object> parte(Object& o, const std::string& n, bool activa) {
        auto& p = make(n, &o);
        p.setActive(activa);
        return &p;
    }
    // The panel acts on the selected item, so the item is taken and selected before the click.
    // With nothing selected the same click leads to the closed text.
    void usar(int id) {
        inv->AgregarItem(item(id));
        inv->SeleccionarItem(item(id));
        click(panel->object());
    }
    // Each key's press and return (0.45 s): the check runs on the return.
    void teclear(const std::string& s) {
        for (char c : s) {
            click(*teclas[c - '0']);
            wait(0.5);
        }
    }
    // Gives one factor and returns without waiting for the screens of the hand or the photo; the
    // caller must let that time pass. The digits are those set as the panel's code in cargar().
    void dar(char factor) {
        if (factor == 'H') usar(kMano);
        if (factor == 'F') usar(kFoto);
        if (factor == 'C') teclear("7319");
    }
    // Compares the pointers, not the look or the name: the screen must hold the very material
    // given to the panel.
    bool lit(const Ref<engine::MeshRenderer>& r) const { return r->sharedMaterial() == encendida; }
    // Returns how many times the clip was played as a one-shot since the last clear. Callers
    // compare it with 1 or 0.
    int unaVez(const std::string& clip) const {
        return exploracion_test::reproducciones(*sonidos, clip, engine::AudioEvent::Kind::OneShot);
    }

    std::shared_ptr<engine::RecordingAudioBackend> sonidos;
    engine::MaterialPtr encendida = std::make_shared<engine::Material>();
    Ref<manejadorRegresar> atras;
    Ref<manejadorTripleAutenticacion> panel;
    std::vector<Ref<Object>> teclas;
    int regresos = 0;
};

TEST_F(Triple, TheThreeFactorsInAnyOrderUnlockOnceAtTheFirstCheckThatFindsThemAll) {
    // In ascending order, because next_permutation stops at the last arrangement: only from the
    // sorted one does the loop pass through all six.
    std::array<char, 3> orden{'C', 'F', 'H'};
    do {
        // Before the load, since flags left by the previous order would have the panel start with
        // its factors already given.
        store().deleteAll();
        cargar();
        const std::string nombre(orden.begin(), orden.end());
        for (char f : orden) {
            // Checked before each factor, so the third pass proves that two of them are not
            // enough, whichever they are.
            EXPECT_FALSE(store().getBool("estudioAbierto", false)) << nombre;
            dar(f);
            wait(3.1);  // the hand's screen at 1 s, the photo's at 3 s
        }
        EXPECT_TRUE(store().getBool("estudioAbierto", false)) << nombre;
        EXPECT_TRUE(panel->volumenAbierto->activeSelf()) << nombre;
        EXPECT_EQ(regresos, 2) << nombre << ": out of the view, twice by one unlock";
        EXPECT_EQ(unaVez("sDesbloquear"), 1) << nombre;
        EXPECT_TRUE(lit(panel->pantallaHuella) && lit(panel->pantallaCamara) &&
                    lit(panel->pantallaCodigo))
            << nombre;
        EXPECT_TRUE(idsLlevados().empty()) << nombre << ": both items used up";

        // Unlocked: a key back at rest checks again, and nothing replays.
        teclear("5");
        EXPECT_EQ(unaVez("sDesbloquear"), 1) << nombre;
        EXPECT_EQ(regresos, 2) << nombre;
        sonidos->clear();
    } while (std::next_permutation(orden.begin(), orden.end()));
}

TEST_F(Triple, APhotoUsedLongAfterTheOtherTwoUnlocksThreeSecondsAfterItsUse) {
    cargar();
    dar('H');
    // The two literals join into 127319, so the code is found behind two stray digits. Six keys at
    // 0.5 s take 3 s, which also covers the hand's screen.
    teclear(
        "12"
        "7319");
    // Lets everything pending run out, so only the photo's own check can unlock the panel
    // afterwards.
    wait(10);
    EXPECT_FALSE(store().getBool("estudioAbierto", false));
    usar(kFoto);
    EXPECT_TRUE(store().getBool("camaraCarnetUsada", false)) << "saved at once";
    EXPECT_TRUE(panel->fotografia->activeSelf());
    // This wait and the next end at 2.95 s and 3.05 s, around the moment when the photo is hidden,
    // its screen lights and the check runs.
    wait(2.95);
    EXPECT_FALSE(store().getBool("estudioAbierto", false));
    EXPECT_FALSE(lit(panel->pantallaCamara));
    wait(0.1);
    EXPECT_FALSE(panel->fotografia->activeSelf());
    EXPECT_TRUE(lit(panel->pantallaCamara));
    EXPECT_TRUE(store().getBool("estudioAbierto", false));
}

TEST_F(Triple, AReloadAfterTwoFactorsShowsThemLitAndTheThirdUnlocksAsUsual) {
    cargar();
    dar('H');
    dar('F');
    wait(3.1);
    // The store is kept, so the new panel finds two of the three flags. Sounds and returns are
    // counted afresh.
    cargar();
    EXPECT_TRUE(lit(panel->pantallaHuella));
    EXPECT_TRUE(lit(panel->pantallaCamara));
    EXPECT_FALSE(lit(panel->pantallaCodigo));
    EXPECT_FALSE(panel->volumenAbierto->activeSelf());
    teclear("7319");
    EXPECT_TRUE(store().getBool("estudioAbierto", false));
    EXPECT_TRUE(panel->volumenAbierto->activeSelf());
    EXPECT_EQ(unaVez("sDesbloquear"), 1);
}

TEST_F(Triple, AReloadAfterAllThreeStandsOpenSilentlyAndKeysAndItemsDoNothing) {
    // Only the factors are saved, not estudioAbierto: the three flags are enough for the panel to
    // stand open.
    for (const char* k : {"huellaColocada", "camaraCarnetUsada", "codigoPuertaIngresado"})
        store().setBool(k, true);
    cargar();
    EXPECT_TRUE(panel->volumenAbierto->activeSelf());
    EXPECT_TRUE(lit(panel->pantallaHuella) && lit(panel->pantallaCamara) &&
                lit(panel->pantallaCodigo));
    EXPECT_EQ(regresos, 0);
    teclear("7319");
    EXPECT_TRUE(panel->claveActual.empty()) << "the code is in: keys add nothing";
    // The hand's factor is already in, so the item is neither placed nor used up and is still
    // carried at the end.
    usar(kMano);
    // Well past the 1 s at which a hand just placed would light its screen.
    wait(3);
    EXPECT_EQ(unaVez("sDesbloquear"), 0);
    EXPECT_EQ(unaVez("sHuella"), 0);
    EXPECT_EQ(regresos, 0);
    EXPECT_EQ(idsLlevados(), std::vector<int>{kMano});
}

TEST_F(Triple, NoItemShowsTheClosedTextLaterAndAnotherItemIsKeptWithTheOtherText) {
    cargar();
    click(panel->object());
    // 1.4 s and then 1.6 s after the click, around the panel's delay of 1.5 s.
    wait(1.4);
    EXPECT_NE(textoPanel(), "closed");
    wait(0.2);
    EXPECT_EQ(textoPanel(), "closed");
    usar(kOtro);
    // No wait here: unlike the closed text, this one appears with the click.
    EXPECT_EQ(textoPanel(), "other");
    EXPECT_EQ(idsLlevados(), std::vector<int>{kOtro});
    // The item stays in the inventory but is no longer selected.
    EXPECT_EQ(inv->itemSeleccionado, nullptr);
    // Wrong digits before the code do not matter.
    teclear(
        "999"
        "7319");
    EXPECT_TRUE(store().getBool("codigoPuertaIngresado", false));
    EXPECT_TRUE(lit(panel->pantallaCodigo));
    // The code is saved and its screen lit, but one factor alone does not open the study.
    EXPECT_FALSE(store().getBool("estudioAbierto", false));
}

}  // namespace
