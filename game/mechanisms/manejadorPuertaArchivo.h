#pragma once
// The archive's door with a card reader: the card slides in, the reader's lamp lights, the
// way in opens and the camera leaves the reader. Without the card the reader sounds, the
// handle jerks and the unlit lamp flashes red three times; every click does so anew.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/containers/contenedorItem.h"
#include "game/exploration/manejadorRegresar.h"

class manejadorPuertaArchivo : public contenedorItem {
  public:
    engine::Ref<engine::AudioSource> sonido;     // own unless set; its clip is the refusal
    engine::Ref<manejadorRegresar> regresar;     // the scene's back button
    engine::Ref<engine::MeshRenderer> luz;       // the reader's lamp
    engine::MaterialPtr apagado, encendido;      // unlit, lit
    engine::Ref<engine::Object> tarjeta;         // the card model
    engine::Ref<engine::Object> manecilla;       // the handle
    engine::Ref<engine::Object> volumenAbierto;  // through the doorway
    engine::ClipPtr sAbierto;
    std::string llaveSalvado;
    bool resuelto = false;  // open, as loaded at creation

    static constexpr float kRetrasoSalir = 1;

    void salir();
    void abrir();
    void animarAbierto() override;
    void animarCerrado();
    void parpadear();

  protected:
    Forma forma() override { return {&sonido, nullptr, &resuelto, llaveSalvado}; }
    void restaurar() override;

  private:
    void encender();
    engine::Tween golpe_;
    engine::Color reposo_{0, 0, 0, 1};  // the unlit lamp's glow before any flash
};
