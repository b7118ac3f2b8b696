#pragma once
// Records the game scene the player is in, so that the main menu can continue there. Game
// scenes carry one; front-end scenes do not.

#include "engine/core/component.h"

class guardarPos : public engine::Component {
  public:
    static constexpr const char* kLlave = "escenaActual";
    void start() override;
};
