#pragma once
// The children's toy race track. With the battery the compartment lid opens, the battery
// drops in, the lid shuts and the car drives its path on the track; after a while the camera
// leaves, the car is whisked to the sign and vanishes, the sign rises with its clue and the
// notebook gains the page. Without the battery the lid only pops open and shut.

#include <string>

#include "engine/audio/audio_source.h"
#include "game/containers/contenedorItem.h"
#include "game/exploration/manejadorRegresar.h"

class manejadorPistaAutos : public contenedorItem {
  public:
    engine::Ref<engine::AudioSource> sonido;     // own; its clip plays when the car vanishes
    engine::Ref<engine::Object> tapadera;        // the lid; turns about its own X axis
    engine::Ref<engine::Object> bateria;         // the battery model; hidden until used
    engine::Ref<engine::Object> destinoBateria;  // its place in the compartment (local)
    engine::Ref<engine::Object> carrito;         // the car, with its PathAnimation
    engine::Ref<engine::Object> poster;          // the sign that rises
    engine::Ref<manejadorRegresar> regresar;     // the scene's back button
    engine::ClipPtr sColocar, sElectrico;
    bool resuelto = false;
    std::string llaveSalvado;
    bool animando = false;  // a refusal is running

    static constexpr float kConduccion = 5.5f;  // the car's drive before the sign

    void liberar();
    void activarBateria();
    void animarAbierto() override;
    void animarCerrado();
    void activarCarro();
    void quitarAuto();
    void activarRotulo();

  protected:
    Forma forma() override { return {&sonido, nullptr, &resuelto, llaveSalvado}; }
    void restaurar() override;
};
