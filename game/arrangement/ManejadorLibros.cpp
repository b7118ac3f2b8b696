/*
 * Adds sensors and a cursor to the piece swapping of the base class. A finished swap schedules
 * comprobar, which solves the puzzle once all sensors are active: it saves the flag, plays the
 * sound and sends "resolver" to its own object. CambiarRotador moves posActual and refreshes the
 * preselection that the base's Seleccionar picks up.
 */
#include "game/arrangement/ManejadorLibros.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(ManejadorLibros, t) {
    using C = ManejadorLibros;
    t.base<intercambioPiezas>();
    t.field("sonidoMover", &C::sonidoMover);
    t.field("sonidoAbrir", &C::sonidoAbrir);
    t.field("libros", &C::libros);
    t.field("libroA", &C::libroA);
    t.field("libroB", &C::libroB);
    t.field("AnimarArriba", &C::AnimarArriba);
    t.field("posActual", &C::posActual);
    t.field("sensores", &C::sensores);
    t.op("comprobar", &C::comprobar);
    t.op("CambiarRotador", &C::CambiarRotador);
    t.op("salirPuzzle", &C::salirPuzzle);
}

void ManejadorLibros::start() {
    intercambioPiezas::start();
    if (!resuelto) preseleccionar();
}

void ManejadorLibros::tocarLibro(engine::Object& libro, bool animarArriba) {
    tocar(libro, eje(libro, animarArriba));
}

void ManejadorLibros::alIntercambiar() {
    invoke(&ManejadorLibros::comprobar, kRetrasoComprobar);
}

void ManejadorLibros::comprobar() {
    if (resuelto || !sensorPosicion::todosActivos(*this, sensores)) return;
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
    if (sonidoAbrir && sonido) sonido->playOneShot(sonidoAbrir);
    // Set before the message goes out, so a check reached from a receiver returns at once and
    // "resolver" is not sent twice.
    resuelto = true;
    object().send("resolver");
}

void ManejadorLibros::CambiarRotador(const std::string& Direccion) {
    if (resuelto) return;
    // The cursor has one stop more than there are books. With six, "derecha" goes 5, 6, 0 and
    // "izquierda" goes from 0 to 6.
    const int n = static_cast<int>(libros.size());
    if (Direccion == "derecha")
        posActual = posActual == n ? 0 : posActual + 1;
    else if (Direccion == "izquierda")
        posActual = posActual == 0 ? n : posActual - 1;
    else
        return;
    if (sonidoMover && sonido) sonido->playOneShot(sonidoMover);
    preseleccionar();
}

void ManejadorLibros::preseleccionar() {
    // The cursor's last stop has no slot: the preselection stays as it was.
    if (posActual < 0 || posActual >= static_cast<int>(slots.size())) return;
    const auto& slot = slots[static_cast<size_t>(posActual)];
    // An empty slot leaves the earlier preselection standing.
    if (slot && !slot->children().empty()) preseleccion = slot->children().front();
}
