#pragma once
// The elevator controller. It needs its key and the radio, in either order: the key slides
// into the lock and turns, lighting the upper lamps one by one; the radio settles on its
// stand, plays, lights the lower lamps and is put away. The item sequence that ends with
// both in place types the activation text on the screen, and the doors open.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/sequence.h"
#include "engine/core/tracked.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "game/core/Texto.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/mechanisms/receptorItems.h"

class manejadorControlador : public receptorItems {
  public:
    engine::ClipPtr sRadio;                    // once the radio has settled
    engine::Ref<engine::Object> llave;         // the key model, hidden until used
    engine::Ref<engine::Object> destinoLlave;  // the key's place in the lock
    engine::Ref<engine::Object> radio;         // shown only while being placed
    engine::Ref<engine::Object> radioDestino;  // the radio's place and rotation
    engine::Ref<engine::Object> puertaD, puertaI;
    engine::Ref<engine::Text> pantalla;        // the activation text, typed to the own clip
    std::string llaveSalvadoA, llaveSalvadoB;  // key placed, radio placed
    bool resueltoA = false, resueltoB = false;
    ItemPtr itemRequeridoA, itemRequeridoB;      // the key and the radio
    engine::Ref<engine::Object> volumenAbierto;  // activated when the doors open
    engine::Color colorTexto = engine::Color::white();
    engine::Ref<manejadorRegresar> regresar;
    std::vector<engine::Ref<engine::MeshRenderer>> lucesArriba, lucesAbajo;
    engine::MaterialPtr newMaterial;  // a lit lamp

    static constexpr const char* kActivado = "ascensorActivado";
    static constexpr float kRetrasoColocar = 0.5f;
    static constexpr float kDuracionColocar = 1;
    static constexpr float kRetrasoGiroLlave = 1.5f;
    static constexpr float kDuracionGiroLlave = 1;
    static constexpr float kEsperaRadio = 2;  // from landing to being put away
    static constexpr float kPasoArriba = 0.8f;
    static constexpr float kPasoAbajo = 1;
    static constexpr float kDuracionTexto = 1;
    static constexpr float kGiroPuerta = 30;
    static constexpr float kDuracionPuertas = 3;
    static constexpr float kRetrasoPuertas = 1;

    void removerRadio();
    void repSonidoRadio();
    engine::Sequence ChangeMaterials();
    engine::Sequence ChangeMaterialsB();
    void corutinaArriba();
    void corutinaAbajo();
    void usarLlave();
    void usarRadio();
    void abrirElevador();
    void comprobar();

  protected:
    std::vector<Requerido> requeridos() override;
    void colocar(size_t i) override;
    void restaurar() override;

  private:
    engine::Sequence encender(std::vector<engine::Ref<engine::MeshRenderer>> luces, float paso);
    void encenderTodas(const std::vector<engine::Ref<engine::MeshRenderer>>& luces);
    void abrirPuertas(float duracion, float retrasoPuertas);
};
