#pragma once
// The typewriter: every key typed also lands on the sheet. Typing the word anywhere sends
// the player back and records it; the saved flag is all it leaves, for the scene objects
// that show or hide by it.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/tracked.h"
#include "engine/ui/graphic.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/locks/cerraduraCodigo.h"

class manejadorMaquina : public cerraduraCodigo {
  public:
    std::string claveActual;  // everything typed since the scene was loaded
    std::string clave;        // the word
    engine::Ref<manejadorRegresar> botonRegresar;
    engine::ClipPtr sTelefono;        // played when the player is sent back
    engine::Ref<engine::Text> papel;  // the sheet in the machine

    static constexpr const char* kLlave = "maquinaResuelta";
    static constexpr float kRetrasoRegresar = 0.5f;
    static constexpr float kRetrasoResolver = 1.5f;

    void resolver();
    void regresar();

  protected:
    std::string& entrada() override { return claveActual; }
    const std::string& codigo() const override { return clave; }
    std::string llave() const override { return kLlave; }
    void anotar(const std::string& texto) override;
    void alResolver() override;
    void mostrarAbierto() override {}  // nothing in the scene changes
};
