#pragma once
// The archive's gun case: opened with its key (the item use on the same object sends
// "animarAbierto"), its lid lifts on the cartridge, and as it shuts the gun goes to the
// inventory, the case is put away and the room locks. Without the key the lid only jerks.

#include <string>

#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/physics/collider.h"
#include "game/inventory/Item.h"
#include "game/inventory/inventario.h"

class manejadorPistolaArchivo : public engine::Component {
  public:
    engine::Ref<engine::Object> tapa;      // the lid, turned about its local Z
    engine::Ref<engine::Object> cartucho;  // shown when the lid opens
    ItemPtr item;                          // the gun handed out
    engine::Ref<inventario> inv;           // found at creation
    std::string llaveSalvado;
    bool entregado = false;                     // loaded at creation
    engine::Ref<engine::Collider> basePistola;  // the gun base's volume

    void start() override;
    void entregarItem();
    void animarCerrado();
    void mostrarCartucho();
    void animarAbierto();
};
