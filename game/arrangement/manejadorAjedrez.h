#pragma once
// The bar's chess board: a click on a square lifts its piece, a click on a free square puts
// the lifted piece there. With every target square's sensor holding its piece, the drawer
// under the board springs open and can no longer be clicked.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "game/arrangement/sensorPosicion.h"

class manejarPieza;

class manejadorAjedrez : public engine::Component {
  public:
    bool resuelto = false;
    std::string llaveSalvado;
    engine::Ref<engine::AudioSource> sonido;  // own
    engine::ClipPtr sonidoMover;              // a piece put down
    engine::ClipPtr sonidoAbrir;              // solved
    engine::Ref<engine::Object> Gaveta;       // the drawer, with its own volume
    engine::Ref<engine::Object> preseleccion;
    engine::Ref<engine::Object> seleccion;  // the lifted piece
    engine::Ref<manejarPieza> destino;      // its square while it is put down
    std::vector<engine::Ref<sensorPosicion>> sensores;

    static constexpr float kElevacion = 0.05f;
    static constexpr float kRetrasoComprobar = 0.5f;
    static constexpr float kGavetaAbierta = -0.35f;  // local Z
    static constexpr float kDuracionGaveta = 1;

    // Own audio source and the solved flag; a solved board's drawer stands open.
    void start() override;
    // A square's click (the square's own flag and first child decide).
    void tocarCasilla(manejarPieza& casilla);
    // Puts the lifted piece on `destino`.
    void Intercambiar();
    void comprobar();
    void resolver();

  private:
    void abrirGaveta(float duracion);
};
