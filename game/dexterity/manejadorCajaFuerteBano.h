#pragma once
// The bathroom's dial safe, above the bath. Open, it saves its key, plays its door's sound,
// tags the door "Rotable" and shows what it holds. Its door does not swing by itself: the
// door's hinge (a locked rotarEspecial) is unlocked, so that a click then turns it open. A
// safe found open is put back so, with no sound: the hinge unlocked and the contents shown.

#include "game/dexterity/cajaFuertePerilla.h"

class manejadorCajaFuerteBano : public cajaFuertePerilla {
  public:
    void start() override;

  protected:
    void abrir() override;

  private:
    void liberarPuerta();
};
