#pragma once
// The inventory bar: five slots that slide in and out at the edge of the screen, holding the
// items picked up in the order they were taken, one of them in hand. The carried items are
// saved under "arregloItems" at every change.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/inventory/Item.h"

class BaseDatosItems;
namespace engine {
class Runtime;
}

class inventario : public engine::Component {
  public:
    static constexpr int32_t numeroItems = 5;
    engine::Ref<engine::Object> LibretaAnimada;
    engine::Ref<engine::Image> MarcoNombre;
    BaseDatosItems* baseDatos = nullptr;  // found at creation: the game's item database
    std::string IconoInv;                 // picture of an empty slot
    std::vector<ItemPtr> items;           // runtime: carried, in order of acquisition
    std::vector<engine::Ref<engine::Image>> imagenesItems =
        std::vector<engine::Ref<engine::Image>>(5);
    std::vector<int32_t> guardador;  // runtime: the ids of `items`, the saved form
    ItemPtr itemSeleccionado;        // runtime: the item in hand
    engine::Ref<engine::Text> nombre;
    engine::Ref<engine::RectTransform> panelInventario;
    engine::Ref<engine::RectTransform> boton;
    engine::Ref<engine::RectTransform> posAbierto, posCerrado;
    bool animando = false;
    bool abierto = false;
    // Saved ids the item database does not know (a damaged save, or items.json lost an
    // item). They are kept and written back after `guardador`, so the player's items are
    // not destroyed by a fault in the content; they show again once the database knows them.
    std::vector<int32_t> idsDesconocidos;

    static constexpr const char* kLlave = "arregloItems";
    static constexpr float kDuracionDeslizar = 1;
    static constexpr float kDuracionMarco = 0.5f;

    // The scene's inventory: the object named "Inventario", else the only one of the scene.
    static inventario* buscar(engine::Runtime& rt);

    void start() override;
    void mensajeLleno();
    void AgregarItem(const ItemPtr& itemAgregado);
    void liberar();
    void abrirInventario();
    void cerrarInventario();
    void Borrar();
    void ActualizarInventario();
    void salvarInventario();
    void SeleccionarItem(const ItemPtr& item);
    void deseleccionarItem();
    void removerItem(const ItemPtr& item);
    void animarPista();

    // Carried items, the ones past the five slots included.
    int32_t cantidad() const { return static_cast<int32_t>(items.size()); }
    bool lleno() const { return cantidad() >= numeroItems; }

  private:
    void deslizar(const engine::Ref<engine::RectTransform>& destino, float giro);
    void fundirMarco(float alfa, float duracion);
};
