#pragma once
// The box with six push pins, A to F: pushed in the right order they open its lid, half a
// second after the last; a wrong pin starts the order over, and half a second later every
// light goes out and the bolts spring back.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

class manejadorCajaBotones : public engine::Component {
  public:
    std::string llaveSalvado;
    std::string clave;                        // the pins pushed so far
    engine::Ref<engine::AudioSource> sonido;  // own
    engine::ClipPtr sonidoAbrir;              // as the lid starts to move
    engine::ClipPtr sonidoCerrojo;            // for every bolt that springs back
    std::vector<engine::Ref<engine::Object>> contenido;
    std::vector<engine::Ref<engine::MeshRenderer>> luces;  // the pins' lights
    std::vector<engine::Ref<engine::Object>> cerrojos;     // the bolts
    engine::Ref<engine::Object> tapa;                      // the lid
    bool resuelto = false;
    engine::MaterialPtr apagado;  // a light off

    static constexpr const char* kOrden = "CFBDAE";  // the pins' names, in order
    static constexpr float kRetraso = 0.5f;          // from the deciding push
    static constexpr float kTapaAbierta = -0.27f;    // the lid's local Z
    static constexpr float kDuracionTapa = 2;
    static constexpr float kRetrasoTapa = 0.5f;
    static constexpr float kDuracionCerrojo = 0.6f;
    // The bolts a solved box no longer shows: the fourth to the sixth.
    static constexpr size_t kPrimerCerrojoOculto = 3, kCerrojosOcultos = 3;

    // Own audio source and, when the store holds the key, the solved flag and the open box.
    void start() override;
    // The save says the box was opened (its pins restore themselves from it).
    bool guardadaAbierta() const;
    // A pin was pushed and its name added to `clave`.
    void comprobar();
    void abrir();
    void reiniciar();
    void reiniciarLuces();
    void sCerrojo();
    void sAbrir();

  private:
    void mostrarContenido();
};
