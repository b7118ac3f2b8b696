#pragma once
// The vault's tablet test station: it passes once the tablet was obtained ("tabletTomada") before
// the scene was created, and then lowers bar 2 of the vault door.

#include "game/mechanisms/botonPrueba.h"

class botonPruebaTablet : public botonPrueba {
  public:
    bool tabletObtenida = false;  // loaded at creation only

  protected:
    int barra() const override { return 2; }
    bool& obtenido() override { return tabletObtenida; }
    const char* llaveObtenido() const override { return "tabletTomada"; }
};
