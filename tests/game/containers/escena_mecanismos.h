#pragma once
// The containers' room (see escena_contenedores.h) for the doors, grates, water fixtures,
// the mouse and the race track: the same object with its volume, audio source and usarItem,
// built by a lambda; the back button is counted, and the time runs from the use.

#include <functional>
#include <string>
#include <utility>

#include "engine/tween/tween.h"
#include "game/containers/escena_contenedores.h"
#include "game/exploration/manejadorRegresar.h"

class EscenaMecanismos : public EscenaContenedores {
  public:
    using Montar = std::function<void(engine::Object&)>;

    // Loads the room; `armar` adds the component under test and its parts to the object.
    void montar(Montar armar, const std::string& llave = kLlave) {
        armado_ = std::move(armar);
        cargar(static_cast<Armar>(&EscenaMecanismos::armarActual), llave);
        regresos = 0;
        if (atras) manejadorRegresar::suscribir(*atras, [this] { ++regresos; });
    }
    // Inside montar(): the scene's back button.
    engine::Ref<manejadorRegresar> botonAtras() {
        atras = &make("Regresar").addComponent<manejadorRegresar>();
        return atras;
    }
    // The same room entered again, as a later visit finds it.
    void volver() { montar(armado_, uso->llaveSalvado); }

    static float x(const engine::Ref<engine::Object>& o) { return o->localPosition().x; }
    static float y(const engine::Ref<engine::Object>& o) { return o->localPosition().y; }
    static float z(const engine::Ref<engine::Object>& o) { return o->localPosition().z; }

    engine::Ref<manejadorRegresar> atras;
    int regresos = 0;  // back presses made by the component

  private:
    void armarActual(engine::Object& o) {
        atras = nullptr;
        armado_(o);
    }
    Montar armado_;
};
