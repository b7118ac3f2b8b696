#pragma once
// The master-volume slider: one volume over every sound of the game, saved under "vSonido".

#include "engine/core/component.h"
#include "engine/ui/slider.h"

class sonidoGeneral : public engine::Component {
  public:
    float volumenGeneral = 1;
    engine::Ref<engine::Slider> control;  // found: the slider on its own object

    static constexpr const char* kLlave = "vSonido";

    void start() override;
    void update() override;
    void SetVolume(float vol);
};
