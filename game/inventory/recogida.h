#pragma once
// The steps that the item pick-up and the suit pick-up share.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/render/mesh_renderer.h"

namespace recogida {

using Mallas = std::vector<engine::Ref<engine::MeshRenderer>>;

// At creation: `tomado` takes the stored value when the key exists (else it keeps the one the
// scene gave); a taken object is hidden and deactivated. Returns `tomado`. An empty key is
// never read nor written.
bool restaurar(engine::Component& c, const std::string& llave, bool& tomado, Mallas& meshes);

// Taken now: `tomado` set, the object's collision volumes off, the key saved.
void marcarTomado(engine::Component& c, const std::string& llave, bool& tomado);

// Leaves the scene: its sound plays, its meshes hide at once, the object is deactivated a
// second later (by the component's own "desactivar"), and the developer log hears of it.
void retirar(engine::Component& c, const engine::Ref<engine::AudioSource>& sonido, Mallas& meshes);

// Hides the object's own mesh and every mesh below it, gathering them into `meshes`.
void ocultarMallas(engine::Object& o, Mallas& meshes);

}  // namespace recogida
