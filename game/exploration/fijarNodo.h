#pragma once
// A view node: a clickable volume over something worth a closer look. Entering glides the
// camera to the node's viewpoint and shows the back button; leaving (back button or Q)
// brings the camera back and tells the puzzle that lives there.
//
// Nodes form a two-level tree: a secondary node lies inside its parent's view, takes control
// from the parent while it is active and gives it back when left, so that one back press
// leaves exactly one level.

#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "game/core/Evento.h"

namespace engine {
class Collider;
class Image;
}  // namespace engine
class navegacion;

// The fields marked "found" are looked up at creation when the scene left them empty.
class fijarNodo : public engine::Component {
  public:
    engine::Ref<engine::Object> botonRegresar;   // found: the object of the scene's back button
    engine::Ref<engine::Image> spriteRegresar;   // found: the back-button picture
    engine::Ref<engine::Object> personaje;       // found: the player rig "Personaje"
    engine::Ref<navegacion> navegador;           // found: the rig's camera travel
    engine::Ref<engine::Collider> colisionador;  // found: this node's own volume
    engine::Ref<engine::Object> nodo;            // the viewpoint
    engine::Ref<engine::Object> nodoPadre;       // secondary: the parent's viewpoint
    engine::Ref<fijarNodo> objetoPadre;          // secondary: the parent node
    bool esSecundario = false;
    bool nodoActivo = false;
    bool tieneControles = false;
    engine::Ref<engine::Object> controles;
    bool esPuzzle = false;
    engine::Ref<engine::Object> manejador;  // receives "salirPuzzle"
    bool actualizaAyuda = false;
    bool actualizaLibreta = false;

    // Controls appear this long after entering.
    static constexpr float kRetrasoControles = 1.0f;
    static constexpr float kFundidoRegresar = 1.0f;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void start() override;
    void update() override;
    void onClick() override;

    void mostrarRegresar();
    void ocultarRegresar();
    bool IsPointerOverUIObject() const;
    void fijarvista();
    void activarControles();
    void salir();

  private:
    void fundirRegresar(float alfa, bool recibeToques);
    void cerrarControles();
    Evento<>::Suscripcion suscripcion_ = 0;
};
