#pragma once
// The vault's suit test station: it passes once the suit was obtained ("trajeObtenido") before the
// scene was created, and then lowers bar 1 of the vault door.

#include "game/mechanisms/botonPrueba.h"

class botonPruebaSeguridad : public botonPrueba {
  public:
    bool trajeObtenido = false;  // loaded at creation only

  protected:
    int barra() const override { return 1; }
    bool& obtenido() override { return trajeObtenido; }
    const char* llaveObtenido() const override { return "trajeObtenido"; }
};
