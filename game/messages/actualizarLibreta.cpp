#include "game/messages/actualizarLibreta.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(actualizarLibreta, t) {
    t.field("llaveSalvado", &actualizarLibreta::llaveSalvado);
    t.field("anotado", &actualizarLibreta::anotado);
    t.field("inv", &actualizarLibreta::inv);
    t.field("esTactil", &actualizarLibreta::esTactil);
    t.field("lib", &actualizarLibreta::lib);
    t.field("pagina", &actualizarLibreta::pagina);
    t.saveKey("llaveSalvado", /*reads*/ true, /*writes*/ true);
    t.op("ActualizarLibreta", &actualizarLibreta::ActualizarLibreta);
}

void actualizarLibreta::start() {
    engine::Runtime& rt = runtime();
    inv = inventario::buscar(rt);
    // The notebook may sit under a view that starts hidden.
    lib = rt.findComponent<manejadorLibreta>(/*includeInactive*/ true);
    anotado = rt.store().getBool(llaveSalvado, false);
}

void actualizarLibreta::ActualizarLibreta() {
    if (anotado) return;
    // The page turns even while the notebook is closed, so that it opens on the new note.
    if (lib) lib->mostraPagina(pagina);
    if (inv) inv->animarPista();
    anotado = true;
    runtime().store().setBool(llaveSalvado, true);
}

void actualizarLibreta::onClick() {
    if (esTactil) ActualizarLibreta();
}
