#pragma once
// The entrance of the secret room: once the sauna has been unlocked (in this or an earlier
// run), the room's view node volume is reachable from the scene's start.

#include "engine/core/component.h"
#include "engine/core/tracked.h"

class manejadorEntradaCuarto : public engine::Component {
  public:
    bool abierto = false;
    engine::Ref<engine::Object> volumenCuartoSecreto;  // inactive in the scene

    static constexpr const char* kLlave = "saunaDesbloqueado";

    void start() override;
};
