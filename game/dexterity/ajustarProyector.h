#pragma once
// One of the picture projector's four held buttons. They do not move and make no sound.

#include "engine/core/tracked.h"
#include "game/dexterity/botonSostenido.h"

class manejadorProyector;

class ajustarProyector : public botonSostenido {
  public:
    engine::Ref<manejadorProyector> manejador;
    int miValor = 0;  // 0 turn left, 1 turn right, 2 enlarge, 3 shrink; others nothing

  protected:
    void presionar() override;
    void soltar() override;

  private:
    bool* bandera() const;
};
