#pragma once
// The ice cube that the player takes by using the right item on it: it goes into the
// inventory as `item`, its meshes vanish at once and its object goes a second later.

#include <string>

#include "engine/audio/audio_source.h"
#include "game/containers/contenedorItem.h"
#include "game/inventory/recogida.h"

class manejadorCuboHielo : public contenedorItem {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own, possibly absent
    engine::Ref<::inventario> inv;            // found at creation
    recogida::Mallas meshes;                  // filled when it opens
    ItemPtr item;
    std::string llaveSalvado;
    bool resuelto = false;  // taken, as loaded at creation

    static constexpr float kRetrasoDesactivar = 1;  // its sound has a second to play

    void desactivar();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, &inv, &resuelto, llaveSalvado}; }
    void restaurar() override;
};
