/*
 * Sends the toy car to its marker and then fades to another scene, with cambiarEscena() as the
 * tween's completion step. On a later creation restaurar() only swaps the blocked volume for the
 * open one.
 */
#include "game/mechanisms/manejadorRejillaAbierta.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/scene_fade/scene_fade.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorRejillaAbierta, t) {
    using C = manejadorRejillaAbierta;
    t.base<contenedorItem>();
    t.field("volumenBloqueado", &C::volumenBloqueado);
    t.field("volumenAbierto", &C::volumenAbierto);
    t.showsObject("volumenAbierto");
    t.field("carrito", &C::carrito);
    t.field("destinoCarro", &C::destinoCarro);
    t.field("destino", &C::destino, engine::FieldKind::SceneName);
    // The key is a fixed name shared through kLlave, so it is declared by value and not by the
    // name of a field.
    t.readsKey(C::kLlave);
    t.needsKey(C::kLlave);
    t.op("cambiarEscena", &C::cambiarEscena);
}

namespace {
constexpr float kVelocidadFundido = 3;
}  // namespace

void manejadorRejillaAbierta::restaurar() {
    mostrar(volumenAbierto, true);
    mostrar(volumenBloqueado, false);
}

void manejadorRejillaAbierta::animarAbierto() {
    sonar();
    mostrar(carrito, true);
    // The scene change hangs on the end of the 2 s run. Without a car or a marker there is no
    // tween to complete, so it is called directly and the player still gets through.
    if (carrito && destinoCarro)
        engine::tween::move(*carrito, destinoCarro->position(), kCarrera)
            .setEase(engine::Ease::OutExpo)
            .onComplete(this, &manejadorRejillaAbierta::cambiarEscena);
    else
        cambiarEscena();
}

// The volumes are not swapped here: the scene is left at once, and the next creation
// restores them.
void manejadorRejillaAbierta::cambiarEscena() {
    runtime().service<engine::SceneFade>().fade(destino, engine::Color::black(), kVelocidadFundido);
}
