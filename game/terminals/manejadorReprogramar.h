#pragma once
// The main computer's card slot: the card slides in (its item use on the slot's object saves
// the key and sends "animarAbierto"), and the next press of the programming button turns it
// into the reprogrammed card, lying ready to be taken.

#include <string>

#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

class manejadorReprogramar : public engine::Component {
  public:
    static constexpr float kDentro = -7;  // local X of the card in the slot

    engine::Ref<engine::MeshRenderer> luz;
    engine::MaterialPtr encendido;
    engine::Ref<engine::Object> tarjeta;      // the card sliding in
    engine::Ref<engine::Object> tarjetaItem;  // the reprogrammed card's pick-up
    std::string llaveSalvado;
    bool tarjetaInsertada = false;  // this visit
    bool resuelto = false;          // loaded at creation

    void start() override;
    void activarTarjeta();
    void animarAbierto();
};
