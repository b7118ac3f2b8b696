#pragma once
// The suit lying in the scene: taken like an item, recorded under its key, but it does not
// enter the inventory.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "game/inventory/recogida.h"

class tomarTraje : public engine::Component {
  public:
    std::string llaveSalvado;
    engine::Ref<engine::AudioSource> sonido;  // found at creation, possibly absent
    bool tomado = false;
    recogida::Mallas meshes;
    bool esReactivo = false;  // declared like the item pick-up's; the suit ignores it

    void start() override;
    void desactivar();
    void onClick() override;
};
