#pragma once
// The bathroom's adder: fuses worth tenths stand in slots, some of them captors that add or
// subtract the fuse standing in them, and two fuses picked one after the other swap places.
// A total of exactly one whole (ten tenths) opens the panel and sends the player back.
//
// The total is judged once a frame, after every captor has heard what the physics step moved:
// judged at each captor's event, a half-reported arrangement (the fuses entering one by one
// at load, or a swap's exits before its enters) could add up to ten for a moment and be saved
// as solved.

#include <vector>

#include "engine/ui/graphic.h"
#include "game/arrangement/intercambioPiezas.h"

class manejadorRegresar;

class controladorSumador : public intercambioPiezas {
  public:
    std::vector<engine::Ref<engine::Object>> captadores;  // each with a manejadorNumeros
    int valorFinal = 0;                                   // the last total, in tenths
    engine::Ref<engine::Text> pantalla;                   // the total display
    std::vector<engine::Ref<engine::Object>> fusibles;
    engine::Ref<engine::Object> fusibleA, fusibleB;
    engine::Ref<engine::Object> volumenAbierto;  // enabled once solved
    engine::Ref<manejadorRegresar> regresar;

    static constexpr int kObjetivo = 10;  // tenths
    static constexpr float kRetrasoSalir = 2;

    // The solved flag; a solved panel stands open.
    void start() override;
    // The judgement of a frame in which a captor changed.
    void update() override;
    // A captor's value changed: the total is judged at this frame's update.
    void anotarCambio() { cambio = true; }
    // Sums the captors, shows the total and decides.
    void comprobar();
    void salir();
    // Cursor path: the fuse of slot `numero`.
    void preSeleccionar(int numero);
    // A fuse's click.
    void tocarFusible(engine::Object& fusible) { tocar(fusible, fusible.right()); }

  protected:
    engine::Ref<engine::Object>& piezaA() override { return fusibleA; }
    engine::Ref<engine::Object>& piezaB() override { return fusibleB; }
    const std::vector<engine::Ref<engine::Object>>& piezas() const override { return fusibles; }
    engine::Vec3 ejeCursor(const engine::Object& fusible) const override { return fusible.right(); }

  private:
    bool cambio = false;
};
