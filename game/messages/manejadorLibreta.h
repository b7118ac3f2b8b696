#pragma once
// The notebook: a view of pages leafed with two arrows, opened and closed with its button.
// The current page is kept while the view is closed, so the notebook reopens on it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"

class manejadorLibreta : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // found: page and opening sound
    engine::Ref<engine::Image> boton;
    std::string abierto, cerrado;  // the button's picture while open and while closed
    engine::Ref<engine::Object> Libreta;
    std::vector<engine::Ref<engine::Object>> paginas;  // in leafing order
    bool libretaAbierta = false;
    int32_t pagActual = 0;

    // Makes `pagina` the current page and shows it alone.
    void mostraPagina(int pagina);
    void cambiarDerecha();
    void cambiarIzquierda();
    void start() override;
    void abrirLibreta();
    void cerrarLibreta();
    void accionar();
};
