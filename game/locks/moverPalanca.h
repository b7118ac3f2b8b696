#pragma once
// A small lever of a circuit panel, named by its character of the panel's order: a click
// throws it, unless it is thrown already or any lever of the panel is moving; at the end of
// the throw the panel judges the order. A lever falling back counts as thrown until it is down.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "game/locks/manejadorCircuitos.h"

class moverPalanca : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the throw
    engine::Ref<manejadorCircuitos> manejador;
    bool activo = false;        // thrown
    engine::ClipPtr sDevolver;  // falling back

    void start() override;
    void onClick() override;
    // The throw is over: the judging, then the panel takes throws again.
    void liberar();
    // The fall-back is over.
    void liberarSolo();
    // Falls back.
    void regresar();
    void repSonidoDevolver();
};
