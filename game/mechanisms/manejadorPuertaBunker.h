#pragma once
// A bunker security door: its card slot, lever and small screen. It never looks at items: the
// card reader (or a usarItem) beside it decides and sends "animarAbierto", "animarCerrado",
// "animarVerde" or "animarMorada". The opening card stays in the slot, the screen turns to
// its open look, the unlock sound plays twice and the player is sent back out of the view; a
// refused card goes in, comes back out and is hidden while the lever is pulled and the
// screen blinks; without a card the lever is pulled and the screen blinks. A door saved open
// shows its card in the slot and its screen lit at creation, silently.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tracked.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/exploration/manejadorRegresar.h"

class manejadorPuertaBunker : public engine::Component {
  public:
    static constexpr float kTarjetaPuesta = 0.12f;  // local Y of the card left in the slot
    static constexpr float kTarjetaDentro = 0.05f;  // a refused card in...
    static constexpr float kTarjetaFuera = 0.4f;    // ...and out again
    static constexpr float kRetrasoAbrir = 1;       // from the unlock to leaving the view

    engine::Ref<engine::AudioSource> sonido;  // own
    engine::Ref<engine::Object> palanca;
    engine::Ref<engine::Object> tarjetaMorada, tarjetaVerde;
    engine::Ref<engine::MeshRenderer> pantalla;  // the door object's own mesh, at creation
    engine::Color colorInicial{1, 1, 1, 1};      // the screen's colour at creation
    engine::MaterialPtr abierto;                 // the screen's open look
    engine::Ref<engine::Object> volumenAbierto;  // activated on unlock
    bool desbloqueado = false;                   // as loaded at creation
    std::string llaveSalvado;                    // written by the reader beside it
    engine::ClipPtr sDesbloquear, sPalanca;
    engine::Ref<manejadorRegresar> regresar;
    bool esIzquierda = false;  // left-hand door: green card, the left lever poses

    void start() override;
    void abrir();
    void desbloquear();
    void repSPalanca();
    void encenderluz();
    void animarAbierto();
    void animarCerrado();
    void animarVerde();
    void animarMorada();

  private:
    engine::Ref<engine::Object>& tarjetaPropia() {
        return esIzquierda ? tarjetaVerde : tarjetaMorada;
    }
    void rechazar(const engine::Ref<engine::Object>& tarjeta);
    void sonarUnaVez(const engine::ClipPtr& clip);
};
