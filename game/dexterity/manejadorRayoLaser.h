#pragma once
// The laboratory's laser. The cake goes on it first (an usarItem beside it sends
// "animarAbierto"); one button moves the lit beam along its row of positions, a second gives it
// the next colour, a third fires. The cake in place, the fourth position and the fifth colour
// exchange the cake for a toy gun; any other shot plays the error sound.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

class manejadorRayoLaser : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own; its clip plays on each selector press
    std::vector<engine::Ref<engine::MeshRenderer>> luces;  // the beam positions, in order
    int posActual = 0;
    int matActual = 0;
    std::vector<engine::MaterialPtr> materiales;  // the beam colours, in order
    engine::MaterialPtr apagado;                  // an unlit position
    engine::Ref<engine::Object> pastel;           // the cake on the device
    engine::Ref<engine::Object> pistola;          // the gun that takes its place
    engine::ClipPtr sCambiar, sError, sColocar;
    std::string llaveSalvado;  // the cake placed; the same key as the usarItem's
    bool pastelColocado = false;
    bool pastelIntercambiado = false;  // as loaded at creation

    static constexpr const char* kIntercambiado = "pastelIntercambiado";
    static constexpr int kPosicion = 3, kColor = 4;  // counted from 0
    static constexpr size_t kPosiciones = kPosicion + 1, kColores = kColor + 1;

    void start() override;
    void cambiarPosicion();
    void cambiarColor();
    void Comprobar();
    void cambiazo();
    void animarAbierto();

  private:
    // False, with a log line, for a device without positions or colours.
    bool armado() const;
    void iluminar();
    void volumenPropio(bool habilitado);
};
