/*
 * Carries a lock from key to solved: actualizarNumero() hands the character to anotar(), then
 * comprobar() searches the entry for the code and, on the first match, saves the key and calls the
 * lock's alResolver(). start() reads that key back and, when it is set, calls mostrarAbierto()
 * instead.
 */
#include "game/locks/cerraduraCodigo.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "game/exploration/manejadorRegresar.h"

REFUGIO_COMPONENT(cerraduraCodigo, t) {
    using C = cerraduraCodigo;
    t.field("sonido", &C::sonido);
    t.field("resuelto", &C::resuelto);
    t.op("actualizarNumero", &C::actualizarNumero);
    t.op("comprobar", &C::comprobar);
}

void cerraduraCodigo::start() {
    if (!sonido) sonido = object().getComponent<engine::AudioSource>();
    const std::string k = llave();
    resuelto = !k.empty() && runtime().store().getBool(k, false);
    if (resuelto) mostrarAbierto();
}

void cerraduraCodigo::actualizarNumero(const std::string& texto) {
    anotar(texto);
    if (compruebaAlPulsar()) comprobar();
}

void cerraduraCodigo::comprobar() {
    // With code "12", the entry "9912" solves the lock; "192" does not.
    if (resuelto || !contiene(entrada(), codigo())) return;
    // An empty key would be shared by every lock the scene left without one.
    const std::string k = llave();
    // Saved before alResolver(), so an opening still in progress already counts as solved.
    if (!k.empty()) runtime().store().setBool(k, true);
    resuelto = true;
    alResolver();
}

void cerraduraCodigo::sonar() {
    if (sonido) sonido->play();
}

void cerraduraCodigo::sonarUnaVez(const engine::ClipPtr& clip) {
    if (clip && sonido) sonido->playOneShot(clip);
}

void cerraduraCodigo::volver(const engine::Ref<manejadorRegresar>& boton) {
    if (boton) boton->regresar();
}
