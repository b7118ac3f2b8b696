#pragma once
// The vault's companion on the door's object: shows the way into the open vault when the
// door says its four bars are down.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tracked.h"

class manejadorBobeda : public engine::Component {
  public:
    engine::Ref<engine::Object> volumen;  // the open vault

    void colocarVolumen();
};
