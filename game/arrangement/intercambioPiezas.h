#pragma once
// What the books and the fuses share: pieces that each stand in a slot of their own, a click
// that lifts one, puts it back or swaps it with the lifted one, the swap itself (each piece
// takes the other's slot and stands level where the other stood), and the cursor path that
// on-screen controls may use. Each puzzle names its pieces and says how they lift and what
// follows a swap.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tracked.h"

class intercambioPiezas : public engine::Component {
  public:
    std::string llaveSalvado;                  // the solved flag
    engine::Ref<engine::AudioSource> sonido;   // own
    engine::ClipPtr sonidoTomar;               // a piece lifted or put back
    engine::ClipPtr sonidoIntercambiar;        // a swap starts
    engine::Ref<engine::Object> preseleccion;  // the piece under the cursor
    engine::Vec3 posA{0}, posB{0};             // world positions before the lift
    std::vector<engine::Ref<engine::Object>> slots;
    engine::Ref<engine::Object> TempPadreA, TempPadreB;  // the slots the pieces came from
    bool resuelto = false;

    static constexpr float kElevacion = 0.05f;     // a lifted piece, metres
    static constexpr float kRetrasoCursor = 0.2f;  // cursor path: the second pick to the swap

    // Own audio source and the solved flag.
    void start() override;

    // The pending swap; nothing when one of its two pieces is missing.
    void Intercambiar();
    void sTomar();
    void sIntercambiar();
    // Cursor path: lifts, pairs or puts back the preselected piece; nothing once solved or
    // with nothing preselected.
    void Seleccionar();
    // Puts every piece down in its slot and forgets the selection and any pending swap.
    void Deseleccionar();

    // Each piece goes into the other's slot and stands at the other's former world position;
    // their rotations stay. The same piece twice stays where it is.
    static void cambiarDeSitio(engine::Object& a, engine::Object* padreA, engine::Vec3 posA,
                               engine::Object& b, engine::Object* padreB, engine::Vec3 posB);

  protected:
    // A click on `pieza`, lifting along the world direction `eje`: nothing once solved or
    // while a swap is pending.
    void tocar(engine::Object& pieza, engine::Vec3 eje);

    virtual engine::Ref<engine::Object>& piezaA() = 0;  // the lifted piece
    virtual engine::Ref<engine::Object>& piezaB() = 0;  // the second piece of a pending swap
    virtual const std::vector<engine::Ref<engine::Object>>& piezas() const = 0;
    // The lift direction of the cursor path.
    virtual engine::Vec3 ejeCursor(const engine::Object& pieza) const = 0;
    // After every swap.
    virtual void alIntercambiar() {}

  private:
    void levantar(engine::Object& pieza, engine::Vec3 eje, engine::Ref<engine::Object>& cual,
                  engine::Vec3& pos, engine::Ref<engine::Object>& padre);
    void bajarA(engine::Vec3 eje);
    void olvidarA();
    void sonarUnaVez(const engine::ClipPtr& clip);
};
