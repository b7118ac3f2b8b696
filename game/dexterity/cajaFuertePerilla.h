#pragma once
// What the two dial safes share: while a turn button is held the dial turns steadily; each
// sensor mark the dial's pointer meets adds its one-letter name to the letters collected,
// turns green and goes dead; the letters must always be the beginning of the safe's own order
// (judged as the code locks judge their orders), a wrong one clears them and revives every
// mark, and the four letters open the safe. Each safe says its order, what opening means and
// how it is put back.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/tracked.h"

class cajaFuertePerilla : public engine::Component {
  public:
    std::string llaveSalvado;
    bool resuelto = false;
    std::vector<engine::Ref<engine::Object>> contenidos;  // hidden until it opens
    float velocidad = 30;                                 // the dial, degrees per second
    engine::Ref<engine::Object> perilla;                  // turns about its own Z
    std::string clave;                                    // letters collected so far
    engine::Ref<engine::Object> padre;                    // the door
    std::vector<engine::Ref<engine::Object>> sensores;    // the marks, one letter each
    bool moverIzquierda = false, moverDerecha = false;

    // The four letters that open this safe, each the name of one of its marks.
    virtual const char* secuencia() const = 0;

    void update() override;
    // A mark's volume met the pointer's (the safe's own object turns with the dial).
    void onTriggerEnter(engine::Object& otro) override;
    void comprobar();
    void reiniciar();

  protected:
    virtual void abrir() = 0;
    void mostrarContenidos();
};
