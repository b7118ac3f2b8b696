#pragma once
// The pool door's panel: nine toggle buttons and three indicators. Setting the buttons to one
// of three patterns completes that step for good, in any order; the third completed step sends
// the player back and slides the door open.

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/ui/graphic.h"
#include "game/exploration/manejadorRegresar.h"

class ManejadorClavePiscina : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> botones;  // the nine buttons, row by row
    engine::Ref<engine::AudioSource> sonido;           // own; its clip sounds a step
    engine::Ref<engine::Text> panelA, panelB, panelC;  // the steps' indicators
    bool pasoA = false, pasoB = false, pasoC = false;
    engine::Color colorActivo = engine::Color::white();  // a completed step's indicator
    engine::Ref<manejadorRegresar> regresar;
    engine::Ref<engine::Object> puerta;  // the door, with its click volume
    engine::ClipPtr sonidoPuerta;
    engine::Ref<engine::Object> volumenPuerta;  // enabled once the door opens

    static constexpr size_t kBotones = 9;
    using Patron = std::array<bool, kBotones>;  // on or off, button by button
    // A: a cross of the corners and the middle; B: a plus; C: a ring round the middle.
    static constexpr Patron kPatronA{true, false, true, false, true, false, true, false, true};
    static constexpr Patron kPatronB{false, true, false, true, true, true, false, true, false};
    static constexpr Patron kPatronC{true, true, true, true, false, true, true, true, true};
    static constexpr const char* kLlaveA = "pasoACompleto";
    static constexpr const char* kLlaveB = "pasoBCompleto";
    static constexpr const char* kLlaveC = "pasoCCompleto";
    static constexpr const char* kLlaveAbierta = "piscinaAbierta";
    static constexpr float kPuertaAbierta = 0.111f;  // the door's local X
    static constexpr float kDuracionPuerta = 3;
    static constexpr float kRetrasoPuerta = 0.5f;

    // Own audio source, the completed steps' indicators and, with all three, the open door.
    void start() override;
    // The buttons against the three patterns; each matching one completes its step.
    void comprobarCombinacion();
    void activarPasoA();
    void activarPasoB();
    void activarPasoC();
    // Opens the door once all three steps are complete.
    void comprobar();

  private:
    struct Paso {
        bool& hecho;
        const char* llave;
        engine::Ref<engine::Text>& panel;
    };
    void activarPaso(Paso p);
    void marcarPaso(Paso p);
    bool coincide(const Patron& patron) const;
    bool completo() const { return pasoA && pasoB && pasoC; }
    // The door's volume off and the hall's way in on; the door slides there over `duracion`.
    void abrirPuerta(float retraso, float duracion);
};
