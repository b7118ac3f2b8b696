/*
 * Slides a drawer between local Z 0 and metros, or shakes it while it is locked. Clicks pass the
 * tag test in onClick and reach interactuar, which chooses between rattle and slide. The tween
 * callbacks do the rest: liberar ends a rattle, mostrar shows the contents as the drawer starts to
 * open, and ocultar hides them once it has closed.
 */
#include "game/exploration/Halar.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

REFUGIO_COMPONENT(Halar, t) {
    t.field("sonido", &Halar::sonido);
    t.field("conLlave", &Halar::conLlave);
    t.field("sonidoHalar", &Halar::sonidoHalar);
    t.field("sonidoCerrado", &Halar::sonidoCerrado);
    t.field("abierto", &Halar::abierto);
    t.field("duracion", &Halar::duracion);
    t.field("metros", &Halar::metros);
    t.field("contenido", &Halar::contenido);
    t.showsObject("contenido");
    t.field("bloqueadoUI", &Halar::bloqueadoUI);
    t.field("esPuzzle", &Halar::esPuzzle);
    t.field("animando", &Halar::animando);
    t.field("potenciaCerrado", &Halar::potenciaCerrado);
    t.op("abrir", &Halar::abrir);
    t.op("interactuar", &Halar::interactuar);
    t.op("liberar", &Halar::liberar);
    t.op("ocultar", &Halar::ocultar);
    t.op("mostrar", &Halar::mostrar);
}

void Halar::start() {
    if (!sonido) sonido.reset(object().getComponent<engine::AudioSource>());
}

void Halar::onClick() {
    if (object().tag() == "Halable") interactuar();
}

// Both changes are needed: the flag ends the rattling, and the tag lets onClick through for a
// drawer that ignored clicks until now.
void Halar::abrir() {
    conLlave = false;
    object().setTag("Halable");
}

void Halar::sonar(const engine::ClipPtr& clip) {
    if (clip && sonido) sonido->playOneShot(clip);
}

// Also registered as an op, so it can run without the tag test of onClick. With bloqueadoUI set, a
// call while the pointer is over the interface does nothing.
void Halar::interactuar() {
    if (bloqueadoUI && runtime().service<engine::Ui>().isPointerOverUI()) return;
    using namespace engine;

    if (conLlave) {
        if (animando) return;  // one rattle per click, none on top of a running one
        // Stays true until liberar runs at the end of the shake, kDuracionTraba or 1 s later.
        animando = true;
        sonar(sonidoCerrado);
        tween::punchPosition(object(), Vec3(0, 0, potenciaCerrado), kDuracionTraba,
                             kVibracionesTraba, kElasticidadTraba)
            .setEase(Ease::OutBounce)
            .onComplete(this, &Halar::liberar);
        return;
    }

    // A click during a slide turns it round from where the drawer is.
    tween::kill(object());
    animando = false;  // a rattle cut short by an unlock is over too
    if (abierto) {
        // The flag flips when the slide starts, not when it ends, so it tells the direction of
        // travel and the next click reverses it.
        abierto = false;
        // The target is absolute, so a reversal cannot drift: with metros at 0.4, a drawer caught
        // at 0.25 goes back to exactly 0, still taking the full duracion.
        tween::moveLocalZ(object(), 0, duracion).onComplete(this, &Halar::ocultar);
        sonar(sonidoHalar);
    } else {
        abierto = true;
        tween::moveLocalZ(object(), metros, duracion).onStart(this, &Halar::mostrar);
        sonar(sonidoHalar);
        // Sent on opening only, as the slide begins, and again on every later opening.
        if (esPuzzle) object().send("enviarMensaje");
    }
}

void Halar::liberar() {
    animando = false;
}

void Halar::mostrarContenido(bool visible) {
    for (auto& o : contenido)
        if (o) o->setActive(visible);
}

void Halar::ocultar() {
    mostrarContenido(false);
}

void Halar::mostrar() {
    mostrarContenido(true);
}
