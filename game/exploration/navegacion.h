#pragma once
// The camera glide of the player rig. The main camera is a child of the rig and rests at the
// rig's origin; view nodes send it to their viewpoints and back by setting these fields or
// calling these operations, and every frame it covers 4 x delta of the remaining way.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tracked.h"

class navegacion : public engine::Component {
  public:
    // The camera's world rotation and local position when a travel started from rest.
    engine::Quat origenRotCamara{1, 0, 0, 0};
    engine::Vec3 origenPosCamara{0};
    // The viewpoint being travelled to; none at rest and on arrival.
    engine::Ref<engine::Object> destino;
    bool animando = false;
    bool viajando = false;  // true: at or towards a viewpoint; false: towards rest
    // The camera that glides: found at creation (the camera under the rig, else the main one).
    engine::Ref<engine::Object> camara;

    // Within this distance the glide has arrived.
    static constexpr float kLlegada = 0.005f;

    void start() override;
    void update() override;

    void viajar(engine::Object* destinoNuevo);
    void viajarSecundario(engine::Object* destinoNuevo);
    void regresarAlCentro();

  private:
    engine::Object* buscarCamara();
};
