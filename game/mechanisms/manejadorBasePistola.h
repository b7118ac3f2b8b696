#pragma once
// The archive's gun base. When a gun leaves it, the room locks: the room's screens give way
// to a typed lock text, the computer light turns red, the door light comes on and the back
// button is hidden. A gun put on the base unlocks it: the plasma gun then lies there to be
// taken again (which locks the room again); the toy gun unlocks the room for good.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/light.h"
#include "engine/ui/graphic.h"
#include "game/core/Texto.h"
#include "game/inventory/Item.h"
#include "game/inventory/inventario.h"
#include "game/messages/mostrarMensaje.h"

class manejadorBasePistola : public engine::Component, public TextosApertura {
  public:
    static constexpr const char* kCerrado = "archivoCerrado";
    static constexpr const char* kPlasmaColocada = "falsaPlasmaColocada";
    static constexpr const char* kJugueteColocada = "pistolaJugueteColocada";
    static constexpr const char* kEntregada = "pistolaEntregadaPrimeraVez";
    static constexpr const char* kPlasmaTomada = "plasmaBTomada";
    static constexpr float kEscritura = 2, kLuces = 1, kPuertaEncendida = 60;

    std::vector<engine::Ref<engine::Object>> pantallas;  // shown while unlocked
    engine::Ref<engine::Text> pantalla;                  // the lock screen
    engine::Ref<engine::Light> luzPC, puerta;
    engine::Ref<engine::Object> botonRegresar;
    engine::Ref<::inventario> inventario;  // found at creation
    ItemPtr pistolaItem, pistolaJugete;
    engine::Ref<engine::Object> pistolaPlasma, pistolaJuguete;  // the models on the base
    engine::Ref<engine::Object> mensajero;
    engine::Ref<mostrarMensaje> notificacion;
    bool itemConsumible = true;
    float retraso = 0;
    bool resuelto = false;  // the toy gun was placed in this visit
    bool vacio = false;     // empty: accepts a gun
    bool cerrado = false;   // locked at creation

    void seleccionarIdioma();
    void start() override;
    void ColocarPistolaPlasma();
    void ColocarPistolaJuguete();
    void abrirPuerta();
    void cerrarPuerta();
    void mostrarMensajeCerrado();
    void onClick() override { Interactuar(); }
    void Interactuar();
    void ocultarRegresar();

  private:
    void bloquear();
    void guardar(const char* llave, bool valor);
};
