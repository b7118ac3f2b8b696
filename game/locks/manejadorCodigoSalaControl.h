#pragma once
// The control room's keypad. Its keys write straight into the entry and the code is looked
// for when a key is back up. The code lights the open button instead of the closed one,
// enables an object of the room and sends the player back.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/tracked.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/locks/cerraduraCodigo.h"

class manejadorCodigoSalaControl : public cerraduraCodigo {
  public:
    std::string clave;                        // the code
    std::string claveActual;                  // everything typed since the scene was loaded
    engine::Ref<engine::Object> volumenSala;  // enabled once solved
    std::string llaveSalvado;
    engine::Ref<manejadorRegresar> regresar;
    engine::Ref<engine::MeshRenderer> botonAbierto, botonCerrado;  // the two indicators
    engine::MaterialPtr original, encendido;                       // unlit and lit

    static constexpr float kRetrasoRegresar = 1;

    void regresador();

  protected:
    std::string& entrada() override { return claveActual; }
    const std::string& codigo() const override { return clave; }
    std::string llave() const override { return llaveSalvado; }
    bool compruebaAlPulsar() const override { return false; }
    void alResolver() override;
    void mostrarAbierto() override;
};
