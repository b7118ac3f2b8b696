/*
 * Settles the language and the quality level while the title scene wakes, then pulses the title
 * and waits for a key. A key plays the sound and schedules CambiarEscena() after kEspera, which
 * fades to the menu.
 */
#include "game/frontend/manejadorTitulo.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "game/core/GameManager.h"
#include "game/frontend/pantallas.h"

REFUGIO_COMPONENT(manejadorTitulo, t) {
    t.field("sonido", &manejadorTitulo::sonido);
    t.readsKey(manejadorTitulo::kLlaveIdioma);
    t.writesKey(manejadorTitulo::kLlaveIdioma);
    t.op("CambiarEscena", &manejadorTitulo::CambiarEscena);
}

void manejadorTitulo::awake() {
    // Here and not at creation: every label of the title scene picks its text at creation.
    asentarIdioma();
    ajustarCalidad();
}

void manejadorTitulo::asentarIdioma() {
    engine::Store& store = runtime().store();
    // A stored language wins. Detection runs only when the key is absent, and its result is stored
    // so that later runs find it.
    if (store.has(kLlaveIdioma))
        GameManager::Idioma = store.getString(kLlaveIdioma);
    else
        store.setString(kLlaveIdioma, GameManager::detectarIdioma());
}

void manejadorTitulo::ajustarCalidad() {
    auto& device = runtime().service<engine::Device>();
    const int memoria = device.systemMemoryMB();
    log(std::to_string(memoria));
    // The limit is inclusive: a device with exactly kMemoriaPequena MB gets level 0. Above it the
    // current level is left alone.
    if (memoria <= kMemoriaPequena) device.setQualityLevel(0);
}

void manejadorTitulo::start() {
    using namespace engine;
    sonido = object().getComponent<AudioSource>();
    // Needs a Text on this same object, otherwise there is no pulse. Yoyo plays every second pass
    // backwards, so the opacity swings to and fro instead of jumping back at the end of a pass.
    if (auto* titulo = object().getComponent<Text>())
        tween::fade(*titulo, kOpacidadPulso, kPulso)
            .setEase(Ease::Linear)
            .setLoops(-1, LoopType::Yoyo);
}

void manejadorTitulo::CambiarEscena() {
    fundirANegro(*this, "EMENU", kVelocidad);
}

void manejadorTitulo::update() {
    if (!runtime().service<engine::Input>().anyKey()) return;
    if (sonido) sonido->play();
    // One call pending is enough: the loader would ignore the others while its fade runs.
    if (!isInvoking(&manejadorTitulo::CambiarEscena))
        invoke(&manejadorTitulo::CambiarEscena, kEspera);
}
