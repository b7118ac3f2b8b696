#pragma once
// What the mechanisms that take several inventory items share: the item check of a click
// (nothing in hand, one of the required items, another item), each required item saved
// under its own key the moment it is used and placed with its own animation, in any order,
// and the placed items put back at creation. Each mechanism says which items it needs, how
// an item is placed and what completion does.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tracked.h"
#include "game/core/Texto.h"
#include "game/inventory/Item.h"
#include "game/inventory/inventario.h"
#include "game/messages/mostrarMensaje.h"

class receptorItems : public engine::Component, public TextosApertura {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own; its clip sounds a completion
    engine::Ref<::inventario> inventario;     // found at creation
    bool resuelto = false;                    // complete: every click is ignored
    engine::Ref<engine::Object> mensajero;    // found at creation: "MensajeDinamico"
    engine::Ref<mostrarMensaje> notificacion;
    bool itemConsumible = true;
    float retraso = 0;            // seconds before the closed message
    bool animarApertura = false;  // a matching item takes effect
    bool animarCierre = false;    // a failed attempt sends "animarCerrado"

    // Own audio source, the placed flags, the inventory and the message panel, the texts,
    // then the saved scene.
    void start() override;
    void onClick() override { Interactuar(); }
    void Interactuar();
    void mostrarMensajeCerrado();
    // The open, closed and other-item texts in the current language; a mechanism with more
    // texts adds its own.
    virtual void seleccionarIdioma();

  protected:
    // One required item: the item, its save key and its placed flag.
    struct Requerido {
        const ItemPtr& item;
        const std::string& llave;
        bool& colocado;
    };
    virtual std::vector<Requerido> requeridos() = 0;
    // The i-th required item was used: its flag and key are set; animate it into place.
    virtual void colocar(size_t i) = 0;
    // The placed items, and what they complete, at once and silent.
    virtual void restaurar() = 0;

    // For mechanisms with one piece model per required item, in the same order. A piece is
    // in place when it is shown; one the scene left out counts by its placed flag.
    bool todasPuestas(const std::vector<engine::Ref<engine::Object>>& piezas);
    void mostrarColocadas(const std::vector<engine::Ref<engine::Object>>& piezas);
    static void mostrarObjeto(const engine::Ref<engine::Object>& o, bool visible) {
        if (o) o->setActive(visible);
    }
    void sonarUnaVez(const engine::ClipPtr& clip);
    // Writes true under a key; no key, no write.
    void guardar(const std::string& llave);

  private:
    void fallar();
};
