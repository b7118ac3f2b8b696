/*
 * Runs the press cycle the keys share: pulsarTecla sounds the key, makes the entry and queues the
 * fall and the rise, and comprobar asks the lock when the rise ends. Derived keys steer it through
 * the virtual methods it calls.
 */
#include "game/locks/teclaCodigo.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/locks/cerraduraCodigo.h"

REFUGIO_COMPONENT(teclaCodigo, t) {
    using C = teclaCodigo;
    t.field("sonido", &C::sonido);
    t.field("posInicial", &C::posInicial);
    t.op("comprobar", &C::comprobar);
    t.op("pulsarTecla", &C::pulsarTecla);
}

void teclaCodigo::start() {
    if (!sonido) sonido = object().getComponent<engine::AudioSource>();
    // Eje's values X, Y and Z serve as indices 0, 1 and 2 into the position, so their order must
    // not change.
    posInicial = object().localPosition()[static_cast<int>(pulsacion().eje)];
}

void teclaCodigo::onClick() {
    log(pulsacion().linea);
    pulsarTecla();
}

void teclaCodigo::pulsarTecla() {
    const Pulsacion& p = pulsacion();
    cerraduraCodigo* c = cerradura();
    if (p.ignoradaResuelta && c && c->resuelto) return;
    if (sonido) sonido->play();
    alPulsar();
    // Both targets come from the stored rest coordinate, not from where the key is now, so rapid
    // clicks never push it deeper. It is down at 0.2 s, starts up at 0.25 s and is back at 0.45 s.
    mover(p.eje, posInicial - p.profundidad, kBajada);
    engine::Tween subida = mover(p.eje, posInicial, kSubida);  // set up until the end of scope
    subida.setDelay(kReposo);
    if (compruebaAlSubir()) subida.onComplete(this, &teclaCodigo::comprobar);
}

void teclaCodigo::comprobar() {
    if (cerraduraCodigo* c = cerradura()) c->comprobar();
}

void teclaCodigo::alPulsar() {
    if (cerraduraCodigo* c = cerradura()) entrar(*c);
}

void teclaCodigo::entrar(cerraduraCodigo& c) {
    c.actualizarNumero(object().name());
}

engine::Tween teclaCodigo::mover(Eje eje, float valor, float duracion) {
    using namespace engine;
    switch (eje) {
        case Eje::X:
            return tween::moveLocalX(object(), valor, duracion);
        case Eje::Y:
            return tween::moveLocalY(object(), valor, duracion);
        case Eje::Z:
            break;
    }
    return tween::moveLocalZ(object(), valor, duracion);
}
