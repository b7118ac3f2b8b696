#pragma once
// The study's shelf of six books: two books picked one after the other swap places, and once
// every place's sensor holds its own book the puzzle is solved and its drawer opens (the
// drawer is resolverOrdenLibros, on the same object). On-screen controls may instead walk a
// cursor along the slots.

#include <string>
#include <vector>

#include "game/arrangement/intercambioPiezas.h"
#include "game/arrangement/sensorPosicion.h"

class ManejadorLibros : public intercambioPiezas {
  public:
    engine::ClipPtr sonidoMover;  // the cursor moves
    engine::ClipPtr sonidoAbrir;  // solved
    std::vector<engine::Ref<engine::Object>> libros;
    engine::Ref<engine::Object> libroA, libroB;
    bool AnimarArriba = false;  // cursor lifts along the book's up axis, else its forward axis
    int posActual = 0;          // cursor, 0 to the number of books
    std::vector<engine::Ref<sensorPosicion>> sensores;

    static constexpr float kRetrasoComprobar = 0.5f;

    // The solved flag; an unsolved shelf puts the cursor on the book of the first slot.
    void start() override;
    void comprobar();
    // "derecha" or "izquierda"; nothing once solved.
    void CambiarRotador(const std::string& Direccion);
    void salirPuzzle() {}
    // A book's click, lifting along that book's own axis.
    void tocarLibro(engine::Object& libro, bool animarArriba);

  protected:
    engine::Ref<engine::Object>& piezaA() override { return libroA; }
    engine::Ref<engine::Object>& piezaB() override { return libroB; }
    const std::vector<engine::Ref<engine::Object>>& piezas() const override { return libros; }
    engine::Vec3 ejeCursor(const engine::Object& libro) const override {
        return eje(libro, AnimarArriba);
    }
    void alIntercambiar() override;

  private:
    static engine::Vec3 eje(const engine::Object& libro, bool arriba) {
        return arriba ? libro.up() : libro.forward();
    }
    void preseleccionar();
};
