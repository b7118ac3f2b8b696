#pragma once
// A captor of the adder: the fuse standing in it adds its value (or, for a subtracting captor,
// takes it away), its light comes on and its little display shows the value in whole units.

#include <string>

#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"

class controladorSumador;

class manejadorNumeros : public engine::Component {
  public:
    int valorActual = 0;  // tenths: the fuse's value, negated when subtracting; 0 when empty
    engine::Ref<controladorSumador> manejador;
    engine::Ref<engine::MeshRenderer> luz;
    engine::MaterialPtr Encendido, Apagado;
    bool esSuma = true;
    engine::Ref<engine::Text> pantalla;

    static constexpr const char* kFusible = "fusible";

    void onTriggerEnter(engine::Object& otro) override;
    void onTriggerExit(engine::Object& otro) override;

    // "0.0": tenths as whole units with one decimal, without a sign.
    static std::string formato(int decimas);

  private:
    void mostrar(const engine::MaterialPtr& material, int decimas);
};
