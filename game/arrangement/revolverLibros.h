#pragma once
// Shuffles the shelf at every visit while the books are unsolved, by random swaps that follow
// the run's seed; a solved shelf instead stands with its drawer open.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/tracked.h"

class revolverLibros : public engine::Component {
  public:
    engine::Ref<engine::Object> TempPadreA, TempPadreB;
    std::vector<engine::Ref<engine::Object>> libros;
    engine::Ref<engine::Object> tempA, tempB;
    engine::Vec3 tposA{0}, tposB{0};
    bool resuelto = false;
    engine::Ref<engine::Object> Gaveta;
    std::string llaveSalvado;

    static constexpr int kCambios = 20;
    static constexpr engine::Vec3 kGavetaAbierta{0, 0.0364442f, 0.35f};

    // Before any creation step, so that the handler's cursor starts on the shuffled shelf.
    void awake() override;
    void revolver();
};
