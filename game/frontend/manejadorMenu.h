#pragma once
// The main menu: play (a new game, through the intro) or continue (the last game scene
// entered), the options, the full edition's store page, and quit.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"

class manejadorMenu : public engine::Component {
  public:
    engine::Ref<engine::Object> botonJugar;
    engine::Ref<engine::Object> botonContinuar;  // hidden in the scene until a game is started
    engine::Ref<engine::AudioSource> sonido;     // found: the title music, if any
    engine::ClipPtr sonidoBoton;
    bool partidaIniciada = false;
    engine::Ref<engine::Object> musicaTitulo;  // found: the object tagged "musicaTitulos"
    engine::Ref<engine::Image> cortina;        // full screen, normally transparent
    std::string destino;                       // where play or continue leads

    static constexpr const char* kLlavePartida = "partidaIniciada";
    static constexpr const char* kLlaveEscena = "escenaActual";
    static constexpr const char* kPrimeraEscena = "Casa_Entrada";
    static constexpr const char* kIntro = "E01_INTRO_B";
    static constexpr float kTransicion = 1;  // music fade and curtain
    static constexpr float kVelocidadJuego = 4;
    static constexpr float kVelocidadOpciones = 2;

    void start() override;
    void transicion();
    void jugar();
    void irIntro();
    void irOpciones();
    void update() override;
    void quitarJuego();
    void mostrarSitio();

  private:
    bool saliendo_ = false;  // a button started a scene change: the menu is on its way out
};
