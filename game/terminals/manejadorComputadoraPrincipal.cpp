/*
 * Switches one screen between six texts by index and ties a card slot to one of them.
 * cambiarPantalla picks the text, and whether the index is kProgramar decides the state of the
 * slot's collider and the button's material. When a card is already in, that index hands over to
 * the manejadorReprogramar component and types nothing. start must run first, since it fills the
 * texts and finds that component.
 */
#include "game/terminals/manejadorComputadoraPrincipal.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "game/terminals/manejadorReprogramar.h"
#include "game/terminals/pantallaTerminal.h"

REFUGIO_COMPONENT(manejadorComputadoraPrincipal, t) {
    using C = manejadorComputadoraPrincipal;
    t.field("ranura", &C::ranura);
    t.field("boton", &C::boton);
    t.field("esperando", &C::esperando);
    t.field("apagado", &C::apagado);
    t.field("mMenu", &C::mMenu);
    t.field("mChequeo", &C::mChequeo);
    t.field("mEmpleados", &C::mEmpleados);
    t.field("mProgramar", &C::mProgramar);
    t.field("mContrasenas", &C::mContrasenas);
    t.field("mCierre", &C::mCierre);
    t.field("pantalla", &C::pantalla);
    t.op("seleccionarIdioma", &C::seleccionarIdioma);
    t.op("cambiarPantalla", &C::cambiarPantalla);
}

void manejadorComputadoraPrincipal::seleccionarIdioma() {
    seleccionarTexto(mMenu, mensajeMenu);
    seleccionarTexto(mChequeo, mensajeChequeo);
    seleccionarTexto(mEmpleados, mensajeEmpleados);
    seleccionarTexto(mProgramar, mensajeProgramar);
    seleccionarTexto(mContrasenas, mensajeContrasenas);
    seleccionarTexto(mCierre, mensajeCierre);
}

void manejadorComputadoraPrincipal::start() {
    sonido = object().getComponent<engine::AudioSource>();
    seleccionarIdioma();
    // The component is looked up on the collider's own object. If it is not there, slot stays
    // empty and the programming button only types its screen.
    if (ranura) slot.reset(ranura->object().getComponent<manejadorReprogramar>());
}

void manejadorComputadoraPrincipal::cambiarPantalla(int indice) {
    // The position in this table is the index a button passes: entry 3 must stay the programming
    // text to agree with kProgramar.
    const std::string* textos[] = {&mensajeMenu,      &mensajeChequeo,     &mensajeEmpleados,
                                   &mensajeProgramar, &mensajeContrasenas, &mensajeCierre};
    // Comes before the beep and the slot change, so a wrong index has no effect; 6 would read past
    // the table.
    if (indice < 0 || indice > 5) return;
    if (sonido) sonido->play();
    const bool programar = indice == kProgramar;
    // Choosing another screen closes the slot again.
    if (ranura) ranura->setEnabled(programar);
    if (boton) {
        const engine::MaterialPtr& luz = programar ? esperando : apagado;
        if (luz) boton->setSharedMaterial(luz);
    }
    // Tested after the slot and the light are set, so both are up to date even when nothing is
    // typed.
    if (programar && slot && slot->tarjetaInsertada) {
        slot->activarTarjeta();  // the screen keeps what it shows
        return;
    }
    if (pantalla) escribirPantalla(*pantalla, *textos[indice], kEscritura);
}
