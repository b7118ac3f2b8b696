#pragma once
// What every box, appliance and fixture that opens with one inventory item shares. The
// usarItem on the same object decides on the item, saves the opened state and sends
// "animarAbierto" (or "animarCerrado" after a failed attempt); the container only plays its
// own sequence with its sounds, hands over what it holds, and at creation shows itself open
// when its save key says it was opened before. It never writes the key.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tracked.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/inventory/Item.h"
#include "game/inventory/inventario.h"

class contenedorItem : public engine::Component {
  public:
    // Its own audio source where it has none yet, the scene's inventory for those that hand
    // over, the opened flag from the save key, and the opened state when the flag is set.
    void start() override;
    // A sequence still owing its item when the container goes (the scene is left during it)
    // hands it over now: the usarItem has saved the container as opened, so it never runs
    // again and the item would be lost for good.
    void onDestroy() override;

    virtual void animarAbierto() = 0;

  protected:
    // Where each container keeps the fields of the shared shape.
    struct Forma {
        engine::Ref<engine::AudioSource>* sonido;  // filled with the own source when empty
        engine::Ref<::inventario>* inv = nullptr;  // null: it hands nothing over
        bool* abierto = nullptr;                   // null: nothing to restore
        std::string llave;                         // the save key; empty: none
    };
    virtual Forma forma() = 0;
    // The opened state, at once and silent: zero-duration steps, no item handed over.
    virtual void restaurar() {}

    static void mostrar(const engine::Ref<engine::Object>& o, bool visible) {
        if (o) o->setActive(visible);
    }
    // The own source's clip, or one clip once over it.
    void sonar();
    void sonarUnaVez(const engine::ClipPtr& clip);
    // Its own volumes of that kind stop taking clicks.
    template <class V = engine::Collider>
    void apagarVolumen() {
        for (V* v : object().getComponents<V>()) v->setEnabled(false);
    }
    // Into the scene's inventory; with none (or one going with the scene), straight into the
    // saved list, so that the next scene's inventory shows it. It settles what is owed.
    void entregar(const ItemPtr& item);
    // An item to be handed over when a running step ends: owed from now, and given when the
    // container goes if no hand-over came first.
    void deber(const ItemPtr& item) { debido_ = item; }
    // A refusal: `clip` once and a rattle of `pieza`. Each refusal starts its own; a rattle
    // still running is finished first, so that quick clicks cannot leave the part turned off
    // its rest.
    void rechazar(const engine::Ref<engine::Object>& pieza, engine::Vec3 golpe,
                  const engine::ClipPtr& clip);

  private:
    ItemPtr debido_;
    engine::Tween traba_;
};
