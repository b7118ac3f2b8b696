#pragma once
// Shows or hides one object according to a saved flag, read again each time it is enabled.

#include <string>

#include "engine/core/component.h"

class estadoItem : public engine::Component {
  public:
    std::string llaveSalvado;
    bool activo = false;  // the loaded value
    engine::Ref<engine::Object> objeto;

    void onEnable() override;
};
