#pragma once
// The study's security panel: a fingerprint (the robotic hand), a photograph for its camera
// (the ID photo) and a code typed on its keys. Each factor lights its own screen and is saved
// on its own, in any order and across visits. The first check that finds all three given
// unlocks the door once: the player is sent out of the view, the unlock sound plays and the
// way in appears. A panel created with all three saved stands unlocked, silently, and its
// keys and items do nothing more.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/mechanisms/receptorItems.h"

class manejadorTripleAutenticacion : public receptorItems {
  public:
    static constexpr float kOcultarFoto = 3;  // from the photo's use to its screen

    engine::ClipPtr sDesbloquear, sHuella, sCamara;
    bool huellaColocada = false, CamaraActivada = false, codigoIngresado = false;
    ItemPtr manoRobotica, fotoCarnet;
    std::string llaveSalvadoHuella, llaveSalvadoCamara, llaveSalvadoCodigo;
    std::string clave;        // the code
    std::string claveActual;  // every key typed since creation; not saved
    engine::Ref<engine::Object> manoRobot, fotografia, destinoFotografia;
    engine::Ref<engine::MeshRenderer> pantallaHuella, pantallaCodigo, pantallaCamara;
    engine::MaterialPtr encendida;
    engine::Ref<engine::Object> volumenAbierto;
    engine::Ref<manejadorRegresar> regresar;
    Texto mCargando;
    std::string mensajeCargando;

    manejadorTripleAutenticacion() { animarApertura = true; }

    void seleccionarIdioma() override;
    void InteractuarMano();
    void ocultarMano();
    void colocarHuella();
    void actualizarClave(const std::string& numero);
    void comprobarClave();
    void ocultarFoto();
    void colocarFoto();
    void abrirPuerta();
    void comprobarTripleAutenticacion();

  protected:
    std::vector<Requerido> requeridos() override;
    void colocar(size_t i) override;
    void restaurar() override;

  private:
    void encender(const engine::Ref<engine::MeshRenderer>& pantalla);
};
