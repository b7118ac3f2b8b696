#pragma once
// The message panel: one short text over a half-transparent background, which fades away
// after a stay. A new message replaces the one on screen at once.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

class mostrarMensaje : public engine::Component {
  public:
    engine::Ref<engine::Text> mensaje;
    engine::Ref<engine::Image> fondo;  // found at creation: the image on the panel's object
    engine::Color colorTexto = engine::Color::white();

    void start() override;
    // Runs when a message with an end hook has faded; nothing to do yet.
    void apagar();

    // Stay `duracion` seconds in `color`, no end hook.
    void MostrarMensaje(float duracion, const std::string& texto, engine::Color color);
    // Stay 4 s in `color`.
    void MostrarMensaje(const std::string& texto, engine::Color color);
    // Stay `duracion` seconds in colorTexto.
    void MostrarMensaje(float duracion, const std::string& texto);
    // Stay 4 s in colorTexto.
    void MostrarMensaje(const std::string& texto);
    // Stops the text's fades (the background goes on), leaving the text as it is now.
    void cancelarMensaje();

    static constexpr float kEstancia = 4;
    static constexpr float kOpacidadFondo = 0.5f;
    static constexpr float kFundido = 1;

  private:
    void mostrar(float estancia, const std::string& texto, engine::Color color, bool conFin);
};
