#pragma once
// The item-use interaction: an object that needs an item answers a click according to the
// item in hand (none, the right one, another), each with its own message. The right item
// solves it, may be used up, and tells the mechanism on the same object to open.

#include <string>

#include "engine/core/component.h"
#include "game/core/Texto.h"
#include "game/inventory/Item.h"
#include "game/inventory/inventario.h"
#include "game/messages/mostrarMensaje.h"

class usarItem : public engine::Component, public TextosApertura {
  public:
    std::string llaveSalvado;
    engine::Ref<::inventario> inventario;  // found at creation
    bool resuelto = false;                 // restored at creation
    ItemPtr itemRequerido;
    engine::Ref<engine::Object> mensajero;     // found at creation: "MensajeDinamico"
    engine::Ref<mostrarMensaje> notificacion;  // found at creation: the panel on mensajero
    bool itemConsumible = true;
    float retraso = 0;  // seconds before the closed message
    bool mostrarAbierto = false;
    float retrasoAbierto = 0;     // seconds before the open message
    bool animarApertura = false;  // the right item saves the key and sends "animarAbierto"
    bool animarCierre = false;    // a failed attempt sends "animarCerrado"

    void seleccionarIdioma();
    void start() override;
    void mostrarMensajeCerrado();
    void mostrarMensajeAbierto();
    void onClick() override { Interactuar(); }
    void Interactuar();

  private:
    void mostrar(const std::string& texto);
    void fallar();
    void soltarItem();
};
