#pragma once
// An item lying in the scene: a click puts it into the inventory and takes it out of the
// scene for good.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "game/inventory/Item.h"
#include "game/inventory/inventario.h"
#include "game/inventory/recogida.h"

class tomarItem : public engine::Component {
  public:
    ItemPtr item;
    std::string llaveSalvado;
    engine::Ref<inventario> inv;              // found at creation
    bool tomado = false;                      // replaced by the stored value when the key exists
    engine::Ref<engine::AudioSource> sonido;  // found at creation, possibly absent
    recogida::Mallas meshes;
    bool esReactivo = false;  // taking it also sends "accion"

    void start() override;
    void desactivar();
    // Lies there to be taken again: the volume on, the meshes shown, the pending hide dropped.
    void rearmar();
    void onClick() override;
};
