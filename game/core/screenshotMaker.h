#pragma once
// F saves a screenshot named after the scene and a counter of this run: Casa_Entrada3.png.

#include <cstdint>

#include "engine/core/component.h"

class screenshotMaker : public engine::Component {
  public:
    int32_t contador = 0;
    void update() override;
};
