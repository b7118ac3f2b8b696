#pragma once
// The robot that misses three parts. Each part item used on it appears on the robot; a
// second after the third, the robot bursts apart and frees its processor.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/tracked.h"
#include "engine/physics/rigidbody.h"
#include "game/core/Texto.h"
#include "game/mechanisms/receptorItems.h"

class manejadorRobot : public receptorItems {
  public:
    engine::ClipPtr sExplotar;
    engine::ClipPtr sColocar;
    // The robot's parts, kinematic until the explosion; the first gets an extra push.
    std::vector<engine::Ref<engine::Rigidbody>> robot;
    std::string llaveSalvadoA, llaveSalvadoB, llaveSalvadoC;
    bool resueltoA = false, resueltoB = false, resueltoC = false;
    ItemPtr itemRequeridoA, itemRequeridoB, itemRequeridoC;
    // The parts on the robot, hidden until placed.
    engine::Ref<engine::Object> PiezaA, PiezaB, PiezaC;
    engine::Ref<engine::Object> procesador;         // hidden until the explosion
    engine::Ref<engine::Object> destinoProcesador;  // where the processor lands

    static constexpr const char* kExplotado = "robotExplotado";
    static constexpr float kMecha = 1;  // from the third part to the explosion
    static constexpr float kDuracionProcesador = 0.5f;
    static constexpr float kFuerza = 80;
    static constexpr float kRadio = 5;
    static constexpr engine::Vec3 kEmpujon{0, 0, 40};  // world axes, on the first part

    void comprobar();
    void explotar();

  protected:
    std::vector<Requerido> requeridos() override;
    void colocar(size_t i) override;
    void restaurar() override;

  private:
    std::vector<engine::Ref<engine::Object>> piezas() const;
};
