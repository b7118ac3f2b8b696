/*
 * Compares whether the store is keeping progress with what the player was last told, and shows one
 * of two texts when they differ. The last-told flag lives in the runtime's state, so it outlasts
 * this component.
 */
#include "game/messages/avisoGuardado.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(avisoGuardado, t) {
    t.field("sinGuardar", &avisoGuardado::sinGuardar);
    t.field("guardadoDeNuevo", &avisoGuardado::guardadoDeNuevo);
    t.field("duracion", &avisoGuardado::duracion);
    t.op("avisar", &avisoGuardado::avisar);
}

void avisoGuardado::start() {
    notificacion = runtime().findComponent<mostrarMensaje>();
    engine::Ref<avisoGuardado> yo(this);
    // The store says when it changes; this panel's scene is the one that shows it.
    runtime().store().onKeepingChanged = [yo](bool) {
        if (avisoGuardado* a = yo.get()) a->runtime().guarded(a, "avisar", [a] { a->avisar(); });
    };
    avisar();
}

void avisoGuardado::onDestroy() {
    if (runtime().hasStore()) runtime().store().onKeepingChanged = nullptr;
}

void avisoGuardado::avisar() {
    auto& contado = runtime().state<Contado>();
    const bool guardando = runtime().store().keeping();
    // Contado starts true, so a run that is keeping progress stays silent. With no panel the
    // return leaves Contado unchanged, and the notice is still due at the next start.
    if (guardando == contado.guardando || !notificacion) return;
    std::string texto;
    seleccionarTexto(guardando ? guardadoDeNuevo : sinGuardar, texto);
    notificacion->MostrarMensaje(duracion, texto);
    contado.guardando = guardando;
}
