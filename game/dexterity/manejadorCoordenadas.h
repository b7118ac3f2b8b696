#pragma once
// The coordinate panel: a 5 x 5 grid with a vertical and a horizontal bar over it, four
// lamps, four arrow buttons and a check button. While an arrow is held its bar slides; the
// check reads the cell the bars cross in. Each of the targets A to D is fixed by a check on
// its cell (its lamp lights, it is saved); a check on any other cell flashes the unlit lamps
// red. Once A, B and C are fixed, the camera flies to the vault door and the door lowers bar
// 3, once: later releases and checks leave the camera where the player is.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/mechanisms/cerrojoBobeda.h"

class manejadorCoordenadas : public cerrojoBobeda {
  public:
    // Where the bars stop, in panel units, whatever the grid's extents.
    static constexpr float kTopeIzquierda = -99, kTopeDerecha = -42.5f;
    static constexpr float kTopeArriba = 50, kTopeAbajo = 18;
    static constexpr float kRetrasoComprobar = 1;

    struct Objetivo {
        int columna, fila;
        const char* llave;
    };
    static constexpr Objetivo kObjetivos[4] = {{5, 4, "coordenadaAfijada"},
                                               {2, 5, "coordenadaBfijada"},
                                               {4, 1, "coordenadaCfijada"},
                                               {3, 5, "coordenadaDfijada"}};

    std::vector<engine::Ref<engine::MeshRenderer>> luces;  // lamps A, B, C, D
    engine::MaterialPtr apagado, encendido;                // the unlit one flashes
    engine::ClipPtr sCorrecto, sError;
    engine::Ref<engine::AudioSource> sonido;                     // own
    engine::Ref<engine::Object> barraVertical, barraHorizontal;  // local X, local Y: panel units
    bool moverIzquierda = false, moverDerecha = false, moverArriba = false, moverAbajo = false;
    bool coordenadaA = false, coordenadaB = false, coordenadaC = false, coordenadaD = false;
    float velocidad = 15;  // panel units per second
    float minX = -99, maxX = -43;
    float minY = 50, maxY = 18;                            // row 1 at minY, the top
    float tamanoCuadranteX = 11, tamanoCuadranteY = 6.5f;  // recomputed at creation

    void start() override;
    void update() override;
    void comprobarCuadrante();
    void parpadear();
    void comprobar();

    // The cell (1 to 5 each way) that a bar position falls in; beyond the grid counts as the
    // nearest edge cell, a boundary as the higher-numbered cell.
    int columnaDe(float x) const;
    int filaDe(float y) const;

  protected:
    int barra() const override { return 3; }

  private:
    bool& fijada(int i);
    bool barraBajada_ = false;  // bar 3 lowered, at creation or by this panel
};
