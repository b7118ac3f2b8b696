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
    // Where the burst parts came to rest, so that a new run finds the wreck as it was left.
    static constexpr const char* kRestos = "robotRestos";
    static constexpr float kEsperaRestos = 0.5f;  // from the explosion to watching them
    static constexpr float kQuieto = 0.01f;       // m/s and rad/s: a part at rest
    static constexpr float kMecha = 1;            // from the third part to the explosion
    static constexpr float kDuracionProcesador = 0.5f;
    static constexpr float kFuerza = 80;
    static constexpr float kRadio = 5;
    static constexpr engine::Vec3 kEmpujon{0, 0, 40};  // world axes, on the first part

    void comprobar();
    void explotar();
    // From a while after the explosion until the parts all lie still: then freezes and saves them.
    void vigilarRestos();
    void update() override;

  protected:
    std::vector<Requerido> requeridos() override;
    void colocar(size_t i) override;
    void restaurar() override;

  private:
    struct Lugar {
        engine::Vec3 posicion;
        engine::Quat giro;
    };
    std::vector<engine::Ref<engine::Object>> piezas() const;
    std::vector<Lugar> lugares() const;  // the parts' local places, in `robot` order
    void ponerRestos();
    bool vigilando_ = false;
};
