#pragma once
// The fuse box opened with its key: the key goes in and turns, the door swings open, the
// voltage read-out falls to "0.0v" and the lamp goes out. Without the key the door rattles.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "game/containers/contenedorItem.h"

class manejadorCajaFusibles : public contenedorItem {
  public:
    engine::Ref<engine::AudioSource> sonido;  // plays every clip; its own source if left empty
    engine::Ref<engine::Object> puerta;       // turns about its own vertical axis
    engine::Ref<engine::Object> llave;        // the key in the lock, hidden until used
    engine::Ref<engine::Text> voltaje;        // the read-out on the box
    engine::Ref<engine::MeshRenderer> luz;    // the indicator lamp
    engine::MaterialPtr apagado;              // the lamp, unlit
    engine::ClipPtr sCerrado, sInsertar, sGirar;
    std::string llaveSalvado;
    bool resuelto = false;  // opened, as loaded at creation

    static constexpr const char* kSinVoltaje = "0.0v";

    void repSonidoGirar();
    void animarCerrado();
    void apagarLuz();
    void AnularCircuito();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, nullptr, &resuelto, llaveSalvado}; }
    void restaurar() override;
};
