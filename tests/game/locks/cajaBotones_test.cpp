// The button box: the six pins pushed in their order open the lid, a wrong pin empties the
// order at once and resets lights and bolts half a second later, a moving pin takes no push,
// and a solved box is put back open, its pins pushed and lit.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "escena_codigos.h"
#include "game/locks/activarPin.h"
#include "game/locks/manejadorCajaBotones.h"

namespace {

using engine::Vec3;

class CajaBotones : public codigos_test::EscenaCodigos {
  protected:
    static constexpr const char* kLlave = "cajaBotonesAbierta";

    // The box with its six pins (their bolts listed as `cerrojos`, `n` of them).
    void montar(size_t n = 6) {
        olvidar();
        // These pointers belong to the scene about to be replaced, so the map is emptied and
        // filled again while building.
        pines.clear();
        scene("Casa_Ninos", [&] {
            auto& o = conSonido("Caja", "caja");
            caja = &o.addComponent<manejadorCajaBotones>();
            caja->llaveSalvado = kLlave;
            caja->sonidoAbrir = codigos_test::clip("tapa");
            caja->sonidoCerrojo = codigos_test::clip("cerrojo");
            caja->apagado = apagado;
            tapa = &make("Tapa", &o);
            caja->tapa = tapa;
            antena = &make("Antena", &o);
            // Starts inactive because it is listed as the box's content, which is switched on only
            // when the box opens.
            antena->setActive(false);
            caja->contenido.emplace_back(antena);
            cerrojos.clear();
            for (char l : std::string("ABCDEF")) {
                // No field receives the letter: the object's name, "A" to "F", is all that tells
                // one pin from another. Building them alphabetically keeps the order of creation
                // apart from the order that opens the box.
                auto& p = conSonido(std::string(1, l), "pin", &o);
                auto& luz = make(std::string("Luz") + l, &p).addComponent<engine::MeshRenderer>();
                luz.setSharedMaterial(apagado);
                auto& a = p.addComponent<activarPin>();
                a.manejador = caja.get();
                a.luz = &luz;
                a.encendido = encendido;
                a.esAbajo = l != 'F';  // one pin goes up
                caja->luces.emplace_back(&luz);
                pines[l] = &p;
                auto& c = make(std::string("Cerrojo") + l, &o);
                // Raised a little from 0, so that a reset which brings the bolt back to 0 can be
                // seen.
                c.setLocalPosition({0, 0.03f, 0});
                // Six bolt objects are made in each case, but only the first `n` are given to the
                // box. This is how a box with too few bolts is produced.
                if (cerrojos.size() < n) {
                    caja->cerrojos.emplace_back(&c);
                    cerrojos.push_back(&c);
                }
            }
        });
    }
    // 0.1 s between clicks is less than a pin needs to travel. Different pins may overlap like
    // this; only a pin that is itself moving refuses a push.
    void empujar(const std::string& letras) {
        for (char l : letras) {
            click(*pines.at(l));
            wait(0.1);
        }
    }
    int encendidas() {
        int n = 0;
        // Compares the material pointer, so a light counts only if it holds the very material
        // given to the pins. The result adds 0 or 1.
        for (auto& l : caja->luces) n += l->sharedMaterial() == encendido;
        return n;
    }

    engine::MaterialPtr encendido = material("encendido");
    engine::MaterialPtr apagado = material("apagado");
    engine::Ref<manejadorCajaBotones> caja;
    engine::Object *tapa = nullptr, *antena = nullptr;
    std::map<char, engine::Object*> pines;
    std::vector<engine::Object*> cerrojos;
};

TEST_F(CajaBotones, TheRightOrderOpensTheLid) {
    EXPECT_STREQ(manejadorCajaBotones::kOrden, "CFBDAE");
    montar();
    empujar("CFBDA");
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(enLog("Paso" + std::to_string(n)), 1) << n;
    EXPECT_EQ(encendidas(), 5);
    // The sixth pin is clicked directly, without the 0.1 s of empujar(), so the waits below count
    // from this moment.
    click(*pines.at('E'));
    EXPECT_TRUE(caja->resuelto);
    EXPECT_EQ(enLog("Termino"), 1);
    // Solved at once, but stored only half a second later; the two must not be taken for the same
    // moment.
    EXPECT_FALSE(store().has(kLlave));
    // Time since the sixth pin: at 0.45 s nothing has happened, at 0.55 s the key is saved and the
    // content shown, at 1.0 s the lid has not moved, at 1.1 s its sound has started, and by 3.1 s
    // it is fully open.
    wait(0.45);
    EXPECT_FALSE(antena->activeSelf());
    wait(0.1);
    EXPECT_TRUE(store().getBool(kLlave, false)) << "saved 0.5 s after the sixth pin";
    EXPECT_TRUE(antena->activeSelf());
    EXPECT_EQ(oneShots("tapa"), 0);
    wait(0.45);
    EXPECT_NEAR(tapa->localPosition().z, 0, 1e-6) << "the lid waits half a second more";
    wait(0.1);
    EXPECT_EQ(oneShots("tapa"), 1) << "its sound as it starts";
    wait(2);
    EXPECT_NEAR(tapa->localPosition().z, manejadorCajaBotones::kTapaAbierta, 1e-5);
    // The bolt sound belongs to the reset after a wrong pin, so a correct run must not play it.
    EXPECT_EQ(oneShots("cerrojo"), 0);
}

TEST_F(CajaBotones, AWrongPinStartsOverAtOnceAndResetsHalfASecondLater) {
    montar();
    empujar("CF");
    // Put back at 0.03 after the two right pins, so the return to 0 checked below starts from a
    // known offset.
    for (auto* c : cerrojos) c->setLocalPosition({0, 0.03f, 0});
    // B is due after C and F, so D is wrong. It is not kept as the start of a new order either:
    // the order is left empty.
    click(*pines.at('D'));
    EXPECT_EQ(caja->clave, "") << "emptied at the wrong pin";
    EXPECT_EQ(encendidas(), 3) << "the lights stay on for now";
    // C was pushed 0.2 s before D, so after this wait 0.55 s have passed and it has stopped
    // moving. A shorter wait would have the next click dropped.
    wait(0.35);
    click(*pines.at('C'));  // within the half second: a new order starts
    EXPECT_EQ(caja->clave, "C");
    EXPECT_EQ(enLog("Paso1"), 2);
    // 0.45 s after the wrong pin there is no reset yet; the next 0.1 s passes the half second.
    wait(0.1);
    EXPECT_EQ(oneShots("cerrojo"), 0);
    wait(0.1);
    EXPECT_EQ(encendidas(), 0) << "every light goes out, the new pin's too";
    EXPECT_EQ(oneShots("cerrojo"), 6) << "a bolt sound for every bolt";
    wait(0.65);
    for (auto* c : cerrojos) EXPECT_NEAR(c->localPosition().y, 0, 1e-6) << c->name();
    // The late reset touches lights and bolts but not the order begun meanwhile, so F, B, D, A and
    // E are enough to finish it.
    EXPECT_EQ(caja->clave, "C") << "the new order goes on";
    empujar("FBDAE");
    EXPECT_TRUE(caja->resuelto);
}

TEST_F(CajaBotones, PushingTheSamePinTwiceIsWrong) {
    montar();
    click(*pines.at('C'));
    // Lets the pin finish its travel. Otherwise the second click would be dropped as a push on a
    // moving pin and never judged as wrong.
    wait(0.6);
    click(*pines.at('C'));
    EXPECT_EQ(caja->clave, "");
    EXPECT_EQ(enLog("Paso2"), 0);
}

TEST_F(CajaBotones, AMovingPinTakesNoPush) {
    montar();
    engine::Object& c = *pines.at('C');
    click(c);
    EXPECT_EQ(plays("pin"), 1);
    // The pin is still on its way at 0.3 s, so the click makes no sound and adds no second letter.
    wait(0.3);
    click(c);
    EXPECT_EQ(plays("pin"), 1) << "dropped";
    EXPECT_EQ(caja->clave, "C");
    // 0.55 s after the first click the pin is at its end, which shows that the dropped click did
    // not start the travel again.
    wait(0.25);
    EXPECT_NEAR(c.localPosition().y, -activarPin::kRecorrido, 1e-6) << "pushed down";
    EXPECT_NEAR(pines.at('F')->localPosition().y, 0, 1e-6);
    click(*pines.at('F'));
    wait(0.55);
    EXPECT_NEAR(pines.at('F')->localPosition().y, activarPin::kRecorrido, 1e-6)
        << "this one goes up";
    EXPECT_EQ(caja->clave, "CF");
}

TEST_F(CajaBotones, AnOpenBoxStillTakesPushesButStaysOpen) {
    montar();
    empujar("CFBDAE");
    wait(3);
    // The order is complete, so one more push cannot continue it and sets off the usual reset,
    // lights included. The lid must not close with it.
    click(*pines.at('A'));
    wait(0.6);
    EXPECT_EQ(encendidas(), 0) << "the next push is wrong: the lights go out";
    EXPECT_NEAR(tapa->localPosition().z, manejadorCajaBotones::kTapaAbierta, 1e-5);
    // The opening itself wrote the key once; the push afterwards may not write it again.
    EXPECT_EQ(escrito(kLlave), 1);
}

TEST_F(CajaBotones, ASolvedBoxIsPutBackOpen) {
    struct Caso {
        // How many bolts the box is given. Fewer than six still restores the box, but leaves a
        // line in the log.
        size_t cerrojos;
        bool linea;  // a developer-log line says bolts are missing
    } casos[] = {{6, false}, {4, true}, {2, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cerrojos);
        store().deleteAll();
        // Stored before montar(), because the box reads its state while the scene is being set up.
        store().setBool(kLlave, true);
        montar(c.cerrojos);
        EXPECT_TRUE(caja->resuelto);
        // The whole position is compared and not just z, as the open lid differs from its start in
        // y as well.
        EXPECT_NEAR(glm::length(tapa->localPosition() - Vec3(0, -0.2500121f, -0.27f)), 0, 1e-6);
        EXPECT_TRUE(antena->activeSelf());
        EXPECT_EQ(encendidas(), 6) << "every pin lit, as the right order left them";
        for (auto& [l, p] : pines)
            EXPECT_NEAR(p->localPosition().y,
                        l == 'F' ? activarPin::kRecorrido : -activarPin::kRecorrido, 1e-6)
                << "pushed, at once: " << l;
        // The first three bolts stay and later ones are hidden. With 4 in the list only the last
        // is hidden; with 2 both stay visible.
        for (size_t i = 0; i < cerrojos.size(); ++i)
            EXPECT_EQ(cerrojos[i]->activeSelf(), i < 3) << "bolts 4 to 6 are hidden: " << i;
        bool dicho = false;
        for (auto& l : rt.log().lines()) dicho |= l.find("bolts") != std::string::npos;
        EXPECT_EQ(dicho, c.linea);
        // Gives a delayed sound or write time to appear: putting the box back is silent and does
        // not save the key again.
        wait(1);
        EXPECT_EQ(sonidosEmpezados(), 0);
        EXPECT_TRUE(escrituras.empty());
    }
}

TEST_F(CajaBotones, ABoxSavedShutStaysShut) {
    // The key exists but holds false, so the box must go by the value and not by whether the key
    // is there.
    store().setBool(kLlave, false);
    montar();
    EXPECT_FALSE(caja->resuelto);
    EXPECT_FALSE(antena->activeSelf());
    EXPECT_FLOAT_EQ(tapa->localPosition().z, 0);
    for (auto* c : cerrojos) EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(encendidas(), 0);
    for (auto& [l, p] : pines) EXPECT_FLOAT_EQ(p->localPosition().y, 0) << l;
}

}  // namespace
