#pragma once
// The books' drawer: it slides open with a bounce while the camera turns to it, and shows what
// it holds; a solved shelf shows its contents again at the next visit.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/tracked.h"

class resolverOrdenLibros : public engine::Component {
  public:
    engine::Ref<engine::Object> gaveta;
    std::vector<engine::Ref<engine::Object>> contenido;
    bool resuelto = false;

    static constexpr const char* kLlave = "puzzleLibrosResuelto";
    static constexpr float kGavetaAbierta = 0.35f;  // local Z
    static constexpr float kDuracionGaveta = 2;
    static constexpr float kGiroCamara = 1;
    static constexpr float kRetrasoSalir = 2;

    void start() override;
    // The handler's named message once the shelf is in order.
    void resolver();
    void Salir() {}

  private:
    void mostrarContenido();
};
