#pragma once
// A square of the chess board: a click lifts the piece standing on it, or puts the lifted
// piece down on it when it is free.

#include "engine/core/component.h"
#include "engine/core/tracked.h"

class manejadorAjedrez;

class manejarPieza : public engine::Component {
  public:
    bool ocupado = false;  // a piece stands here; the scene's value must match the board
    engine::Ref<manejadorAjedrez> manejador;

    void onClick() override;
};
