/*
 * Leads the player to another scene, straight through a fade or after a door leaf has swung open.
 * onClick and ir share abrir, which picks the route; the swing ends in cambiarEscena, which starts
 * the fade. irMenu skips all this and fades to the menu scene.
 */
#include "game/exploration/Navegar.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/scene_fade/scene_fade.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

REFUGIO_COMPONENT(Navegar, t) {
    t.field("destino", &Navegar::destino, engine::FieldKind::SceneName);
    t.field("ColorToFade", &Navegar::ColorToFade);
    t.field("esPuerta", &Navegar::esPuerta);
    t.field("puerta", &Navegar::puerta);
    t.field("grados", &Navegar::grados);
    t.op("liberar", &Navegar::liberar);
    t.op("cambiarEscena", &Navegar::cambiarEscena);
    t.op("ir", &Navegar::ir);
    t.op("irMenu", &Navegar::irMenu);
}

void Navegar::liberar() {
    animando = false;
}

void Navegar::start() {
    sonido = object().getComponent<engine::AudioSource>();
    inv = inventario::buscar(runtime());
}

bool Navegar::IsPointerOverUIObject() const {
    return runtime().service<engine::Ui>().isPointerOverUI();
}

void Navegar::onClick() {
    if (IsPointerOverUIObject()) return;
    // The door sound starts with the swing or the fade, and only then: a click the door
    // ignores does not restart it.
    if (abrir() && sonido) sonido->play();
}

void Navegar::cambiarEscena() {
    runtime().service<engine::SceneFade>().fade(destino, ColorToFade, kVelocidad);
}

// Ignores the result of abrir, so unlike a click it plays no door sound.
void Navegar::ir() {
    abrir();
}

void Navegar::irMenu() {
    runtime().service<engine::SceneFade>().fade("EMENU", ColorToFade, kVelocidadMenu);
}

// The inventory closes even when the call then returns false. A door marked esPuerta but lacking
// its leaf takes the direct fade, so the passage still works.
bool Navegar::abrir() {
    if (inv) inv->cerrarInventario();
    if (!esPuerta || !puerta)
        return runtime().service<engine::SceneFade>().fade(destino, ColorToFade, kVelocidad);
    // The turn is relative, so a second one during the swing would add to it: -30 twice would end
    // at -60 degrees.
    if (animando) return false;
    animando = true;
    // Not reset afterwards: the scene is left when the swing ends.
    engine::tween::turnBy(*puerta, {0, grados, 0}, kDuracionGiro)
        .onComplete(this, &Navegar::cambiarEscena);
    return true;
}
