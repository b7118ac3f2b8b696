#pragma once
// The archive's file terminal. Every click on a drawer of its filing cabinet adds the
// drawer's name to a record; when the record holds the papers sequence, the papers drawer
// slides out and stays open to be read, and the main screen types its text; when it holds
// the gun sequence, the gun drawer slides out with the gun and the gun base rises, spinning.
// A key of its keyboard types the hint for the next sequence on the hint screen, the letters
// still to come showing as digits.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/ui/graphic.h"
#include "game/core/Texto.h"

class manejadorArchivo : public engine::Component {
  public:
    static constexpr float kGavetaFuera = 2.3f;  // local Z of a drawer slid out
    static constexpr float kBaseArriba = 0.8f;   // local Y of the risen gun base
    static constexpr float kEscrituraMensaje = 5, kRetrasoMensaje = 1;
    static constexpr float kEscrituraPista = 5;
    static constexpr const char* kVacio = "vacio";  // the tag of a drawer that no longer pulls

    engine::Ref<engine::AudioSource> sonido;  // own; the terminal's beep
    engine::ClipPtr sPistola;
    Texto textoMensaje;
    std::string mensaje;
    engine::Ref<engine::Text> pantallaTexto, pantallaPista;
    std::string textoPistaA, textoPistaB;  // the same in every language
    bool primeraVulnerabilidadUsada = false, segundaVulnerabilidadUsada = false;
    std::string clavePapeles, clavePistola;
    std::string claveActual;  // every drawer clicked since the scene was created
    engine::Ref<engine::Object> volumenVisitable;
    engine::Ref<engine::Object> gavetaPistola, gavetaPapele;
    engine::Ref<engine::Object> basePistola;
    engine::Ref<engine::Object> pistola;
    std::string llaveSalvadoA, llaveSalvadoB;

    void actualizarComputadora() {}
    void comprobar();
    void presionartecla();
    void seleccionarIdioma();
    void start() override;
    // A drawer was clicked.
    void agregarGaveta(const std::string& nombre);

  private:
    void abrirPapeles(float duracion);
    void abrirPistola(float duracion);
    bool contiene(const std::string& clave) const;
};
