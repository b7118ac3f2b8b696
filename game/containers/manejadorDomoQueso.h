#pragma once
// The kitchen's cheese dome, lifted during play by the dome's own pick-up (which records the
// key); this only puts it back lifted at creation: the dome and the card under it gone, the
// cheese in reach.

#include <string>

#include "engine/core/component.h"
#include "engine/core/tracked.h"

class manejadorDomoQueso : public engine::Component {
  public:
    bool domoRemovido = false;  // loaded at creation
    std::string llaveSalvado;   // what the dome's lifting records
    engine::Ref<engine::Object> domo;
    engine::Ref<engine::Object> quesoFalso;      // what shows under the dome
    engine::Ref<engine::Object> quesoVerdadero;  // the cheese the player can take

    void start() override;
};
