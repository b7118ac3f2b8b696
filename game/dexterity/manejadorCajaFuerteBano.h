#pragma once
// The bathroom's dial safe, above the bath. Open, it saves its key, plays its door's sound,
// tags the door "Rotable" and shows what it holds. Its door does not swing by itself: the
// door's hinge (a locked rotarEspecial) is unlocked, so that a click then turns it open. A
// safe found open is put back so, with no sound: the hinge unlocked and the contents shown.
// Its order is its own, scratched on the mirror's frame, so that it gives nothing of the
// basement's away: A and C to the left, back right to D, then left round to F.

#include "game/dexterity/cajaFuertePerilla.h"

class manejadorCajaFuerteBano : public cajaFuertePerilla {
  public:
    static constexpr const char* kSecuencia = "ACDF";

    void start() override;
    const char* secuencia() const override { return kSecuencia; }

  protected:
    void abrir() override;

  private:
    void liberarPuerta();
};
