#pragma once
// A place that knows which piece belongs in it: a trigger volume that is active while the
// object of its expected name stands inside, shown green then and white otherwise. Every
// arrangement puzzle of the house checks a row of them.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/tracked.h"

class sensorPosicion : public engine::Component {
  public:
    bool activo = false;
    std::string valor;  // the name of the object that belongs here

    void onTriggerEnter(engine::Object& otro) override;
    void onTriggerExit(engine::Object& otro) override;

    // The puzzles' check: the sensors in order, each state written to the developer log
    // ("sensor: True"), stopping at the first that does not hold its piece. An empty row is
    // never complete, so that a panel the designer left without sensors cannot open itself.
    static bool todosActivos(const engine::Component& quien,
                             const std::vector<engine::Ref<sensorPosicion>>& sensores);

  private:
    void marcar(bool dentro);
};
