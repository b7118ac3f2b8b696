#pragma once
// The garden's key grate: a magnet is lowered through the bars, the glint on the key goes,
// and the key drifts out to the player's hand. The steps beside it hide while it works.

#include <string>

#include "engine/audio/audio_source.h"
#include "game/containers/contenedorItem.h"

class manejadorRejilla : public contenedorItem {
  public:
    bool resuelto = false;                    // opened, as loaded at creation
    engine::Ref<::inventario> inv;            // found at creation
    engine::Ref<engine::AudioSource> sonido;  // own
    engine::Ref<engine::Object> magneto;      // the magnet model
    engine::Ref<engine::Object> llave;        // the key model behind the grate
    ItemPtr item;                             // the key handed over
    engine::Ref<engine::Object> Destino;      // where the key is pulled to
    engine::Ref<engine::Object> brillo;       // the glint marking the key
    engine::Ref<engine::Object> gradas;       // hidden while the magnet works
    std::string llaveSalvado;

    static constexpr float kBajada = 1.5f;  // the magnet going down
    static constexpr float kRetrasoLlave = 1.8f, kDeriva = 1.5f;

    void ocultarBrillo();
    void entregarllave();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, &inv, &resuelto, llaveSalvado}; }
    void restaurar() override;
};
