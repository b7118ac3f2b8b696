/*
 * Opens the books' drawer when resolver runs, and at a later start shows the contents again if the
 * saved flag is set. The flag is only read here; resolver sets resuelto but does not store it.
 */
#include "game/arrangement/resolverOrdenLibros.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(resolverOrdenLibros, t) {
    using C = resolverOrdenLibros;
    t.field("gaveta", &C::gaveta);
    t.field("contenido", &C::contenido);
    t.showsObject("contenido");
    t.field("resuelto", &C::resuelto);
    t.readsKey(C::kLlave);
    t.op("resolver", &C::resolver);
    t.op("Salir", &C::Salir);
}

void resolverOrdenLibros::start() {
    const engine::Store& store = runtime().store();
    if (store.has(kLlave) && store.getBool(kLlave, false)) {
        // The drawer is not moved here; only its contents are shown.
        resuelto = true;
        mostrarContenido();
    }
}

void resolverOrdenLibros::resolver() {
    using namespace engine;
    resuelto = true;
    if (gaveta) {
        tween::moveLocalZ(*gaveta, kGavetaAbierta, kDuracionGaveta).setEase(Ease::OutBounce);
        // The camera turns in 1 s to where the drawer stands at this call, while the slide takes 2
        // s.
        if (Camera* cam = Camera::main(runtime()))
            tween::lookAt(cam->object(), gaveta->position(), kGiroCamara);
    }
    invoke(&resolverOrdenLibros::Salir, kRetrasoSalir);
    if (Object* padre = object().parent()) padre->setTag("Mensaje");
    mostrarContenido();
}

void resolverOrdenLibros::mostrarContenido() {
    for (const auto& o : contenido)
        if (o) o->setActive(true);
}
