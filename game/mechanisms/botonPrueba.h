#pragma once
// What the vault's two test stations share: a push button with a screen. Every press runs
// the whole test again: the button sinks and rises, the screen is cleared and types its
// verdict. The test passes when the tested object had been obtained before the scene was
// created (the flag is read only then); the pass text typed, the station lowers its bar of
// the vault door. A failure types in red and lowers nothing. Created again with its bar down,
// the station shows the pass text at once.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/text_mesh.h"
#include "game/core/Texto.h"
#include "game/mechanisms/cerrojoBobeda.h"

class botonPrueba : public cerrojoBobeda, public TextosApertura {
  public:
    static constexpr float kHundir = 0.07f;    // press depth
    static constexpr float kRecorrido = 0.2f;  // down, and up again
    static constexpr float kReposo = 0.25f;    // from the press to the rise
    static constexpr float kEscritura = 5;     // seconds to type a verdict
    static constexpr float kEnrojecer = 1;     // the failure's screen turning red

    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the press
    float posInicial = 0;                     // rest local Y, read at creation
    engine::Ref<engine::TextMesh> pantalla;

    void seleccionarIdioma();
    void start() override;
    void onClick() override { ejecutarPrueba(); }
    void ejecutarPrueba();

  protected:
    virtual bool& obtenido() = 0;
    virtual const char* llaveObtenido() const = 0;
};
