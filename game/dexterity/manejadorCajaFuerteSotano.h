#pragma once
// The basement's dial safe, by the elevator. Open, it saves its key, shows what it holds,
// sends the camera back out of its close view half a second later and swings its door open
// a second after that; a safe found open is put back open, with no sound and no camera move.

#include "game/dexterity/cajaFuertePerilla.h"
#include "game/exploration/manejadorRegresar.h"

class manejadorCajaFuerteSotano : public cajaFuertePerilla {
  public:
    engine::Ref<manejadorRegresar> regresar;

    // Clued on the service plate beside it.
    static constexpr const char* kSecuencia = "DBAC";
    static constexpr float kRetrasoRegreso = 0.5f;
    static constexpr float kRetrasoPuerta = 1, kDuracionPuerta = 2;
    static constexpr engine::Vec3 kPuertaAbierta{0, -95, 0};  // the door's local angles

    void start() override;
    void resolver();
    const char* secuencia() const override { return kSecuencia; }

  protected:
    void abrir() override;
};
