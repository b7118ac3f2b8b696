#pragma once
// The options screen: the restart and language panels, and the way back to the menu or on
// to the credits. The screen reloads itself after a language change so that every label
// picks its text again.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/canvas_group.h"
#include "game/inventory/inventario.h"

class manejadorOpciones : public engine::Component {
  public:
    engine::Ref<engine::Object> panelReiniciar;
    engine::Ref<engine::Object> panelLenguaje;
    engine::Ref<inventario> inv;              // found: the object named "Inventario"
    engine::Ref<engine::AudioSource> sonido;  // found: the button sound
    engine::Ref<engine::CanvasGroup> padre;   // found: the group of the main controls

    static constexpr const char* kLlaveIdioma = "IdiomaActual";
    static constexpr float kVelocidad = 2;
    static constexpr float kVelocidadIdioma = 3;

    void start() override;
    void MostrarPanelReiniciar();
    void MostrarPanelLenguaje();
    void CerrarPaneles();
    void EliminarJuego();
    void volverMenu();
    void cambiaraIngles();
    void cambiaraEspanol();
    void cambiaraItaliano();
    void cambiaraFrances();
    void cambiaraAleman();
    void mostrarCreditos();

  private:
    void mostrarPanel(bool reiniciar);
    void cambiarIdioma(const char* codigo);
    void tocar();
};
