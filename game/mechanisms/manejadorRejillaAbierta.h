#pragma once
// The corridor's open grate, the mouth of a duct: the toy car rushes into it and the game
// goes to the duct's own scene. Back in the corridor the grate shows its passable volume.

#include <string>

#include "engine/audio/audio_source.h"
#include "game/containers/contenedorItem.h"

class manejadorRejillaAbierta : public contenedorItem {
  public:
    static constexpr const char* kLlave = "carritoUsado";

    bool resuelto = false;                         // the car went through, at creation
    engine::Ref<engine::Object> volumenBloqueado;  // the blocked grate
    engine::Ref<engine::Object> volumenAbierto;    // the passable grate
    engine::Ref<engine::Object> carrito;           // the toy-car model
    engine::Ref<engine::Object> destinoCarro;      // marker inside the grate
    std::string destino;                           // the scene to load
    engine::Ref<engine::AudioSource> sonido;       // own

    static constexpr float kCarrera = 2;

    void animarAbierto() override;
    void cambiarEscena();

  protected:
    Forma forma() override { return {&sonido, nullptr, &resuelto, kLlave}; }
    void restaurar() override;
};
