#pragma once
// What every held button of the dexterity puzzles shares: the pointer going down on the
// button starts its action and sinks it a little along its press axis; the release of that
// same press (wherever the pointer is by then) lifts it back and ends the action. A tap (down
// and up between two frames) is a press and a release, so a touch-like single press works.
// Each kind of button says its press movement (none for buttons that do not move) and what
// the press and the release do.

#include "engine/core/component.h"
#include "engine/tween/tweens.h"

class botonSostenido : public engine::Component {
  public:
    static constexpr float kRecorrido = 0.2f;  // sinking and rising, seconds

    enum class Eje { X, Y, Z };
    struct Movimiento {
        Eje eje;
        float profundidad;  // 0: the button does not move
    };

    float posInicial = 0;  // rest coordinate on the press axis, read at creation

    void start() override;
    void onPointerDown() override;
    void onPointerUp() override;

    // True between the press and its release.
    bool presionado() const { return presionado_; }

  protected:
    virtual Movimiento movimiento() const { return {Eje::Y, 0}; }
    virtual void presionar() = 0;
    virtual void soltar() {}

  private:
    void mover(float valor);
    bool presionado_ = false;
};
