#pragma once
// A drawer of the archive's filing cabinet: a click adds the drawer's name, its object's name
// in the scene, to the file terminal's record. A drawer that also pulls open hears the same
// click.

#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "game/terminals/manejadorArchivo.h"

class tocarGaveta : public engine::Component {
  public:
    engine::Ref<manejadorArchivo> manejador;

    void onClick() override;
};
