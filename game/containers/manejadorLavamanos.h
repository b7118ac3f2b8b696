#pragma once
// The bathroom's blocked sink: the wrench works the trap, the camera leaves the close view,
// the standing water drains away and the taps are back in place.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/liquid_surface.h"
#include "game/containers/contenedorItem.h"
#include "game/exploration/manejadorRegresar.h"

class manejadorLavamanos : public contenedorItem {
  public:
    engine::Ref<engine::AudioSource> sonido;   // own
    engine::Ref<engine::Object> llaves;        // the taps; shown once fixed
    engine::Ref<engine::Object> aguaAtascada;  // the standing water, with its liquid surface
    engine::Ref<engine::Object> llaveTuercas;  // the wrench at work
    engine::ClipPtr sVertir, sWrench;
    engine::Ref<manejadorRegresar> regresar;  // the scene's back button
    float nivelAgua = 0.5f;  // written to the liquid every frame; starts at the blocked level
    std::string llaveSalvado;
    bool resuelto = false;  // fixed, as loaded at creation

    void repSonidoWrench();
    void salir();
    void quitarObjeto();
    void repSonidoVertir();
    void animarAbierto() override;
    void update() override;

  protected:
    Forma forma() override { return {&sonido, nullptr, &resuelto, llaveSalvado}; }
    void restaurar() override;
};
