// The doors and grates that open with one item: each opens to the state a reload restores;
// the garage door, the stuck door and the car door shake once per refusal; the garage door
// keeps an opening that comes during its shake; and each one's own moments.
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/scene_fade/scene_fade.h"
#include "game/containers/escena_mecanismos.h"
#include "game/exploration/rotarEspecial.h"
#include "game/mechanisms/manejadorPuertaArchivo.h"
#include "game/mechanisms/manejadorPuertaAtascada.h"
#include "game/mechanisms/manejadorPuertaCarro.h"
#include "game/mechanisms/manejadorPuertaGarage.h"
#include "game/mechanisms/manejadorRejilla.h"
#include "game/mechanisms/manejadorRejillaAbierta.h"
#include "game/mechanisms/manejadorRejillaPlasma.h"

namespace {

using engine::Object;
using Ids = std::vector<int>;

// Each armar function returns a builder that montar runs on the container's object. The builder
// also sets the matching reference, so that reference points at the component of the room built
// last. The abierta, abierto and cortada functions then check the end state through it.
class PuertasYRejillas : public EscenaMecanismos {
  public:  // the opened states go into tables of cases
    // No llaveSalvado is set here: this door saves under its own fixed kLlave, so tests that
    // follow the save pass that key to montar. The key object waits hidden at x 0.2 and slides to
    // 0 when used.
    Montar armarGarage() {
        return [this](Object& o) {
            auto& g = o.addComponent<manejadorPuertaGarage>();
            g.sCerrado = clip("sCerrado");
            g.sAbrir = clip("sAbrir");
            g.Manecilla = parte("Manecilla");
            g.volumenGaraje = parte("VolumenGaraje", false);
            g.volumenPuerta = parte("VolumenPuerta");
            g.llave = parte("Llave", false, {0.2f, 0, 0});
            garage = &g;
        };
    }
    // One of the two volumes is visible at a time: the closed one now, the open one after the door
    // gives.
    Montar armarAtascada() {
        return [this](Object& o) {
            auto& a = o.addComponent<manejadorPuertaAtascada>();
            a.sCerrado = clip("sCerrado");
            a.sAbrir = clip("sAbrir");
            a.llaveSalvado = kLlave;
            a.Manecilla = parte("Manecilla");
            a.volumenAbierto = parte("VolumenAbierto", false);
            a.volumenCerrado = parte("VolumenCerrado");
            atascada = &a;
        };
    }
    Montar armarCarro() {
        return [this](Object& o) {
            // The hinge shares the object with the door's manager and starts locked; conLlave has
            // to become false before a click can swing it. A swing lasts 1 s.
            bisagra = &o.addComponent<rotarEspecial>();
            bisagra->conLlave = true;
            bisagra->duracion = 1;
            auto& c = o.addComponent<manejadorPuertaCarro>();
            c.llaveSalvado = kLlave;
            c.llave = parte("LlaveCarro", false, {0.5f, 0, 0});
            c.guante = parte("Guante", false);
            auto& id = parte("Identificacion")->addComponent<engine::BoxCollider>();
            // The object is visible but its collider is off, so it cannot be clicked until the
            // door's opening turns the collider on.
            id.setEnabled(false);
            c.identificacion = &id;
            c.sCerrado = clip("sCerrado");
            carro = &c;
        };
    }
    Montar armarArchivo() {
        return [this](Object& o) {
            auto& a = o.addComponent<manejadorPuertaArchivo>();
            a.regresar = botonAtras();
            a.apagado = apagado;
            a.encendido = encendido;
            // The lamp starts with the apagado material itself, so a flash on it can be read
            // straight from apagado.
            a.luz = superficie("Luz", apagado);
            a.tarjeta = parte("Tarjeta", false);
            a.manecilla = parte("Manecilla");
            a.volumenAbierto = parte("VolumenAbierto", false);
            a.sAbierto = clip("sAbierto");
            a.llaveSalvado = kLlave;
            archivo = &a;
        };
    }
    // The key lies in view at the start and the magnet is hidden. The item to hand over is set
    // apart from the key object, so a test can check the inventory and the scene separately.
    Montar armarRejilla() {
        return [this](Object& o) {
            auto& r = o.addComponent<manejadorRejilla>();
            r.magneto = parte("Magneto", false, {0, 1, 0});
            r.llave = parte("LlaveCoche", true, {0, 0, 0});
            r.item = item(kEntregado);
            r.Destino = parte("Destino", true, {0, 1, 1});
            r.brillo = parte("Brillo");
            r.gradas = parte("Gradas");
            r.llaveSalvado = kLlave;
            rejilla = &r;
        };
    }
    // Like the garage, this one gets no llaveSalvado and uses the fixed key of its class. The toy
    // car runs from z 2 to z -1, and the scene name is what the fade has to receive.
    Montar armarRejillaAbierta() {
        return [this](Object& o) {
            auto& r = o.addComponent<manejadorRejillaAbierta>();
            r.volumenBloqueado = parte("Bloqueado");
            r.volumenAbierto = parte("Abierto", false);
            r.carrito = parte("Carrito", false, {0, 0, 2});
            r.destinoCarro = parte("DentroRejilla", true, {0, 0, -1});
            r.destino = "Bunker07_Conducto";
            abierta = &r;
        };
    }
    // Without conAnimacion nothing in the room sends cambiaso, so the test decides when the grates
    // are swapped.
    Montar armarPlasma(bool conAnimacion = false) {
        return [this, conAnimacion](Object& o) {
            auto& p = o.addComponent<manejadorRejillaPlasma>();
            p.rejaAbierta = parte("RejaAbierta", false);
            p.rejaCerrada = parte("RejaCerrada");
            p.pistolaPlasma = parte("Pistola", false);
            p.llaveSalvado = kLlave;
            if (conAnimacion) {
                // The gun at work cuts for 2.5 s, then the scene data swaps the grates.
                auto& a = p.pistolaPlasma->addComponent<engine::Animator>();
                // The gun starts hidden, so the clip begins when the mechanism shows it, and 2.5 s
                // later its event calls cambiaso on the container by its path from the root.
                a.playOnEnable = "cortar";
                a.clips = {{"cortar", {}, {{2.5f, "cambiaso", "/Contenedor"}}}};
            }
            plasma = &p;
        };
    }

    // Holds only if all its conditions do, so EXPECT_FALSE on it means "not fully open yet". A
    // closed garage already has its key hidden, yet it fails on the two volumes.
    testing::AssertionResult abiertaGarage() {
        Revision r;
        r(visible(garage->volumenGaraje), "passage shown");
        r(!visible(garage->volumenPuerta), "door volume hidden");
        r(!visible(garage->llave), "key hidden");
        return r;
    }
    testing::AssertionResult abiertaAtascada() {
        Revision r;
        r(visible(atascada->volumenAbierto), "passage shown");
        r(!visible(atascada->volumenCerrado), "stuck door hidden");
        return r;
    }
    // The glove and the ID photo are ready as soon as the key is used, so the lock and the hidden
    // key are what mark the end of the opening.
    testing::AssertionResult abiertoCarro() {
        Revision r;
        r(!bisagra->conLlave, "unlocked");
        r(!visible(carro->llave), "key hidden");
        r(visible(carro->guante), "glove shown");
        r(carro->identificacion->enabled(), "ID photo clickable");
        return r;
    }
    testing::AssertionResult abiertoArchivo() {
        Revision r;
        r(visible(archivo->volumenAbierto), "passage shown");
        r(archivo->luz->sharedMaterial() == encendido, "lamp lit");
        // The card stays in the reader of an open door, after a reload too.
        r(visible(archivo->tarjeta) && cerca(z(archivo->tarjeta), -6.6f), "card in the reader");
        return r;
    }
    // The steps are visible both before and after, and hidden in between; the key, the glint and
    // the magnet tell a finished grate from an untouched one.
    testing::AssertionResult abiertaRejilla() {
        Revision r;
        r(!visible(rejilla->llave), "key gone");
        r(!visible(rejilla->brillo), "glint gone");
        r(!visible(rejilla->magneto), "magnet gone");
        r(visible(rejilla->gradas), "steps back");
        return r;
    }
    testing::AssertionResult cortadaPlasma() {
        Revision r;
        r(visible(plasma->rejaAbierta), "cut grate shown");
        r(!visible(plasma->rejaCerrada), "intact grate hidden");
        r(!visible(plasma->pistolaPlasma), "gun put away");
        return r;
    }

    // Set by the builders; a reference is of use only after a montar with its own armar function.
    engine::Ref<manejadorPuertaGarage> garage;
    engine::Ref<manejadorPuertaAtascada> atascada;
    engine::Ref<manejadorPuertaCarro> carro;
    engine::Ref<rotarEspecial> bisagra;
    engine::Ref<manejadorPuertaArchivo> archivo;
    engine::Ref<manejadorRejilla> rejilla;
    engine::Ref<manejadorRejillaAbierta> abierta;
    engine::Ref<manejadorRejillaPlasma> plasma;
};

// One pass per mechanism: closed when new, saved on use, open at its moment, then built again from
// the store. Taking the opened check as a member pointer lets the same check judge both the
// animated opening and the restored one.
TEST_F(PuertasYRejillas, EachOpensToTheStateAReloadRestoresSilentlyAndWithoutGivingTwice) {
    struct Miembro {
        const char* nombre;
        Montar armar;
        std::string llave;
        testing::AssertionResult (PuertasYRejillas::*abierto)();
        // Seconds from the use to the complete open state. The test looks 0.1 s before and after:
        // for the car's 4.5 s that is 4.4 and 4.6 s.
        double duracion;
        // The ids the inventory must hold afterwards; the grate with the key is the only row that
        // hands something over.
        Ids entrega;
    };
    const Miembro miembros[] = {
        {"garage",
         armarGarage(),
         manejadorPuertaGarage::kLlave,
         &PuertasYRejillas::abiertaGarage,
         3,
         {}},
        {"atascada", armarAtascada(), kLlave, &PuertasYRejillas::abiertaAtascada, 1, {}},
        {"carro", armarCarro(), kLlave, &PuertasYRejillas::abiertoCarro, 4.5, {}},
        {"archivo", armarArchivo(), kLlave, &PuertasYRejillas::abiertoArchivo, 1, {}},
        {"rejilla", armarRejilla(), kLlave, &PuertasYRejillas::abiertaRejilla, 3.3, {kEntregado}},
    };
    for (const Miembro& m : miembros) {
        SCOPED_TRACE(m.nombre);
        // Four of the five rows save under the same kLlave, so without this the next mechanism
        // would start already open.
        store().deleteAll();
        montar(m.armar, m.llave);
        EXPECT_FALSE((this->*m.abierto)()) << "closed when never opened";
        usar();
        // Checked straight after the use, well before duracion: the save does not wait for the
        // animation, so leaving halfway still counts as opened.
        EXPECT_TRUE(store().getBool(m.llave, false));
        hasta(m.duracion - 0.1);
        EXPECT_FALSE((this->*m.abierto)()) << "not before its moment";
        hasta(m.duracion + 0.1);
        EXPECT_TRUE((this->*m.abierto)());
        EXPECT_EQ(idsLlevados(), m.entrega);

        // The store is kept, so the new room has to rebuild the open state from the saved key
        // alone.
        volver();
        EXPECT_TRUE((this->*m.abierto)()) << "restored at creation";
        EXPECT_EQ(idsLlevados(), m.entrega) << "nothing handed over again";
        tocar();  // its usarItem was created solved: no refusal either
        frames(400);
        EXPECT_TRUE(sonidos().empty());
        EXPECT_EQ(regresos, 0);
    }
}

TEST_F(PuertasYRejillas, ARefusalShakesOnceUntilItEndsThenAgain) {
    struct Caso {
        const char* nombre;
        Montar armar;
        // A function and not a reference, because the table is filled before montar has created
        // any of these objects. For the car the container itself shakes, not a part of it.
        std::function<engine::Ref<Object>()> pieza;
        double duracion;
    } casos[] = {
        {"garage", armarGarage(), [this] { return garage->Manecilla; }, 1},
        {"atascada", armarAtascada(), [this] { return atascada->Manecilla; }, 1},
        {"carro", armarCarro(), [this] { return contenedor; }, 0.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        montar(c.armar);
        const engine::Ref<Object> pieza = c.pieza();
        const engine::Quat reposo = pieza->localRotation();
        tocar();
        double mayor = 0;
        for (int i = 1; i < 20; ++i) {
            // Samples 19 moments over nearly the first half of the shake and keeps the largest
            // angle, since a single sample could fall just as the part crosses its rest position.
            // For a 1 s shake the last one is at 0.475 s.
            hasta(c.duracion * i / 40);
            mayor = std::max(mayor, angulo(pieza->localRotation(), reposo));
        }
        EXPECT_GT(mayor, 0.05) << "it shakes";
        // This click falls inside the shake, so a second sCerrado in the list would mean that the
        // refusal had started over.
        tocar();  // while it shakes: nothing
        EXPECT_EQ(sonidos(), Sonidos{"sCerrado"});
        hasta(c.duracion + 0.05);
        EXPECT_LT(angulo(pieza->localRotation(), reposo), 1e-3) << "back at rest";
        tocar();
        EXPECT_EQ(sonidos(), (Sonidos{"sCerrado", "sCerrado"})) << "a new refusal once over";
        EXPECT_FALSE(store().has(kLlave));
    }
}

// The key slides for the first second, the turn and its sound start at 1 s and the passage opens
// at 3 s; each moment is checked 0.05 s to either side.
TEST_F(PuertasYRejillas, GarageKeySlidesInTurnsWithItsSoundThenThePassageOpens) {
    montar(armarGarage(), manejadorPuertaGarage::kLlave);
    usar();
    EXPECT_TRUE(visible(garage->llave));
    // Sent by hand because the door is already opening. The empty sound list at 0.95 s shows that
    // the refusal was dropped.
    contenedor->send("animarCerrado");  // the door is busy: no shake
    hasta(0.95);
    EXPECT_TRUE(sonidos().empty());
    EXPECT_GT(x(garage->llave), 0.0f);
    hasta(1.05);
    EXPECT_TRUE(cerca(x(garage->llave), 0)) << "in the lock";
    EXPECT_EQ(sonidos(), Sonidos{"sAbrir"}) << "the turn's sound as it starts";
    hasta(2.95);
    EXPECT_FALSE(abiertaGarage());
    hasta(3.05);
    EXPECT_TRUE(abiertaGarage());
    EXPECT_FALSE(garage->animando);
    EXPECT_EQ(sonidos(), Sonidos{"sAbrir"});
}

// The use comes 0.5 s into a 1 s shake, and usar restarts the time that hasta counts. The opening
// is therefore held for another 0.5 s and, with its own 3 s, ends at 3.5 s instead of 3.
TEST_F(PuertasYRejillas, AGarageKeyUsedDuringTheShakeOpensTheDoorWhenTheShakeEnds) {
    montar(armarGarage(), manejadorPuertaGarage::kLlave);
    tocar();
    hasta(0.5);
    usar();  // the usarItem takes the key and saves the door as open at once
    EXPECT_TRUE(store().getBool(manejadorPuertaGarage::kLlave, false));
    EXPECT_FALSE(visible(garage->llave)) << "the shake is still running";
    hasta(0.45);
    EXPECT_FALSE(visible(garage->llave));
    hasta(0.55);
    EXPECT_TRUE(visible(garage->llave)) << "the key goes in as the shake ends";
    hasta(3.45);
    EXPECT_FALSE(abiertaGarage());
    hasta(3.55);
    EXPECT_TRUE(abiertaGarage());
    // usar also empties the sound list, which is why the refusal's sCerrado from the first click
    // is missing here.
    EXPECT_EQ(sonidos(), Sonidos{"sAbrir"});
}

TEST_F(PuertasYRejillas, StuckDoorGivesWithItsSoundAndThePassageOpensASecondLater) {
    montar(armarAtascada());
    tocar();
    hasta(0.2);
    // Unlike the garage, this door starts opening in the middle of its shake: sAbrir is heard at
    // once and the passage opens 1 s after the use, with nothing added for the shake.
    usar();  // not held back by the shake
    EXPECT_EQ(sonidos(), Sonidos{"sAbrir"});
    hasta(0.95);
    EXPECT_FALSE(abiertaAtascada());
    hasta(1.05);
    EXPECT_TRUE(abiertaAtascada());
}

TEST_F(PuertasYRejillas, TheCarDoorSwingsOnlyOnceTheKeyHasTurned) {
    montar(armarCarro());
    usar();
    EXPECT_TRUE(visible(carro->llave));
    EXPECT_TRUE(visible(carro->guante));
    EXPECT_TRUE(carro->identificacion->enabled());
    // Taken while the hinge is locked, as the reference for both the refusal to move and the later
    // swing.
    const engine::Quat cerrada = contenedor->localRotation();
    hasta(1.55);
    // The key has moved from its starting x of 0.5 to 0.9 by this time.
    EXPECT_TRUE(cerca(x(carro->llave), 0.9f));
    hasta(4.45);
    EXPECT_TRUE(bisagra->conLlave);
    // A click does not restart the time as usar does, so the next check is at 4.5 s from the use.
    // The hinge is still locked when this click lands, and it must not be remembered and carried
    // out after the unlocking.
    tocar();
    hasta(4.5);
    EXPECT_LT(angulo(contenedor->localRotation(), cerrada), 1e-3) << "still locked";
    hasta(4.55);
    EXPECT_FALSE(bisagra->conLlave);
    EXPECT_FALSE(visible(carro->llave));
    tocar();
    // The click at 4.55 s starts a 1 s swing, which is over by 5.55 s.
    hasta(5.6);
    EXPECT_GT(angulo(contenedor->localRotation(), cerrada), 10) << "it swings open";
}

// The card reaches the reader at 1 s, and the lamp and the passage change with it. The return
// comes at 2 s, so none may be counted at the earlier check.
TEST_F(PuertasYRejillas, ArchiveCardLightsTheLampOpensTheWayAndTheCameraLeaves) {
    montar(armarArchivo());
    usar();
    EXPECT_TRUE(visible(archivo->tarjeta));
    hasta(0.95);
    EXPECT_FALSE(abiertoArchivo());
    hasta(1.05);
    EXPECT_TRUE(cerca(z(archivo->tarjeta), -6.6f));
    EXPECT_TRUE(abiertoArchivo());
    EXPECT_EQ(sonidos(), Sonidos{"sAbierto"});
    EXPECT_EQ(regresos, 0);
    hasta(2.05);
    EXPECT_EQ(regresos, 1) << "a second after the door opens";
}

// The clicks fall at 0, 0.2 and 0.4 s. Each is answered with its own sound and flash instead of
// being held back as at the doors that shake once, so the flashes overlap on one material and must
// still end at its starting state.
TEST_F(PuertasYRejillas, ThreeArchiveRefusalsStackThreeFlashesThatEndAsTheLampWas) {
    montar(armarArchivo());
    auto& tweens = engine::tween::service(rt);
    const engine::Quat reposo = archivo->manecilla->localRotation();
    tocar();
    hasta(0.2);
    tocar();
    hasta(0.4);
    tocar();
    EXPECT_EQ(sonidos(), (Sonidos{"sonido", "sonido", "sonido"}));
    EXPECT_TRUE(apagado->isKeywordEnabled("_EMISSION"));
    hasta(1.5);
    // Tweens are counted by their target, here the lamp's material, so the handle's movement is
    // not included.
    EXPECT_EQ(tweens.count(apagado.get()), 3) << "three flash sequences at once";
    float rojo = 0;
    // The red rises and falls, so the highest value over 30 frames is kept; a single frame could
    // land between two peaks.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        rojo = std::max(rojo, apagado->emissionColor.r);
    }
    EXPECT_GT(rojo, 0.9f);
    hasta(3.3);
    EXPECT_EQ(tweens.count(apagado.get()), 0);
    // Black is the emission at rest. Overlapping flashes could otherwise take a half-lit colour as
    // their starting point and return to that.
    EXPECT_EQ(apagado->emissionColor, engine::Color::black()) << "no flash leaves it red";
    EXPECT_LT(angulo(archivo->manecilla->localRotation(), reposo), 1e-3) << "handle at rest";
    EXPECT_EQ(archivo->luz->sharedMaterial(), apagado) << "the lamp stays unlit";
    EXPECT_FALSE(visible(archivo->volumenAbierto));
}

TEST_F(PuertasYRejillas, KeyGrateMagnetGlintGoesAtOneAndAHalfTheKeyIsGivenAtThreePointThree) {
    montar(armarRejilla());
    usar();
    // The steps disappear during the work and come back at the end, as abiertaRejilla checks.
    EXPECT_FALSE(visible(rejilla->gradas));
    EXPECT_TRUE(visible(rejilla->magneto));
    hasta(1.45);
    EXPECT_TRUE(visible(rejilla->brillo));
    EXPECT_TRUE(sonidos().empty());
    hasta(1.55);
    EXPECT_FALSE(visible(rejilla->brillo));
    // The magnet has come down from a height of 1 to 0.471 when the glint goes and the sound
    // plays.
    EXPECT_TRUE(cerca(y(rejilla->magneto), 0.471f));
    EXPECT_EQ(sonidos(), Sonidos{"sonido"});
    hasta(3.25);
    EXPECT_TRUE(idsLlevados().empty());
    hasta(3.35);
    EXPECT_EQ(idsLlevados(), Ids{kEntregado});
    // The key is hidden by now, but its position still shows that it travelled the whole way to
    // Destino.
    EXPECT_EQ(rejilla->llave->position(), rejilla->Destino->position());
    EXPECT_TRUE(abiertaRejilla());
}

// The room is left at 2 s, well before the handover at 3.3 s. The grate was saved as open on use
// and cannot be solved again, so the item has to reach the inventory all the same, and just once.
TEST_F(PuertasYRejillas, AKeyGrateLeftWhileTheKeyDriftsStillHandsItOver) {
    montar(armarRejilla());
    usar();
    hasta(2);
    volver();
    EXPECT_EQ(idsLlevados(), Ids{kEntregado});
    EXPECT_TRUE(abiertaRejilla());
}

TEST_F(PuertasYRejillas, TheToyCarRushesIntoTheOpenGrateThenTheDuctSceneLoads) {
    montar(armarRejillaAbierta(), manejadorRejillaAbierta::kLlave);
    auto& fundido = rt.service<engine::SceneFade>();
    usar();
    EXPECT_EQ(sonidos(), Sonidos{"sonido"});
    EXPECT_TRUE(visible(abierta->carrito));
    hasta(1.95);
    EXPECT_FALSE(fundido.running());
    // The opening itself leaves both volumes alone; they change when the room is next created, as
    // the end of this test checks.
    EXPECT_TRUE(visible(abierta->volumenBloqueado)) << "the volumes stay as they are";
    hasta(2.05);
    EXPECT_EQ(abierta->carrito->position(), abierta->destinoCarro->position());
    // The fade starts as the toy car arrives, at 2 s, and carries the scene name given to destino.
    EXPECT_TRUE(fundido.running());
    EXPECT_EQ(fundido.sceneName(), "Bunker07_Conducto");
    EXPECT_EQ(fundido.color(), engine::Color::black());
    EXPECT_FLOAT_EQ(fundido.speed(), 3);

    volver();  // back from the duct
    EXPECT_TRUE(visible(abierta->volumenAbierto));
    EXPECT_FALSE(visible(abierta->volumenBloqueado));
}

TEST_F(PuertasYRejillas, ThePlasmaGrateIsSavedCutAtOnceAndSwapsOnlyWhenTheSceneDataSaysSo) {
    montar(armarPlasma());
    usar();
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_TRUE(plasma->resuelto);
    EXPECT_EQ(sonidos(), Sonidos{"sonido"});
    EXPECT_TRUE(visible(plasma->pistolaPlasma));
    // Many frames without a cambiaso: being solved and saved must not swap the grates by itself.
    frames(600);
    EXPECT_TRUE(visible(plasma->rejaCerrada)) << "the intact grate stays";
    EXPECT_FALSE(visible(plasma->rejaAbierta));
    // The 1 expected from send shows that the message found a receiver, so the swap checked next
    // comes from this call.
    EXPECT_EQ(contenedor->send("cambiaso"), 1);
    EXPECT_TRUE(cortadaPlasma());

    // Cut before the usarItem wrote its key (its own save): the next visit shows it cut.
    store().deleteAll();
    montar(armarPlasma());
    contenedor->send("animarAbierto");
    EXPECT_TRUE(store().getBool(kLlave, false));
    volver();
    EXPECT_TRUE(visible(plasma->rejaAbierta));
    EXPECT_FALSE(visible(plasma->rejaCerrada));
}

// The same swap as above, but sent by the clip's event at 2.5 s, so the checks stand at 2.45 and
// 2.55 s from the use.
TEST_F(PuertasYRejillas, TheGunAtWorkSwapsTheGratesThroughItsAnimation) {
    montar(armarPlasma(true));
    usar();
    hasta(2.45);
    EXPECT_FALSE(cortadaPlasma());
    hasta(2.55);
    EXPECT_TRUE(cortadaPlasma());
    volver();
    EXPECT_TRUE(cortadaPlasma());
    // After the reload the gun must stay hidden: showing it would start the clip again, since it
    // plays on enabling.
    frames(200);
    EXPECT_TRUE(cortadaPlasma()) << "the hidden gun does not cut again";
}

}  // namespace
