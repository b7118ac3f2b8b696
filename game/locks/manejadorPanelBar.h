#pragma once
// The bar's wall panel: a display and a keypad taking digits in groups of four. A group
// holding the code sends the player back, hides the keypad and swings the two doors open.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/tracked.h"
#include "engine/ui/graphic.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/locks/cerraduraCodigo.h"

class manejadorPanelBar : public cerraduraCodigo {
  public:
    engine::Ref<engine::Text> pantalla;  // the panel's display
    std::string numeroActual;            // the group being typed, at most four
    std::string numero;                  // the code, four digits
    engine::Ref<manejadorRegresar> botonRegresar;
    engine::Ref<engine::Object> puertaI, puertaD;  // left and right doors
    engine::Ref<engine::Object> panel;             // the keypad, hidden once solved
    engine::ClipPtr sResolver;                     // at the code; the doors open to the own clip

    static constexpr const char* kLlave = "barResuelto";
    static constexpr size_t kGrupo = 4;
    static constexpr const char* kRelleno = "----";
    static constexpr const char* kPantallaResuelta = "3145";
    static constexpr float kGiroPuerta = 120;  // degrees about the local vertical
    static constexpr float kDuracionPuertas = 2;
    static constexpr float kRetrasoRegresar = 0.5f;
    static constexpr float kRetrasoResolver = 1.5f;

    void resolver();
    void regresar();

  protected:
    std::string& entrada() override { return numeroActual; }
    const std::string& codigo() const override { return numero; }
    std::string llave() const override { return kLlave; }
    void anotar(const std::string& texto) override;
    void alResolver() override;
    void mostrarAbierto() override;

  private:
    void abrir(float duracion);
};
