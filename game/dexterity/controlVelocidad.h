#pragma once
// Sets how fast every animation of the game runs while it is in the scene, and starts a
// vehicle's path when F goes down. The speed is put back to normal when it is switched off or
// its scene goes, so that no later scene runs at its factor (nor stands frozen at 0).

#include "engine/core/component.h"
#include "engine/core/tracked.h"

class controlVelocidad : public engine::Component {
  public:
    float velocidadAutoA = 1;              // the global animation time factor
    engine::Ref<engine::Object> vehiculo;  // carries a PathAnimation

    void update() override;
    void onDisable() override { normal(); }
    void onDestroy() override { normal(); }

  private:
    void normal();
};
