#pragma once
// The chest freezer with a padlock: the camera leaves the close view, the padlock goes, the
// latch and the lid open on the contents. Without the key the padlock rattles.

#include <string>

#include "engine/audio/audio_source.h"
#include "game/containers/contenedorItem.h"
#include "game/exploration/manejadorRegresar.h"

class manejadorFreezer : public contenedorItem {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own
    engine::Ref<engine::Object> tapa;         // the lid
    engine::Ref<engine::Object> candado;      // the padlock
    engine::Ref<engine::Object> seguro;       // the latch
    engine::ClipPtr sCerrado, sAbrir, sPuerta;
    engine::Ref<engine::Object> contenido;
    engine::Ref<manejadorRegresar> regresar;  // the scene's back button
    std::string llaveSalvado;
    bool resuelto = false;  // opened, as loaded at creation

    void repSonidoAbrir();
    void repSonidoPuerta();
    void animarCerrado();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, nullptr, &resuelto, llaveSalvado}; }
    void restaurar() override;

  private:
    void abrir();
};
