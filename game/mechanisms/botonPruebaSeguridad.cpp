#include "game/mechanisms/botonPruebaSeguridad.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(botonPruebaSeguridad, t) {
    using C = botonPruebaSeguridad;
    t.base<botonPrueba>();
    t.field("trajeObtenido", &C::trajeObtenido);
    t.readsKey("trajeObtenido");
    t.needsKey("trajeObtenido");
    t.readsKey("BarraBajada1");  // a bar down brings back the pass text
    t.writesKey("BarraBajada1");
}
