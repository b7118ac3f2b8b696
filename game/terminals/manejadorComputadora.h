#pragma once
// The login computer of the pool hall. The punched card goes into its slot (the card's item
// use on the same object sends "animarAbierto"); then a user name and a password are typed
// on its 3D keyboard, each found anywhere in its entry 1.5 s after a letter; once both are
// in, the start key sends "activarPiscina" to the computer's object. Each stage is saved and
// a reload resumes at the stage reached; the entries themselves are never saved.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/ui/graphic.h"
#include "game/core/Texto.h"

class manejadorComputadora : public engine::Component {
  public:
    static constexpr int kMaxEntrada = 20;       // characters an entry holds
    static constexpr float kComprobar = 1.5f;    // from a letter to its check
    static constexpr float kEscritura = 5;       // a screen typed out
    static constexpr float kInsertar = 1;        // the card sliding into the slot
    static constexpr const char* kPrompt = ">";  // the prompts end so: backspace stops there

    engine::Ref<engine::AudioSource> sonido;  // own; its clip beeps at each new screen
    engine::ClipPtr sComputar, sInsertar;
    Texto mTarjeta, mUsuario, mContrasena, mBienvenido, mRanura;
    std::string mensajeTarjeta, mensajeUsuario, mensajeContrasena, mensajeBienvenido, mensajeRanura;
    engine::Ref<engine::Object> destinoPunched;  // the card's place in the slot
    engine::Ref<engine::Text> pantalla;
    bool tarjetInsertada = false;
    bool contrasenaIngresada = false;
    bool usuarioIngresado = false;
    bool piscinaActivada = false;
    std::string usuario = "OSKAR";
    std::string usuarioActual;
    std::string contrasena = "PAPERKITE";
    std::string contrasenaActual;
    std::string llaveTarjeta, llaveUsuario, llaveContrasena, llavePiscina;
    engine::Ref<engine::Object> tarjeta;  // the card model, hidden until inserted

    void seleccionarIdioma();
    void start() override;
    void activarPasoB();
    void activarPasoC();
    void activarPasoD();
    void animarAbierto();
    void backspace();
    void startButton();
    void delete_();
    void salvarPiscina();
    void procesarInput(std::string input);
    void comprobarusuario();
    void comprobarContrasena();

  private:
    // The entry of the stage the terminal is in, or none once both are accepted.
    std::string* entradaActual();
    void nuevaPantalla(const std::string& texto);
    void guardar(const std::string& llave);
    bool leer(const std::string& llave) const;
};
