#include "game/locks/cerraduraCodigo.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "game/exploration/manejadorRegresar.h"

void cerraduraCodigo::start() {
    if (!fuente()) fuente() = object().getComponent<engine::AudioSource>();
    const std::string k = llave();
    marcaResuelto() = !k.empty() && runtime().store().getBool(k, false);
    if (marcaResuelto()) mostrarAbierto();
}

void cerraduraCodigo::actualizarNumero(const std::string& texto) {
    anotar(texto);
    comprobar();
}

void cerraduraCodigo::comprobar() {
    if (marcaResuelto() || !contiene(entrada(), codigo())) return;
    // An empty key would be shared by every lock the scene left without one.
    const std::string k = llave();
    if (!k.empty()) runtime().store().setBool(k, true);
    marcaResuelto() = true;
    alResolver();
}

void cerraduraCodigo::sonar() {
    if (fuente()) fuente()->play();
}

void cerraduraCodigo::sonarUnaVez(const engine::ClipPtr& clip) {
    if (clip && fuente()) fuente()->playOneShot(clip);
}

void cerraduraCodigo::volver(const engine::Ref<manejadorRegresar>& boton) {
    if (boton) boton->regresar();
}
