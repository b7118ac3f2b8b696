#pragma once
// The study's mouse. Offered the cheese, it rises, takes the cheese down its hole and comes
// back up with an object, which it leaves for the player; after that it never moves again in
// this visit. Clicked without the cheese it peeks up, turns about and sinks back. The G key
// runs the exchange as the cheese would, without saving anything.

#include <string>

#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/animator.h"

class manejadorRaton : public engine::Component {
  public:
    engine::Ref<engine::Animator> raton;    // the body animation: trigger "Salir"
    engine::Ref<engine::Object> ratoncito;  // the mouse that rises and sinks
    engine::Ref<engine::Object> queso;      // the cheese it takes; hidden until used
    engine::Ref<engine::Object> item;       // what it brings out; hidden until then
    std::string llaveSalvado;
    bool animando = false;  // a sequence runs; the exchange leaves it set for good
    bool activado = false;  // the exchange happened, as loaded at creation

    static constexpr const char* kSalir = "Salir";

    void start() override;
    void llevarQueso();
    void traerItem();
    void liberarItem();
    void animarAbierto();
    void reiniciarRaton();
    void animarCerrado();
    void update() override;

  private:
    // Up, then a half turn: how both sequences start; `arriba` runs when it is up.
    void asomarse(void (manejadorRaton::*arriba)());
    bool rechazando_ = false;
    bool intercambioPendiente_ = false;
};
