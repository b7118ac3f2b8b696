#pragma once
// The women's quarters' shower, missing its tap handle: the handle is fitted and turned, the
// water and the steam start, a clue fades in on the steamed glass, the camera leaves the
// close view and the clue's view node is aimed at the glass, where it adds the notebook page.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/ui/graphic.h"
#include "game/containers/contenedorItem.h"
#include "game/exploration/fijarNodo.h"
#include "game/exploration/manejadorRegresar.h"

class manejadorRegadera : public contenedorItem {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own; its clip is the running water
    engine::Ref<engine::Object> grifo;        // the tap handle; hidden until used
    engine::ClipPtr sColocar;
    std::string llaveSalvado;
    bool resuelto = false;                    // running, as loaded at creation
    engine::Ref<engine::Object> nodoNuevo;    // where the clue's view looks once it runs
    engine::Ref<fijarNodo> volumenPista;      // the clue's view node
    engine::Ref<manejadorRegresar> regresar;  // the scene's back button
    engine::Ref<engine::ParticleSystem> efectoAgua, vapor;
    engine::Ref<engine::Text> pista;  // the clue; invisible until the shower runs

    static constexpr float kRetrasoRegresar = 2;

    void ActivarEfectos();
    void Regresar();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, nullptr, &resuelto, llaveSalvado}; }
    void restaurar() override;

  private:
    void correr();        // water, its sound and steam
    void apuntarPista();  // the clue's view shows the glass and adds the page
};
