#pragma once
// The cactus that yields an item once the glove is used on it; the glint that marks the spot
// goes. Its save key is fixed: "guanteUsado".

#include "engine/audio/audio_source.h"
#include "game/containers/contenedorItem.h"

class manejadorCatus : public contenedorItem {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own
    engine::Ref<::inventario> inv;            // found at creation
    ItemPtr item;
    engine::Ref<engine::Object> brillo;  // the glint
    bool resuelto = false;               // searched, as loaded at creation

    static constexpr const char* kLlave = "guanteUsado";

    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, &inv, &resuelto, kLlave}; }
    void restaurar() override;
};
