/*
 * Builds a playable room around whichever lock handler a test asks for, and lets the test type on
 * its keys and read its state without caring which handler it is. montar creates the objects, adds
 * the chosen handler, fills its references and makes the keys; teclear then clicks those keys,
 * while resuelto and entrada look at the handler of the kind last built. montar has to come first,
 * because the others use the pointers it sets. Sounds and store writes are gathered from
 * construction on; a new room clears the sounds but not the write counts.
 */
#pragma once
// A room with one of the five keypad locks, built whole: the handler with its own sound, a
// key object per character (named by it), what the lock opens, the back button, and a
// listener that counts back presses. Sounds are recorded and store writes counted.

#include <map>
#include <memory>
#include <string>

#include "apoyo_cerraduras.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "engine/ui/graphic.h"
#include "game/exploration/exploracion_support.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/fixture.h"
#include "game/locks/ManejadorCajaFuertePadres.h"
#include "game/locks/botonReset.h"
#include "game/locks/manejadorCodigoSalaControl.h"
#include "game/locks/manejadorMaquina.h"
#include "game/locks/manejadorPanelBar.h"
#include "game/locks/manejadorTelefono.h"
#include "game/locks/teclas.h"

namespace cerraduras_test {

// A new kind needs its own case in nombre, llaveDe, montar, resuelto and entrada. In all of these
// but montar, a value without a case ends up treated as the control room.
enum class Tipo { Telefono, Bar, CajaFuerte, Maquina, SalaControl };

// The last kind breaks out to the return after the switch, so every path returns a text; the other
// switches that return a value are built the same way.
inline const char* nombre(Tipo t) {
    switch (t) {
        case Tipo::Telefono:
            return "telephone";
        case Tipo::Bar:
            return "bar panel";
        case Tipo::CajaFuerte:
            return "parents' safe";
        case Tipo::Maquina:
            return "typewriter";
        case Tipo::SalaControl:
            break;
    }
    return "control room";
}

// The key a lock's save key is stored under in these rooms.
inline std::string llaveDe(Tipo t) {
    switch (t) {
        case Tipo::Telefono:
            return manejadorTelefono::kLlave;
        case Tipo::Bar:
            return manejadorPanelBar::kLlave;
        case Tipo::CajaFuerte:
            return ManejadorCajaFuertePadres::kLlave;
        case Tipo::Maquina:
            return manejadorMaquina::kLlave;
        case Tipo::SalaControl:
            break;
    }
    // This handler takes its save key from a field instead of a constant. montar writes this same
    // string into llaveSalvado, so the lock and a test asking llaveDe agree on it.
    return "salaControlAbierta";
}

class EscenaCerraduras : public GameFixture {
  protected:
    // Digits and capitals, 36 keys in all. A code typed by a test must stay within them: a
    // lowercase letter or a space has no key.
    static constexpr const char* kTeclas = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Keys and fixtures rest here, so that a movement along any one axis shows.
    static constexpr engine::Vec3 kReposo{0.1f, 0.2f, 0.3f};

    EscenaCerraduras() {
        sonidos = exploracion_test::grabarSonido(rt);
        // Counts how often each key is written and ignores the value, so a lock that saves twice
        // shows up even when the stored result is right.
        store().onWrite = [this](const std::string& k, const engine::StoreValue&) {
            ++escrituras[k];
        };
        encendido->name = "encendido";
        original->name = "original";
        apagado->name = "apagado";
    }
    // The hook captures this, so it is taken off before the fixture's members go; a later write
    // would otherwise reach a destroyed map.
    ~EscenaCerraduras() override { store().onWrite = nullptr; }

    // Builds the room with the lock of kind `t` and its code; `completa` false leaves every
    // reference of the handler empty (a scene the designer did not finish).
    void montar(Tipo t, const std::string& codigo, bool completa = true) {
        // Remembered because resuelto and entrada choose the handler by it. The handler references
        // of other kinds are not reset here, so they may still be those of an earlier room.
        tipo = t;
        // escrituras is left alone, so its counts run on when one test builds several rooms.
        sonidos->clear();
        teclas.clear();
        // The safe is the one kind that gets a reset key; for the others this stays null.
        reset = nullptr;
        scene("Casa", [&] {
            auto& boton = make("Regresar");
            regresar = &boton.addComponent<manejadorRegresar>();
            oyente = &make("Nodo").addComponent<OyenteRegresar>();
            auto& o = make("Cerradura");
            o.addComponent<engine::AudioSource>().clip = exploracion_test::clip("abrir");
            objetivo = &make("Objetivo");
            objetivo->setLocalPosition(kReposo);
            contenido = &make("Contenido");
            // Hidden at the start, so that a lock showing it makes a difference a test can see.
            contenido->setActive(false);
            pantalla = &make("Pantalla").addComponent<engine::Text>();
            // Not empty from the start, so replacing the text and adding to it give different
            // results.
            pantalla->text = "Hoja:";
            puertaI = &make("PuertaI");
            puertaD = &make("PuertaD");
            panel = &make("Panel");
            auto& teclado = make("Teclado", &o);
            switch (t) {
                case Tipo::Telefono: {
                    auto& m = o.addComponent<manejadorTelefono>();
                    tel = &m;
                    // The code is set even when completa is false, and the keys still get their
                    // handler. An unfinished room can therefore be typed on; what it lacks is the
                    // handler's references.
                    m.numero = codigo;
                    if (completa) {
                        m.botonRegresar = regresar.get();
                        m.gaveta = objetivo;
                        m.sTelefono = exploracion_test::clip("colgar");
                        m.contenido = contenido;
                    }
                    crearTeclas<tocarBoton>(teclado, m);
                    break;
                }
                case Tipo::Bar: {
                    auto& m = o.addComponent<manejadorPanelBar>();
                    bar = &m;
                    m.numero = codigo;
                    if (completa) {
                        m.pantalla = pantalla.get();
                        m.botonRegresar = regresar.get();
                        m.puertaI = puertaI;
                        m.puertaD = puertaD;
                        m.panel = panel;
                        m.sResolver = exploracion_test::clip("resuelto");
                    }
                    crearTeclas<tocarBotonBar>(teclado, m);
                    break;
                }
                case Tipo::CajaFuerte: {
                    auto& m = o.addComponent<ManejadorCajaFuertePadres>();
                    caja = &m;
                    m.numero = codigo;
                    if (completa) {
                        m.CajaFuerte = objetivo;
                        m.contenido = contenido;
                        m.pantalla = pantalla.get();
                        m.botonRegresar = regresar.get();
                        m.sResuelto = exploracion_test::clip("resuelto");
                    }
                    crearTeclas<tocarBotonCajaFuerte>(teclado, m);
                    // Made like the other keys but kept out of teclas, so teclear cannot press it;
                    // a test clicks it through reset.
                    reset = &tecla<botonReset>("Reset", teclado, m);
                    break;
                }
                case Tipo::Maquina: {
                    auto& m = o.addComponent<manejadorMaquina>();
                    maq = &m;
                    m.clave = codigo;
                    if (completa) {
                        m.botonRegresar = regresar.get();
                        m.sTelefono = exploracion_test::clip("colgar");
                        // The sheet is the same text object that serves the bar panel and the safe
                        // as display, so tests read all three through pantalla.
                        m.papel = pantalla.get();
                    }
                    crearTeclas<tocarTecla>(teclado, m);
                    break;
                }
                case Tipo::SalaControl: {
                    auto& m = o.addComponent<manejadorCodigoSalaControl>();
                    pad = &m;
                    m.clave = codigo;
                    m.llaveSalvado = llaveDe(t);
                    auto& a = make("BotonAbierto").addComponent<engine::MeshRenderer>();
                    auto& c = make("BotonCerrado").addComponent<engine::MeshRenderer>();
                    // The closed button starts lit and the open one unlit. The handler is given
                    // original and encendido but not apagado, so a button still wearing apagado
                    // has not been repainted by it.
                    a.setSharedMaterial(apagado);
                    c.setSharedMaterial(encendido);
                    botonAbierto = &a;
                    botonCerrado = &c;
                    if (completa) {
                        m.volumenSala = contenido;
                        m.regresar = regresar.get();
                        m.botonAbierto = &a;
                        m.botonCerrado = &c;
                        m.original = original;
                        m.encendido = encendido;
                    }
                    crearTeclas<tocarBotonPad>(teclado, m);
                    break;
                }
            }
        });
        cerradura = &at("Cerradura");
    }

    // One press per character, a tenth of a second apart.
    void teclear(const std::string& s) {
        // The wait also follows the last character, so four keys move the clock 0.4 s and the last
        // press is already 0.1 s old on return. A character without a key makes at() throw.
        for (char ch : s) {
            click(*teclas.at(ch));
            wait(0.1);
        }
    }

    bool resuelto() const {
        switch (tipo) {
            case Tipo::Telefono:
                return tel->resuelto;
            case Tipo::Bar:
                return bar->resuelto;
            case Tipo::CajaFuerte:
                return caja->resuelto;
            case Tipo::Maquina:
                return maq->resuelto;
            case Tipo::SalaControl:
                break;
        }
        return pad->resuelto;
    }
    // Returns the handler's own string, not a copy. Further presses change what the reference
    // shows, so a test that compares before and after must copy it first.
    const std::string& entrada() const {
        switch (tipo) {
            case Tipo::Telefono:
                return tel->numeroActual;
            case Tipo::Bar:
                return bar->numeroActual;
            case Tipo::CajaFuerte:
                return caja->numeroActual;
            case Tipo::Maquina:
                return maq->claveActual;
            case Tipo::SalaControl:
                break;
        }
        return pad->claveActual;
    }

    // Counts clips started through Play; one-shots of the same clip are counted apart by oneShots,
    // so a test also fixes the way a sound is played.
    int plays(const std::string& clip) const {
        return exploracion_test::reproducciones(*sonidos, clip, engine::AudioEvent::Kind::Play);
    }
    int oneShots(const std::string& clip) const {
        return exploracion_test::reproducciones(*sonidos, clip, engine::AudioEvent::Kind::OneShot);
    }
    // Asking for a key that was never written adds it with a count of 0. That is why this is not
    // const, and why escrituras is no longer empty afterwards.
    int escrito(const std::string& llave) { return escrituras[llave]; }

    std::shared_ptr<engine::RecordingAudioBackend> sonidos;
    std::map<std::string, int> escrituras;
    engine::MaterialPtr encendido = std::make_shared<engine::Material>();
    engine::MaterialPtr original = std::make_shared<engine::Material>();
    engine::MaterialPtr apagado = std::make_shared<engine::Material>();

    Tipo tipo = Tipo::Telefono;
    engine::Object* cerradura = nullptr;
    engine::Ref<manejadorRegresar> regresar;
    engine::Ref<OyenteRegresar> oyente;
    engine::Ref<manejadorTelefono> tel;
    engine::Ref<manejadorPanelBar> bar;
    engine::Ref<ManejadorCajaFuertePadres> caja;
    engine::Ref<manejadorMaquina> maq;
    engine::Ref<manejadorCodigoSalaControl> pad;
    std::map<char, engine::Object*> teclas;
    engine::Object* reset = nullptr;
    engine::Object* objetivo = nullptr;  // drawer or safe door
    engine::Object* contenido = nullptr;
    engine::Object *puertaI = nullptr, *puertaD = nullptr, *panel = nullptr;
    engine::Ref<engine::Text> pantalla;  // display or sheet
    engine::Ref<engine::MeshRenderer> botonAbierto, botonCerrado;

  private:
    // Works for any key type with a manejador field that accepts this handler; pairing a key with
    // the wrong handler does not compile. The position is set before the component is added.
    template <class Tecla, class Manejador>
    engine::Object& tecla(const std::string& n, engine::Object& padre, Manejador& m) {
        auto& o = make(n, &padre);
        o.setLocalPosition(kReposo);
        o.addComponent<engine::AudioSource>().clip = exploracion_test::clip("click", 0.1f);
        o.addComponent<Tecla>().manejador = &m;
        return o;
    }
    // Makes one key per character of kTeclas, named by it and entered in the map under it: '7'
    // leads to the object "7" under padre. It has to run inside scene(), where objects are made.
    template <class Tecla, class Manejador>
    void crearTeclas(engine::Object& padre, Manejador& m) {
        for (const char* c = kTeclas; *c; ++c)
            teclas[*c] = &tecla<Tecla>(std::string(1, *c), padre, m);
    }
};

}  // namespace cerraduras_test
