#pragma once
// Melting the ice around the cake with heat: the heaters glow, the ice shrinks to nothing,
// the cake goes into the inventory and the glow fades. It keeps no save key: the usarItem
// beside it, created solved, is what keeps the melting from running twice.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "game/containers/contenedorItem.h"

class manejadorDerretirHielo : public contenedorItem {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own
    engine::Ref<engine::Object> cuboHielo;    // the ice-cube model
    engine::Ref<engine::Object> pastel;       // the cake model
    ItemPtr item;                             // the cake
    engine::Ref<::inventario> inv;            // found at creation
    engine::ClipPtr sDerretir, sTomar;
    std::vector<engine::Ref<engine::MeshRenderer>> calores;  // the heat glows

    void entregarPastel();
    void derretirHielo();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, &inv, nullptr, {}}; }

  private:
    void fundirCalores(float alfa, float duracion, float retraso);
};
