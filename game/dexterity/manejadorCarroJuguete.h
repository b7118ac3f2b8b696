#pragma once
// The duct's short scene. Entered after the toy car was sent through the grate, the car
// shoots to its mark and knocks the broom over, and the game fades back to the corridor;
// entered otherwise, it only shows its message.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"

class manejadorCarroJuguete : public engine::Component {
  public:
    static constexpr const char* kPasillo = "Bunker02_PasilloDistribuidor";

    engine::Ref<engine::AudioSource> sonido;   // own
    engine::Ref<engine::Object> carrito;       // the toy car
    engine::Ref<engine::Object> escoba;        // the broom
    engine::Ref<engine::Object> destinoCarro;  // the car's end position and orientation
    engine::ClipPtr sCarro, sEscoba;
    bool resuelto = false;  // the key's value at creation
    std::string llaveSalvado;

    static constexpr float kEsperaCarro = 0.4f, kEsperaMensaje = 0.7f;

    void start() override;
    void MostrarMensaje();
    void repSonidoCarro();
    void repSonidoEscoba();
    void regresar();
    void botarEscoba();

  private:
    void sonarUnaVez(const engine::ClipPtr& clip);
};
