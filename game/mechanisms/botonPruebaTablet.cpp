#include "game/mechanisms/botonPruebaTablet.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(botonPruebaTablet, t) {
    using C = botonPruebaTablet;
    t.base<botonPrueba>();
    t.field("tabletObtenida", &C::tabletObtenida);
    t.readsKey("tabletTomada");
    t.needsKey("tabletTomada");
    t.readsKey("BarraBajada2");  // a bar down brings back the pass text
    t.writesKey("BarraBajada2");
}
