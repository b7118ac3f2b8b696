#pragma once
// The item in hand, drawn at the pointer: while the inventory has an item selected its
// picture follows the pointer, just below and right of its tip, so the player knows the next
// click uses it; with nothing in hand it is hidden. It lives on a canvas of its own, over the
// rest of the game's UI, and never takes a click.

#include "engine/core/component.h"
#include "engine/core/tracked.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine
class inventario;

class itemEnMano : public engine::Component {
  public:
    engine::Ref<engine::Image> icono;  // the picture, a child of the canvas anchored top-left
    engine::Ref<inventario> inv;       // found at creation: the scene's inventory

    static constexpr float kDesplazamiento = 14;  // canvas units from the pointer's tip

    void start() override;
    void update() override;
};
