/*
 * Works out at start whether there is a game to continue and which scene it leads to, then runs
 * the menu's exits. transicion() fades the music out and the curtain in and hands over to jugar(),
 * which goes to the intro for a new game or to destino for a started one. start() must have run
 * before these, since it fills partidaIniciada, destino and the music references. saliendo_ is
 * shared by the buttons so that a second click cannot begin another change.
 */
#include "game/frontend/manejadorMenu.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/core/pararMusica.h"
#include "game/frontend/pantallas.h"

REFUGIO_COMPONENT(manejadorMenu, t) {
    t.field("botonJugar", &manejadorMenu::botonJugar);
    t.field("botonContinuar", &manejadorMenu::botonContinuar);
    t.field("sonido", &manejadorMenu::sonido);
    t.field("sonidoBoton", &manejadorMenu::sonidoBoton);
    t.field("partidaIniciada", &manejadorMenu::partidaIniciada);
    t.field("musicaTitulo", &manejadorMenu::musicaTitulo);
    t.field("cortina", &manejadorMenu::cortina);
    t.field("destino", &manejadorMenu::destino, engine::FieldKind::SceneName);
    t.readsKey(manejadorMenu::kLlavePartida);
    t.writesKey(manejadorMenu::kLlavePartida);
    t.readsKey(manejadorMenu::kLlaveEscena);
    t.op("transicion", &manejadorMenu::transicion);
    t.op("jugar", &manejadorMenu::jugar);
    t.op("irIntro", &manejadorMenu::irIntro);
    t.op("irOpciones", &manejadorMenu::irOpciones);
    t.op("quitarJuego", &manejadorMenu::quitarJuego);
    t.op("mostrarSitio", &manejadorMenu::mostrarSitio);
}

void manejadorMenu::start() {
    engine::Runtime& rt = runtime();
    engine::Store& store = rt.store();
    musicaTitulo = rt.findWithTag("musicaTitulos");
    if (musicaTitulo) sonido = musicaTitulo->getComponent<engine::AudioSource>();

    if (store.has(kLlavePartida)) {
        partidaIniciada = store.getBool(kLlavePartida, false);
        if (partidaIniciada) {
            if (botonJugar) botonJugar->setActive(false);
            if (botonContinuar) botonContinuar->setActive(true);
        }
    }

    // With no scene stored, destino is Casa_Entrada, so a started game that never saved a scene
    // still has somewhere to continue.
    destino = store.has(kLlaveEscena) ? store.getString(kLlaveEscena) : kPrimeraEscena;
    // A saved scene the game no longer has would leave the player on a black screen.
    if (engine::SceneSource* escenas = rt.sceneSource(); escenas && !escenas->has(destino)) {
        log("The saved scene \"" + destino + "\" is not part of the game; continuing from " +
            kPrimeraEscena);
        destino = kPrimeraEscena;
    }
}

void manejadorMenu::transicion() {
    using namespace engine;
    if (saliendo_) return;
    // Nothing here clears this again: it holds for the rest of this menu's life.
    saliendo_ = true;
    if (sonido) {
        if (sonidoBoton) sonido->playOneShot(sonidoBoton);
        // jugar() is called when the volume fade completes. Without music there is no such fade,
        // so a timer of the same length takes its place and the curtain gets its full second in
        // both cases.
        tween::volume(*sonido, 0, kTransicion).onComplete(this, &manejadorMenu::jugar);
    } else {
        invoke(&manejadorMenu::jugar, kTransicion);
    }
    if (cortina) tween::fade(*cortina, 1, kTransicion);
}

void manejadorMenu::jugar() {
    if (musicaTitulo)
        if (auto* musica = musicaTitulo->getComponent<engine::AudioSource>()) musica->stop();
    // The intro branch returns before the game music starts; manejadorIntro::irJuego() plays it
    // when the intro ends.
    if (!partidaIniciada) {
        irIntro();
        return;
    }
    fundirANegro(*this, destino, kVelocidadJuego);
    if (engine::AudioSource* musica = pararMusica::musicaJuego(runtime())) musica->play();
}

void manejadorMenu::irIntro() {
    runtime().loadScene(kIntro);
    // Stored on entering the intro, not on finishing it: a player who quits during the intro is
    // offered continue next time, leading to Casa_Entrada if no scene was saved.
    runtime().store().setBool(kLlavePartida, true);
}

void manejadorMenu::irOpciones() {
    // Once a button has started a scene change, the menu takes no more clicks.
    if (saliendo_) return;
    saliendo_ = true;
    if (sonido && sonidoBoton) sonido->playOneShot(sonidoBoton);
    fundirANegro(*this, "OPCIONES", kVelocidadOpciones);
}

void manejadorMenu::update() {
    if (runtime().service<engine::Input>().getKeyDown("Escape")) quitarJuego();
}

void manejadorMenu::quitarJuego() {
    runtime().service<engine::Device>().quit();
}

void manejadorMenu::mostrarSitio() {
    if (saliendo_) return;
    // Set by the build; the device hands it to the system's opener as one argument.
    runtime().service<engine::Device>().openUrl(REFUGIO_STORE_URL);
}
