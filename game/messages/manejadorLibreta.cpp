/*
 * Keeps one page of the notebook showing and switches the view and its button picture between open
 * and closed. Both arrows end in mostraPagina, the one method that changes the pages and
 * pagActual; opening and closing leave them untouched.
 */
#include "game/messages/manejadorLibreta.h"

#include "engine/core/object.h"

REFUGIO_COMPONENT(manejadorLibreta, t) {
    t.field("sonido", &manejadorLibreta::sonido);
    t.field("boton", &manejadorLibreta::boton);
    t.field("abierto", &manejadorLibreta::abierto, engine::FieldKind::Picture);
    t.field("cerrado", &manejadorLibreta::cerrado, engine::FieldKind::Picture);
    t.field("Libreta", &manejadorLibreta::Libreta);
    t.field("paginas", &manejadorLibreta::paginas);
    // The player opens the notebook and leafs to any page at will.
    t.showsObject("Libreta");
    t.showsObject("paginas");
    t.field("libretaAbierta", &manejadorLibreta::libretaAbierta);
    t.field("pagActual", &manejadorLibreta::pagActual);
    t.op("mostraPagina", &manejadorLibreta::mostraPagina);
    t.op("cambiarDerecha", &manejadorLibreta::cambiarDerecha);
    t.op("cambiarIzquierda", &manejadorLibreta::cambiarIzquierda);
    t.op("abrirLibreta", &manejadorLibreta::abrirLibreta);
    t.op("cerrarLibreta", &manejadorLibreta::cerrarLibreta);
    t.op("accionar", &manejadorLibreta::accionar);
}

void manejadorLibreta::mostraPagina(int pagina) {
    // Neither libretaAbierta nor the view is touched, so a page can be turned while the notebook
    // stays closed.
    pagActual = pagina;
    for (auto& p : paginas)
        if (p) p->setActive(false);
    // A page number past the designed pages leaves them all hidden rather than failing.
    if (pagActual < 0 || pagActual >= static_cast<int32_t>(paginas.size())) {
        log("Notebook page " + std::to_string(pagActual) + " does not exist");
        return;
    }
    if (auto& p = paginas[pagActual]) p->setActive(true);
}

void manejadorLibreta::cambiarDerecha() {
    // With 5 pages, page 4 is the last and stops here without a sound. The size is cast to signed
    // before subtracting, so an empty list gives -1 and stops too; unsigned arithmetic would wrap
    // to a huge number.
    if (pagActual >= static_cast<int32_t>(paginas.size()) - 1) {
        log("Tope");
        return;
    }
    if (sonido) sonido->play();
    mostraPagina(pagActual + 1);
}

void manejadorLibreta::cambiarIzquierda() {
    // Page 0 is the first; a negative page number stops here too.
    if (pagActual <= 0) return;
    if (sonido) sonido->play();
    mostraPagina(pagActual - 1);
}

void manejadorLibreta::start() {
    sonido = object().getComponent<engine::AudioSource>();
}

void manejadorLibreta::abrirLibreta() {
    if (sonido) sonido->play();
    libretaAbierta = true;
    if (Libreta) Libreta->setActive(true);
    if (boton) boton->sprite = abierto;
}

void manejadorLibreta::cerrarLibreta() {
    libretaAbierta = false;
    if (Libreta) Libreta->setActive(false);
    if (boton) boton->sprite = cerrado;
}

void manejadorLibreta::accionar() {
    if (libretaAbierta)
        cerrarLibreta();
    else
        abrirLibreta();
}
