#pragma once
// The floating box that drifts to the player and yields its item; the door and the button
// beside it hide while it drifts.

#include <string>

#include "engine/audio/audio_source.h"
#include "game/containers/contenedorItem.h"

class manejadorFlotante : public contenedorItem {
  public:
    bool resuelto = false;  // opened, as loaded at creation
    std::string llaveSalvado;
    engine::Ref<::inventario> inv;            // found at creation
    engine::Ref<engine::AudioSource> sonido;  // own
    ItemPtr item;
    engine::Ref<engine::Object> caja;           // the box
    engine::Ref<engine::Object> destino;        // where the box ends
    engine::Ref<engine::Object> puerta, boton;  // hidden while the box drifts

    static constexpr float kDuracionDeriva = 2;

    void entregarItem();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, &inv, &resuelto, llaveSalvado}; }
    void restaurar() override;
};
