#pragma once
// The inverted-axis option: a toggle on the options screen, saved under "invertirEje".

#include "engine/core/component.h"
#include "engine/ui/toggle.h"

class opcionInvertireje : public engine::Component {
  public:
    bool activo = false;                 // the stored option
    engine::Ref<engine::Toggle> toggle;  // found: the toggle on its own object

    static constexpr const char* kLlave = "invertirEje";

    void start() override;
    void activarIndicadores();
};
