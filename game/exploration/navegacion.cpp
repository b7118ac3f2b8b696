#include "game/exploration/navegacion.h"

#include <algorithm>

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

REFUGIO_COMPONENT(navegacion, t) {
    t.field("origenRotCamara", &navegacion::origenRotCamara);
    t.field("origenPosCamara", &navegacion::origenPosCamara);
    t.field("destino", &navegacion::destino);
    t.field("animando", &navegacion::animando);
    t.field("viajando", &navegacion::viajando);
    t.field("camara", &navegacion::camara);
    t.op("regresarAlCentro", &navegacion::regresarAlCentro);
}

void navegacion::start() {
    buscarCamara();
}

engine::Object* navegacion::buscarCamara() {
    if (camara) return camara.get();
    engine::Camera* cam = nullptr;
    for (engine::Camera* c : object().getComponentsInChildren<engine::Camera>(true))
        if (!cam || (c->isMainCamera() && !cam->isMainCamera())) cam = c;
    if (!cam) cam = engine::Camera::main(runtime());
    if (cam) camara.reset(&cam->object());
    return camara.get();
}

void navegacion::viajar(engine::Object* destinoNuevo) {
    // From rest only: travelling on from one viewpoint to another keeps the resting pose, and
    // so does a travel begun while the camera is still gliding home. Capturing the half-way
    // pose there would make it the new resting pose, and since the return ends at the rig's
    // origin, the next return would never end.
    if (!viajando && !animando) {
        if (engine::Object* cam = buscarCamara()) {
            origenRotCamara = cam->rotation();
            origenPosCamara = cam->localPosition();
        }
    }
    viajarSecundario(destinoNuevo);
}

void navegacion::viajarSecundario(engine::Object* destinoNuevo) {
    destino.reset(destinoNuevo);
    animando = true;
    viajando = true;
}

void navegacion::regresarAlCentro() {
    animando = true;
    viajando = false;
}

void navegacion::update() {
    if (!animando) return;
    engine::Object* cam = buscarCamara();
    if (!cam) return;
    float t = std::clamp(runtime().time().delta * 4.0f, 0.0f, 1.0f);

    if (viajando && animando) {
        if (!destino) {
            // The viewpoint went away under way: the camera stays where it got to.
            animando = false;
        } else {
            engine::Vec3 meta = destino->position();
            cam->setPosition(cam->position() + (meta - cam->position()) * t);
            cam->setRotation(glm::slerp(cam->rotation(), destino->rotation(), t));
            if (glm::distance(cam->position(), meta) < kLlegada) {
                cam->setPosition(meta);  // the position only: the rotation is left as it got
                animando = false;
                destino.reset();
            }
        }
    }

    if (animando && !viajando) {
        cam->setLocalPosition(cam->localPosition() + (origenPosCamara - cam->localPosition()) * t);
        cam->setRotation(glm::slerp(cam->rotation(), origenRotCamara, t));
        // Back home means back at the rig's origin; nothing is snapped.
        if (glm::length(cam->localPosition()) < kLlegada) {
            animando = false;
            destino.reset();
        }
    }
}
