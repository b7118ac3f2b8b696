/*
 * Sorts the item in the player's hand at a click into five cases (nothing, purple card, green
 * card, repaired card, anything else) and answers each with its own message or animation. start()
 * must have run first: it finds the audio source, inventory and message panel, loads the saved
 * flag and fills the texts that Interactuar() relies on. Sound, inventory and panel may each be
 * absent, and the step that needs them is then skipped. Delayed messages go through invoke() to
 * the three mostrarMensaje methods, while the message for another item is shown at once.
 */
#include "game/mechanisms/manejadorPuertaMorada.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(manejadorPuertaMorada, t) {
    using C = manejadorPuertaMorada;
    t.field("sonido", &C::sonido);
    t.field("sAbierto", &C::sAbierto);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("resuelto", &C::resuelto);
    // The two refused cards are neither needed nor given: to the progression they are plain
    // fields, so that the chain never waits for them at this door.
    t.field("tarjetaMorada", &C::tarjetaMorada, engine::FieldKind::Plain);
    t.field("tarjetaVerde", &C::tarjetaVerde, engine::FieldKind::Plain);
    t.field("tarjetaReparada", &C::tarjetaReparada);
    t.needsItem("tarjetaReparada");
    t.field("itemConsumible", &C::itemConsumible);
    t.field("retraso", &C::retraso);
    t.field("mMorada", &C::mMorada);
    t.field("mVerde", &C::mVerde);
    t.field("mCerrado", &C::mCerrado);
    t.field("mAlternativo", &C::mAlternativo);
    t.field("mensajeMorada", &C::mensajeMorada);
    t.field("mensajeVerde", &C::mensajeVerde);
    t.field("mensajeCerrado", &C::mensajeCerrado);
    t.field("mensajeAlternativo", &C::mensajeAlternativo);
    t.field("animarApertura", &C::animarApertura);
    t.field("animarCierre", &C::animarCierre);
    t.op("seleccionarIdioma", &C::seleccionarIdioma);
    t.op("mostrarMensajeCerrado", &C::mostrarMensajeCerrado);
    t.op("mostrarMensajeVerde", &C::mostrarMensajeVerde);
    t.op("mostrarMensajeMorada", &C::mostrarMensajeMorada);
    t.op("Interactuar", &C::Interactuar);
}

// Refills the message strings from their Texto fields. A string is read only when its message is
// shown, so a delayed message uses the texts selected last.
void manejadorPuertaMorada::seleccionarIdioma() {
    seleccionarTexto(mMorada, mensajeMorada);
    seleccionarTexto(mVerde, mensajeVerde);
    seleccionarTexto(mCerrado, mensajeCerrado);
    seleccionarTexto(mAlternativo, mensajeAlternativo);
}

void manejadorPuertaMorada::start() {
    if (!sonido) sonido = object().getComponent<engine::AudioSource>();
    // With an empty key the store is not asked and the door starts closed.
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    inventario = ::inventario::buscar(runtime());
    mensajero = runtime().find("MensajeDinamico");
    if (mensajero) notificacion = mensajero->getComponent<mostrarMensaje>();
    seleccionarIdioma();
}

void manejadorPuertaMorada::mostrarMensajeCerrado() {
    mostrar(mensajeCerrado);
}
void manejadorPuertaMorada::mostrarMensajeVerde() {
    mostrar(mensajeVerde);
}
void manejadorPuertaMorada::mostrarMensajeMorada() {
    mostrar(mensajeMorada);
}

void manejadorPuertaMorada::Interactuar() {
    if (resuelto) return;
    // Without an inventory the hand counts as empty, so the click ends in the no-card branch
    // below.
    const ItemPtr enMano = inventario ? inventario->itemSeleccionado : nullptr;
    if (!enMano) {
        invoke(&manejadorPuertaMorada::mostrarMensajeCerrado, retraso);
        fallar();
        return;
    }
    // At most one of the three flags is true: the purple card is tested first, then the green,
    // then the repaired one. If both refused fields held the same item, only morada would be set.
    const bool morada = mismoItem(enMano, tarjetaMorada);
    const bool verde = !morada && mismoItem(enMano, tarjetaVerde);
    const bool reparada = !morada && !verde && mismoItem(enMano, tarjetaReparada);
    if (!morada && !verde && !reparada) {
        mostrar(mensajeAlternativo);
        fallar();
        if (inventario) inventario->deseleccionarItem();
        return;
    }
    log("Abriendo");
    if (animarApertura) {
        if (morada) {
            // The message is scheduled before the animation is sent but appears after it starts: a
            // click at 0 s animates at once and shows its text at 4 s.
            invoke(&manejadorPuertaMorada::mostrarMensajeMorada, kRetrasoRechazo);
            object().send("animarMorada");
        } else if (verde) {
            invoke(&manejadorPuertaMorada::mostrarMensajeVerde, kRetrasoRechazo);
            object().send("animarVerde");
        } else {
            // Saved before the animation: leaving now still finds the door open.
            if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
            object().send("animarAbierto");
        }
        sonarUnaVez();
    }
    if (!inventario) return;
    inventario->deseleccionarItem();
    // Only the card that opens is used up: a refused card is the player's to keep.
    if (reparada && itemConsumible) inventario->removerItem(tarjetaReparada);
}

void manejadorPuertaMorada::mostrar(const std::string& texto) {
    if (notificacion) notificacion->MostrarMensaje(texto, engine::Color::white());
}

void manejadorPuertaMorada::fallar() {
    log("Cerrado");
    if (animarCierre) object().send("animarCerrado");
}

// Needs both a clip and a source; without either the door works silently.
void manejadorPuertaMorada::sonarUnaVez() {
    if (sAbierto && sonido) sonido->playOneShot(sAbierto);
}
