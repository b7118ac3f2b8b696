#pragma once
// What every keypad lock of the house shares: a running entry that the keys write into, the
// code looked for anywhere in it (so wrong digits typed first do not matter), a lock that
// solves once and saves it, and the opened scenery put back at creation without sound or
// movement. Each lock says where its entry, code and key are and what opening does.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"

class manejadorRegresar;

class cerraduraCodigo : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the lock opening
    bool resuelto = false;                    // mirrors the save key; solved for good

    // Own audio source; the saved flag, and the opened scenery when it is set.
    void start() override;
    // A key's character: the lock's entry rule, then the check where the lock checks at once.
    void actualizarNumero(const std::string& texto);
    // Solves the lock the first time the entry holds the code.
    void comprobar();

    // The code anywhere in the entry, exactly as typed. An empty code is in every entry.
    static bool contiene(const std::string& entrada, const std::string& codigo) {
        return entrada.find(codigo) != std::string::npos;
    }

  protected:
    // Each lock names these fields its own way.
    virtual std::string& entrada() = 0;
    virtual const std::string& codigo() const = 0;
    // The save key; empty: solved for this visit only.
    virtual std::string llave() const = 0;
    // Appends the character; locks with a display or a limit add to this.
    virtual void anotar(const std::string& texto) { entrada() += texto; }
    // False for a lock that looks for its code only when a key is back up.
    virtual bool compruebaAlPulsar() const { return true; }
    // The lock's own steps once it is saved as solved.
    virtual void alResolver() = 0;
    // The opened state at creation, at once and silent.
    virtual void mostrarAbierto() = 0;

    void sonar();                                   // the handler's own clip
    void sonarUnaVez(const engine::ClipPtr& clip);  // a clip over it
    static void volver(const engine::Ref<manejadorRegresar>& boton);
};
