/*
 * Runs a login in stages: card, user name, password, start key. Three flags hold the stage, and
 * entradaActual turns two of them into the buffer that the keys edit. Text given to procesarInput
 * goes both to that buffer and to the screen; a delayed check then looks for the expected word
 * and, on finding it, saves the stage and types the next prompt. start rebuilds the flags from the
 * saved keys and shows the matching screen at once. Buffer and screen must change together, so the
 * editing methods first end a screen tween that is still running.
 */
#include "game/terminals/manejadorComputadora.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/terminals/pantallaTerminal.h"

REFUGIO_COMPONENT(manejadorComputadora, t) {
    using C = manejadorComputadora;
    t.field("sComputar", &C::sComputar);
    t.field("sInsertar", &C::sInsertar);
    t.field("mTarjeta", &C::mTarjeta);
    t.field("mUsuario", &C::mUsuario);
    t.field("mContrasena", &C::mContrasena);
    t.field("mBienvenido", &C::mBienvenido);
    t.field("mRanura", &C::mRanura);
    t.field("destinoPunched", &C::destinoPunched);
    t.field("pantalla", &C::pantalla);
    t.field("tarjetInsertada", &C::tarjetInsertada);
    t.field("contrasenaIngresada", &C::contrasenaIngresada);
    t.field("usuarioIngresado", &C::usuarioIngresado);
    t.field("piscinaActivada", &C::piscinaActivada);
    t.field("usuario", &C::usuario);
    t.field("usuarioActual", &C::usuarioActual);
    t.field("contrasena", &C::contrasena);
    t.field("contrasenaActual", &C::contrasenaActual);
    t.field("llaveTarjeta", &C::llaveTarjeta);
    // The four stage keys are declared read and written alike: start reads them, and the method
    // that completes a stage writes its own.
    t.saveKey("llaveTarjeta", true, true);
    t.field("llaveUsuario", &C::llaveUsuario);
    t.saveKey("llaveUsuario", true, true);
    t.field("llaveContrasena", &C::llaveContrasena);
    t.saveKey("llaveContrasena", true, true);
    t.field("llavePiscina", &C::llavePiscina);
    t.saveKey("llavePiscina", true, true);
    t.field("tarjeta", &C::tarjeta);
    t.op("seleccionarIdioma", &C::seleccionarIdioma);
    t.op("activarPasoB", &C::activarPasoB);
    t.op("activarPasoC", &C::activarPasoC);
    t.op("activarPasoD", &C::activarPasoD);
    t.op("animarAbierto", &C::animarAbierto);
    t.op("backspace", &C::backspace);
    t.op("startButton", &C::startButton);
    // The op is called "delete", a C++ keyword that no method can bear, hence the underscore on
    // the method.
    t.op("delete", &C::delete_);
    t.op("salvarPiscina", &C::salvarPiscina);
    t.op("procesarInput", &C::procesarInput);
    t.op("comprobarusuario", &C::comprobarusuario);
    t.op("comprobarContrasena", &C::comprobarContrasena);
}

using namespace engine;

void manejadorComputadora::seleccionarIdioma() {
    seleccionarTexto(mTarjeta, mensajeTarjeta);
    seleccionarTexto(mUsuario, mensajeUsuario);
    seleccionarTexto(mContrasena, mensajeContrasena);
    seleccionarTexto(mBienvenido, mensajeBienvenido);
    seleccionarTexto(mRanura, mensajeRanura);
}

// An empty key reads as false and guardar skips it, so a stage without a key begins anew at each
// load.
bool manejadorComputadora::leer(const std::string& llave) const {
    return !llave.empty() && runtime().store().getBool(llave, false);
}

void manejadorComputadora::guardar(const std::string& llave) {
    if (!llave.empty()) runtime().store().setBool(llave, true);
}

void manejadorComputadora::start() {
    sonido = object().getComponent<AudioSource>();
    seleccionarIdioma();
    auto poner = [this](const std::string& texto) {
        if (pantalla) pantalla->text = texto;
    };
    // Each stage found saved overwrites the prompt before it, so the last one reached stays. With
    // card and user name saved, the screen is set to the card prompt, the user prompt and then the
    // password prompt, all within this call.
    poner(mensajeTarjeta);
    tarjetInsertada = leer(llaveTarjeta);
    if (tarjetInsertada) poner(mensajeUsuario);
    usuarioIngresado = leer(llaveUsuario);
    if (usuarioIngresado) poner(mensajeContrasena);
    contrasenaIngresada = leer(llaveContrasena);
    // The password alone does not bring the welcome: while the name is missing, entradaActual
    // still points at the user entry.
    if (contrasenaIngresada && usuarioIngresado) poner(mensajeBienvenido);
    piscinaActivada = leer(llavePiscina);
}

// Safe to call while an earlier screen is still being typed, because escribirPantalla stops that
// tween before it starts its own.
void manejadorComputadora::nuevaPantalla(const std::string& texto) {
    if (sonido) sonido->play();
    if (pantalla) escribirPantalla(*pantalla, texto, kEscritura);
}

void manejadorComputadora::activarPasoB() {
    nuevaPantalla(mensajeUsuario);
}

void manejadorComputadora::activarPasoC() {
    nuevaPantalla(mensajeContrasena);
}

void manejadorComputadora::activarPasoD() {
    nuevaPantalla(mensajeBienvenido);
}

// The flag and the save are set in this call, not when the card arrives, so leaving during the
// slide does not lose the stage. Only the user prompt waits for the movement to end.
void manejadorComputadora::animarAbierto() {
    if (tarjeta) {
        tarjeta->setActive(true);
        // The slot's marker is a place in the room: the card goes there in world space,
        // wherever the computer stands.
        const Vec3 destino = destinoPunched ? destinoPunched->position() : tarjeta->position();
        tween::move(*tarjeta, destino, kInsertar)
            .setEase(Ease::InOutQuart)
            .onComplete(this, &manejadorComputadora::activarPasoB);
    } else {
        // Without a card model there is no tween whose end could bring the prompt, so a timer of
        // the same length takes its place.
        invoke(&manejadorComputadora::activarPasoB, kInsertar);
    }
    if (sonido && sInsertar) sonido->playOneShot(sInsertar);
    tarjetInsertada = true;
    guardar(llaveTarjeta);
}

// The name is tested before the password, which fixes their order. Callers must handle null: that
// is how the editing keys go dead after the login. The pointer leads to a member of this
// component, so it must not be kept beyond the component's life.
std::string* manejadorComputadora::entradaActual() {
    if (!usuarioIngresado) return &usuarioActual;
    if (!contrasenaIngresada) return &contrasenaActual;
    return nullptr;
}

void manejadorComputadora::procesarInput(std::string input) {
    if (!tarjetInsertada) return;
    std::string* entrada = entradaActual();
    // The size is tested before the append: with 19 characters one more key is taken and makes 20,
    // and the next is refused.
    if (!entrada || static_cast<int>(entrada->size()) >= kMaxEntrada) return;
    entrada->append(input);
    if (pantalla) {
        // A prompt still being typed shows whole first, so that the letter follows it.
        tween::kill(*pantalla, true);
        pantalla->text.append(input);
    }
    // The stage is read now to choose the check, but the check reads the entry as it stands
    // kComprobar later, with whatever was typed or erased meanwhile. Both checks test the stage
    // flags again for that reason.
    if (!usuarioIngresado)
        invoke(&manejadorComputadora::comprobarusuario, kComprobar);
    else
        invoke(&manejadorComputadora::comprobarContrasena, kComprobar);
}

// Every letter schedules its own check, so several may find the name: only the first one
// moves the terminal on. A later one would replay the sound and the save and clear the
// password already being typed.
void manejadorComputadora::comprobarusuario() {
    // The match is by exact case and may begin anywhere: if usuario were "ABC", the entry "XABC"
    // would match at position 1, while "ABXC" would leave the stage open for more keys.
    if (usuarioIngresado || usuarioActual.find(usuario) == std::string::npos) return;
    if (sonido && sComputar) sonido->playOneShot(sComputar);
    log("Usuario Correcto");
    // From here on entradaActual returns the password entry, so the next key lands there.
    usuarioIngresado = true;
    guardar(llaveUsuario);
    activarPasoC();
}

// Follows comprobarusuario, with one more condition: the name must have been accepted. Checks
// still pending from earlier letters stop at the second flag, so the save and the welcome screen
// come once.
void manejadorComputadora::comprobarContrasena() {
    if (!usuarioIngresado || contrasenaIngresada ||
        contrasenaActual.find(contrasena) == std::string::npos)
        return;
    log("Contrasena Correcto");
    if (sonido && sComputar) sonido->playOneShot(sComputar);
    contrasenaIngresada = true;
    guardar(llaveContrasena);
    activarPasoD();
}

void manejadorComputadora::backspace() {
    if (!tarjetInsertada) return;
    std::string* entrada = entradaActual();
    if (!entrada || static_cast<int>(entrada->size()) >= kMaxEntrada || !pantalla) return;
    // Finishing the tween first puts the whole text on the screen; otherwise pop_back would cut a
    // half-typed prompt.
    tween::kill(*pantalla, true);
    std::string& texto = pantalla->text;
    // The prompt's last character marks where the typed part begins: from ">AB" two presses leave
    // ">", and a third stops here. The test for an empty text must come first, as back() on an
    // empty string is undefined.
    if (texto.empty() || texto.back() == kPrompt[0]) return;
    texto.pop_back();
    // Keeps the entry equal to the typed part of the screen, so the next check sees what the
    // player sees.
    if (!entrada->empty()) entrada->pop_back();
}

void manejadorComputadora::delete_() {
    if (!tarjetInsertada) return;
    std::string* entrada = entradaActual();
    if (!entrada) return;
    if (pantalla) {
        // The tween is stopped without being completed, because its text is replaced right after.
        tween::kill(*pantalla);
        // The address of the entry tells the stage, and so which prompt to put back.
        pantalla->text = entrada == &usuarioActual ? mensajeUsuario : mensajeContrasena;
    }
    entrada->clear();
}

// Does nothing before both words are accepted. piscinaActivada is not tested, so a further press
// sends the message and saves the key again.
void manejadorComputadora::startButton() {
    if (!usuarioIngresado || !contrasenaIngresada) return;
    object().send("activarPiscina");
    salvarPiscina();
}

// Registered as an op too, so the stage can be recorded without sending "activarPiscina".
void manejadorComputadora::salvarPiscina() {
    piscinaActivada = true;
    guardar(llavePiscina);
}
