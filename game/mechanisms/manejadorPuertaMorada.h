#pragma once
// The card reader of a bunker door that knows three cards. The repaired card opens: the door
// is saved open and told to animate, and the card is used up. The purple and the green card
// are refused, each with its own message once the card has come back out, and both stay in
// the inventory (nothing else in the game may ever need them again). No card, or another
// item, pulls the lever. Once the door was saved open, the next creation ignores every click.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tracked.h"
#include "game/core/Texto.h"
#include "game/inventory/Item.h"
#include "game/inventory/inventario.h"
#include "game/messages/mostrarMensaje.h"

class manejadorPuertaMorada : public engine::Component {
  public:
    static constexpr float kRetrasoRechazo = 4;  // the card's way in and out

    engine::Ref<engine::AudioSource> sonido;  // own
    engine::ClipPtr sAbierto;                 // once for each of the three cards
    std::string llaveSalvado;
    engine::Ref<::inventario> inventario;  // found at creation
    bool resuelto = false;                 // loaded at creation: every click is ignored
    ItemPtr tarjetaMorada, tarjetaVerde, tarjetaReparada;
    engine::Ref<engine::Object> mensajero;  // "MensajeDinamico", found at creation
    engine::Ref<mostrarMensaje> notificacion;
    bool itemConsumible = true;  // the repaired card is used up
    float retraso = 0;           // seconds before the no-card message
    Texto mMorada, mVerde, mCerrado, mAlternativo;
    std::string mensajeMorada, mensajeVerde, mensajeCerrado, mensajeAlternativo;
    bool animarApertura = true;  // a card takes effect
    bool animarCierre = true;    // no card, or another item, sends "animarCerrado"

    void seleccionarIdioma();
    void start() override;
    void mostrarMensajeCerrado();
    void mostrarMensajeVerde();
    void mostrarMensajeMorada();
    void onClick() override { Interactuar(); }
    void Interactuar();

  private:
    void mostrar(const std::string& texto);
    void fallar();
    void sonarUnaVez();
};
