#pragma once
// The picture projector of the computer room: four held buttons turn the projected picture
// and make it larger or smaller. There is no target and no test; the player sets it by eye.

#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/decal_projector.h"

class manejadorProyector : public engine::Component {
  public:
    engine::Ref<engine::DecalProjector> decal;
    bool rotarIzquierda = false, rotarDerecha = false, zoomIn = false, zoomOut = false;

    static constexpr float kGiro = 35;      // degrees per second about the decal's own Z
    static constexpr float kTamano = 0.5f;  // width and height per second

    void update() override;
    // Run at each release; the projector judges nothing.
    void comprobar() {}
};
