#pragma once
// Sets the display mode when a scene starts: the display's own resolution, full screen, at a
// preferred 30 Hz; on the two console platforms vertical sync goes on as well.

#include <string>

#include "engine/core/component.h"

class configurator : public engine::Component {
  public:
    static constexpr int kRefresco = 30;  // Hz
    // The platform names the device reports for the consoles that need vertical sync.
    static bool esConsolaConSincronia(const std::string& plataforma);

    void start() override;
};
