#include "game/mechanisms/manejadorPuertaBobeda.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorPuertaBobeda, t) {
    using C = manejadorPuertaBobeda;
    t.field("barras", &C::barras);
    t.field("barra1Bajada", &C::barra1Bajada);
    t.field("barra2Bajada", &C::barra2Bajada);
    t.field("barra3Bajada", &C::barra3Bajada);
    t.field("barra4Bajada", &C::barra4Bajada);
    t.field("sonido", &C::sonido);
    // The bars' keys are written by the door for the puzzles that lower them: the chain
    // counts each as its puzzle's progress, and the door waits for all four.
    for (int i = 0; i < C::kBarras; ++i) {
        t.readsKey(C::llave(i).c_str());
        t.needsKey(C::llave(i).c_str());
    }
    t.op("animarBarrar", &C::animarBarrar);
}

std::string manejadorPuertaBobeda::llave(int indice) {
    return "BarraBajada" + std::to_string(indice);
}

void manejadorPuertaBobeda::start() {
    if (!sonido) sonido = object().getComponent<engine::AudioSource>();
    engine::Store& s = runtime().store();
    bool* bajadas[kBarras] = {&barra1Bajada, &barra2Bajada, &barra3Bajada, &barra4Bajada};
    for (int i = 0; i < kBarras; ++i) {
        *bajadas[i] = s.getBool(llave(i), false);
        if (*bajadas[i] && i < static_cast<int>(barras.size()) && barras[i])
            engine::tween::moveLocalY(*barras[i], kAbajo, 0);
    }
    if (todasBajadas()) object().send("colocarVolumen");
}

void manejadorPuertaBobeda::animarBarrar(int indice) {
    if (indice < 0 || indice >= kBarras) {
        log("animarBarrar: no bar " + std::to_string(indice));
        return;
    }
    if (indice < static_cast<int>(barras.size()) && barras[indice]) {
        engine::Object& barra = *barras[indice];
        engine::Ref<engine::AudioSource> s = sonido;
        engine::tween::moveLocalY(barra, kAbajo, kBajada)
            .setEase(engine::Ease::Linear)
            .setDelay(kRetraso)
            .setOwner(*this)
            .onStart([s] {
                if (s) s->play();
            });
    }
    runtime().store().setBool(llave(indice), true);
    // The way on shows as soon as the last bar is saved, not at the next visit only.
    if (todasBajadas()) object().send("colocarVolumen");
}

bool manejadorPuertaBobeda::todasBajadas() const {
    engine::Store& s = runtime().store();
    for (int i = 0; i < kBarras; ++i)
        if (!s.getBool(llave(i), false)) return false;
    return true;
}
