#pragma once
// The piano: the notes played show on its little display, and the melody played anywhere in
// them swings a panel open on a hidden compartment, adds the notebook's page, writes a message
// on the display and sends the player back. The entry starts over once it is long.

#include <string>

#include "engine/core/tracked.h"
#include "engine/ui/graphic.h"
#include "game/core/Texto.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/locks/cerraduraCodigo.h"

class manejadorPiano : public cerraduraCodigo {
  public:
    engine::Ref<manejadorRegresar> regresar;
    engine::Ref<engine::Text> pantalla;     // the display
    std::string claveActual;                // notes played since the load or the last reset
    std::string clave;                      // the melody, as the names of its keys
    std::string llaveSalvado;               // the solved flag
    engine::Ref<engine::Object> contenido;  // in the compartment, hidden until solved
    engine::Ref<engine::Object> puerta;     // the panel that swings open
    engine::Ref<engine::Object> sosten;     // the prop that turns aside
    Texto textoMensaje;                     // on the display once solved
    std::string texto;                      // textoMensaje in the language of the creation

    static constexpr size_t kLargoMaximo = 21;  // an entry this long starts over at the next note
    static constexpr float kGiroPuerta = -23;   // degrees about the panel's local Z
    static constexpr float kDuracionPuerta = 1.9f;
    static constexpr float kGiroSosten = 20;  // degrees about the prop's local Z
    static constexpr float kDuracionSosten = 1.8f;
    static constexpr float kRetrasoRegresar = 1.5f;

    // The message is picked here, once: a language changed later shows at the next load.
    void start() override;
    void seleccionarIdioma();
    void actualizarClave(const std::string& nota) { actualizarNumero(nota); }
    void reiniciarNumero();
    void abrirPuerta();
    void spawnItem();
    void regresador();

  protected:
    std::string& entrada() override { return claveActual; }
    const std::string& codigo() const override { return clave; }
    std::string llave() const override { return llaveSalvado; }
    void anotar(const std::string& nota) override;
    void alResolver() override;
    void mostrarAbierto() override;

  private:
    void mostrarPantalla(const std::string& s);
};
