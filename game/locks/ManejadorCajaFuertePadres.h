#pragma once
// The parents' safe: a keypad with a display that shows everything typed, and a reset key
// that clears it. The code swings the safe door open; the player stays at the safe.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/tracked.h"
#include "engine/ui/graphic.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/locks/cerraduraCodigo.h"

class ManejadorCajaFuertePadres : public cerraduraCodigo {
  public:
    engine::Ref<engine::Object> CajaFuerte;  // the safe door, opening to the own clip
    engine::Ref<engine::Object> contenido;   // what the safe holds
    engine::Ref<engine::Text> pantalla;      // the display
    std::string numeroActual;                // typed since the last reset
    std::string numero;                      // the code
    engine::Ref<manejadorRegresar> botonRegresar;
    engine::ClipPtr sResuelto;

    static constexpr const char* kLlave = "cajaFuertePadresResuelta";
    static constexpr const char* kPantallaResuelta = "807162";
    static constexpr float kGiroPuerta = 110;  // degrees about the door's local vertical
    static constexpr float kDuracionPuerta = 2;
    static constexpr float kRetrasoResolver = 1.5f;

    void reiniciarNumero();
    void resolver();
    // Not scheduled: a solved safe leaves the player looking into it.
    void regresar();

  protected:
    std::string& entrada() override { return numeroActual; }
    const std::string& codigo() const override { return numero; }
    std::string llave() const override { return kLlave; }
    void anotar(const std::string& texto) override;
    void alResolver() override;
    void mostrarAbierto() override;

  private:
    void mostrarPantalla(const std::string& texto);
    void mostrarContenido();
};
