#pragma once
// Records that the player has looked at a place, for the help panel's rules: its view node
// sends "ActualizarAyuda" when entered.

#include <string>

#include "engine/core/component.h"

class actualizarClaveAyuda : public engine::Component {
  public:
    std::string llaveSalvado;  // a *visited* key: "pianoVisitado", "barVisitado"...

    void ActualizarAyuda();
};
