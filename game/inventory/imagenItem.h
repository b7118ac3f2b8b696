#pragma once
// One slot of the inventory bar: the item it shows, and the selection when it is clicked.

#include "engine/core/component.h"
#include "game/inventory/Item.h"
#include "game/inventory/inventario.h"

class imagenItem : public engine::Component {
  public:
    ItemPtr item;                 // set by the inventory
    engine::Ref<inventario> inv;  // found at creation

    static constexpr float kBajoRanura = 10;  // the name stands this far under its slot

    void start() override;
    // Bound to the slot's button.
    void seleccionarItem();
    void actualizarPosNombre();
};
