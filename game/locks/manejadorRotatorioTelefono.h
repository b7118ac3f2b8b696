#pragma once
// The old telephone in its box: each finger hole turns the dial forward by an angle that grows
// with the digit and lets it run back; while it moves no other digit is taken. When the dial
// is back and the digits dialled so far hold the number, the lid swings open on the content.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/tracked.h"
#include "game/locks/cerraduraCodigo.h"

class manejadorRotatorioTelefono : public cerraduraCodigo {
  public:
    std::string llaveSalvado;
    std::string clave = "597368";       // the number
    std::string claveActual;            // every digit dialled since the load
    engine::Ref<engine::Object> disco;  // the dial, turning about its local Z
    engine::Ref<engine::Object> tapa;   // the lid
    engine::ClipPtr sMarcarLargo;       // at every digit taken
    engine::ClipPtr sResolver;          // as the lid opens
    bool animando = false;              // the dial is moving
    engine::Ref<engine::Object> contenido;

    // How the dial turns for one digit: its angle and its forward time, and when (from the
    // click) and how long it runs back.
    struct Giro {
        float grados, ida, retraso, vuelta;
    };
    static const Giro& giro(int digito);        // 0 to 9
    static constexpr float kTapaAbierta = -35;  // lid's local X angle, degrees
    static constexpr float kDuracionTapa = 1;

    // A finger hole's digit; any other value is logged and ignored.
    void marcarNumero(int numero);
    void marcarNumero0() { marcar(0); }
    void marcarNumero1() { marcar(1); }
    void marcarNumero2() { marcar(2); }
    void marcarNumero3() { marcar(3); }
    void marcarNumero4() { marcar(4); }
    void marcarNumero5() { marcar(5); }
    void marcarNumero6() { marcar(6); }
    void marcarNumero7() { marcar(7); }
    void marcarNumero8() { marcar(8); }
    void marcarNumero9() { marcar(9); }
    // The dial is back: the check, then digits are taken again.
    void liberar();
    void abrircaja();

  protected:
    std::string& entrada() override { return claveActual; }
    const std::string& codigo() const override { return clave; }
    std::string llave() const override { return llaveSalvado; }
    // The number is looked for when the dial is back, not at the click.
    bool compruebaAlPulsar() const override { return false; }
    void alResolver() override;
    void mostrarAbierto() override;

  private:
    void marcar(int digito);
};
