#pragma once
// The king of the chess set rises a little a second after the scene starts.

#include "engine/core/component.h"

class animarRey : public engine::Component {
  public:
    static constexpr float kAltura = 0.17f;  // local Y
    static constexpr float kDuracion = 2;
    static constexpr float kRetraso = 1;

    void start() override;
};
