#include "game/inventory/tomarTraje.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"

REFUGIO_COMPONENT(tomarTraje, t) {
    t.field("llaveSalvado", &tomarTraje::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("tomado", &tomarTraje::tomado);
    t.field("esReactivo", &tomarTraje::esReactivo);
    t.op("desactivar", &tomarTraje::desactivar);
}

void tomarTraje::start() {
    sonido = object().getComponent<engine::AudioSource>();
    recogida::restaurar(*this, llaveSalvado, tomado, meshes);
}

void tomarTraje::desactivar() {
    object().setActive(false);
}

// No test of `tomado`: the first click switches the collision volume off, so no second
// click reaches it.
void tomarTraje::onClick() {
    recogida::marcarTomado(*this, llaveSalvado, tomado);
    recogida::retirar(*this, sonido, meshes);
}
