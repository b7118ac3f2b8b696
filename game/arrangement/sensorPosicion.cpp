/*
 * Keeps activo in step with trigger events by comparing the entering or leaving object's name with
 * valor, and lets a puzzle ask whether a whole row is active.
 */
#include "game/arrangement/sensorPosicion.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

REFUGIO_COMPONENT(sensorPosicion, t) {
    t.field("activo", &sensorPosicion::activo);
    t.field("valor", &sensorPosicion::valor);
}

void sensorPosicion::onTriggerEnter(engine::Object& otro) {
    // Other pieces are ignored: one passing through neither activates the sensor nor clears it.
    if (otro.name() == valor) marcar(true);
}

void sensorPosicion::onTriggerExit(engine::Object& otro) {
    if (otro.name() == valor) marcar(false);
}

void sensorPosicion::marcar(bool dentro) {
    // The state is set even when there is no mesh to colour.
    activo = dentro;
    if (auto* malla = object().getComponent<engine::MeshRenderer>())
        malla->material().color = dentro ? engine::Color{0, 1, 0, 1} : engine::Color::white();
}

bool sensorPosicion::todosActivos(const engine::Component& quien,
                                  const std::vector<engine::Ref<sensorPosicion>>& sensores) {
    if (sensores.empty()) return false;
    for (const auto& s : sensores) {
        // A sensor the scene no longer has holds nothing.
        const bool activo = s && s->activo;
        quien.log(std::string("sensor: ") + (activo ? "True" : "False"));
        if (!activo) return false;
    }
    return true;
}
