#include "game/inventory/recogida.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/store/store.h"

namespace recogida {

namespace {
constexpr float kRetrasoDesactivar = 1;  // the pick-up sound has a second to play
}

bool restaurar(engine::Component& c, const std::string& llave, bool& tomado, Mallas& meshes) {
    engine::Store& store = c.runtime().store();
    if (!llave.empty() && store.has(llave)) tomado = store.getBool(llave, tomado);
    if (tomado) {
        ocultarMallas(c.object(), meshes);
        c.object().setActive(false);
    }
    return tomado;
}

void marcarTomado(engine::Component& c, const std::string& llave, bool& tomado) {
    tomado = true;
    for (auto* volumen : c.object().getComponents<engine::Collider>()) volumen->setEnabled(false);
    // Every pick-up the scene left without a key would share the empty one: one taken would
    // hide them all at the next load.
    if (!llave.empty()) c.runtime().store().setBool(llave, true);
}

void retirar(engine::Component& c, const engine::Ref<engine::AudioSource>& sonido, Mallas& meshes) {
    if (sonido) sonido->play();
    ocultarMallas(c.object(), meshes);
    c.invoke("desactivar", kRetrasoDesactivar);
    c.log("Me tocaste");
}

void ocultarMallas(engine::Object& o, Mallas& meshes) {
    meshes.clear();
    for (auto* malla : o.getComponentsInChildren<engine::MeshRenderer>(true)) {
        meshes.emplace_back(malla);
        malla->setEnabled(false);
    }
}

}  // namespace recogida
