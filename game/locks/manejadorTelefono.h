#pragma once
// The telephone's keypad: dialling its number anywhere in what was dialled sends the player
// back from the close-up and slides the drawer under it open.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/tracked.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/locks/cerraduraCodigo.h"

class manejadorTelefono : public cerraduraCodigo {
  public:
    std::string numeroActual;  // everything dialled since the scene was loaded
    std::string numero;        // the code
    engine::Ref<manejadorRegresar> botonRegresar;
    engine::Ref<engine::Object> gaveta;     // the drawer, opening to the own clip
    engine::ClipPtr sTelefono;              // played when the player is sent back
    engine::Ref<engine::Object> contenido;  // in the drawer, hidden until solved

    static constexpr const char* kLlave = "telefonoResuelto";
    static constexpr float kGavetaAbierta = -0.24f;  // drawer's local X when open
    static constexpr float kRetrasoRegresar = 0.5f;
    static constexpr float kRetrasoResolver = 1.5f;
    static constexpr float kDuracionGaveta = 1;

    void resolver();
    void regresar();

  protected:
    std::string& entrada() override { return numeroActual; }
    const std::string& codigo() const override { return numero; }
    std::string llave() const override { return kLlave; }
    void alResolver() override;
    void mostrarAbierto() override;

  private:
    void mostrarContenido();
};
