/*
 * Slides two bars over the grid while arrow flags are set and, on a check, turns their local
 * positions into a cell to compare with kObjetivos. A hit lights the lamp, saves the target and
 * calls comprobar() a second later, which lowers the bar through the base class once A, B and C
 * are fixed; a miss goes to parpadear(). One index, 0 to 3, ties together kObjetivos, luces and
 * fijada(), so their orders must agree.
 */
#include "game/dexterity/manejadorCoordenadas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorCoordenadas, t) {
    using C = manejadorCoordenadas;
    t.base<cerrojoBobeda>();
    t.field("luces", &C::luces);
    t.field("apagado", &C::apagado);
    t.field("encendido", &C::encendido);
    t.field("sCorrecto", &C::sCorrecto);
    t.field("sError", &C::sError);
    t.field("sonido", &C::sonido);
    t.field("barraVertical", &C::barraVertical);
    t.field("barraHorizontal", &C::barraHorizontal);
    t.field("moverIzquierda", &C::moverIzquierda);
    t.field("moverDerecha", &C::moverDerecha);
    t.field("moverArriba", &C::moverArriba);
    t.field("moverAbajo", &C::moverAbajo);
    t.field("coordenadaA", &C::coordenadaA);
    t.field("coordenadaB", &C::coordenadaB);
    t.field("coordenadaC", &C::coordenadaC);
    t.field("coordenadaD", &C::coordenadaD);
    t.field("velocidad", &C::velocidad);
    t.field("minX", &C::minX);
    t.field("maxX", &C::maxX);
    t.field("minY", &C::minY);
    t.field("maxY", &C::maxY);
    t.field("tamanoCuadranteX", &C::tamanoCuadranteX);
    t.field("tamanoCuadranteY", &C::tamanoCuadranteY);
    for (const C::Objetivo& o : C::kObjetivos) {
        t.readsKey(o.llave);
        t.writesKey(o.llave);
    }
    t.readsKey("BarraBajada3");
    t.writesKey("BarraBajada3");
    t.op("comprobarCuadrante", &C::comprobarCuadrante);
    t.op("parpadear", &C::parpadear);
    t.op("comprobar", &C::comprobar);
}

using namespace engine;

namespace {
constexpr const char* kEmision = "_EmissionColor";
constexpr Color kNegro{0, 0, 0, 1};
constexpr Color kRojo{1, 0, 0, 1};
constexpr float kDestello = 0.25f;
// The count must stay even, so that the last pass ends back on the starting colour; six of 0.25 s
// take 1.5 s.
constexpr int kPasadas = 6;  // three red flashes, there and back

// The size may be negative: rows run from 50 down to 18, so tamano is -6.4 and y = 30 gives -20 /
// -6.4 = 3.125, row 4. The clamp takes in what lies past the edge: x = -42.5, the right stop,
// gives 56.5 / 11.2 = 5.04 and still reads as column 5. A size of 0 cannot be divided by and gives
// cell 1.
int celda(float valor, float desde, float tamano) {
    if (tamano == 0) return 1;
    const float i = std::floor((valor - desde) / tamano);
    return static_cast<int>(std::clamp(i, 0.0f, 4.0f)) + 1;
}
}  // namespace

bool& manejadorCoordenadas::fijada(int i) {
    bool* f[4] = {&coordenadaA, &coordenadaB, &coordenadaC, &coordenadaD};
    return *f[i];
}

void manejadorCoordenadas::start() {
    if (!sonido) sonido = object().getComponent<AudioSource>();
    // Replaces the sizes set in the content, so that the cells follow the extents: 56 / 5 = 11.2
    // across and -32 / 5 = -6.4 down.
    tamanoCuadranteX = (maxX - minX) / 5;
    tamanoCuadranteY = (maxY - minY) / 5;
    if (apagado) apagado->setColor(kEmision, kNegro);
    Store& s = runtime().store();
    for (int i = 0; i < 4; ++i) {
        fijada(i) = s.getBool(kObjetivos[i].llave, false);
        if (fijada(i) && i < static_cast<int>(luces.size()) && luces[i] && encendido)
            luces[i]->setSharedMaterial(encendido);
    }
    // Read from its own key, not worked out from A, B and C: the bar falls a second after the last
    // of them is saved.
    barraBajada_ = s.getBool("BarraBajada3", false);
}

void manejadorCoordenadas::update() {
    const float paso = velocidad * runtime().time().delta;
    if (barraVertical) {
        Vec3 p = barraVertical->localPosition();
        // The stop is tested before the step, so a bar can pass it by less than one step, 0.3
        // units at 15 per second and 0.02 s. With both arrows held, left wins until its stop.
        if (moverIzquierda && p.x > kTopeIzquierda)
            p.x -= paso;
        else if (moverDerecha && p.x < kTopeDerecha)
            p.x += paso;
        barraVertical->setLocalPosition(p);
    }
    if (barraHorizontal) {
        Vec3 p = barraHorizontal->localPosition();
        if (moverArriba && p.y < kTopeArriba)
            p.y += paso;
        else if (moverAbajo && p.y > kTopeAbajo)
            p.y -= paso;
        barraHorizontal->setLocalPosition(p);
    }
}

int manejadorCoordenadas::columnaDe(float x) const {
    return celda(x, minX, tamanoCuadranteX);
}

int manejadorCoordenadas::filaDe(float y) const {
    return celda(y, minY, tamanoCuadranteY);
}

void manejadorCoordenadas::comprobarCuadrante() {
    const int columna = columnaDe(barraVertical ? barraVertical->localPosition().x : minX);
    const int fila = filaDe(barraHorizontal ? barraHorizontal->localPosition().y : minY);
    log("Las barras se interceptan en el cuadrante: [" + std::to_string(columna) + ", " +
        std::to_string(fila) + "]");
    for (int i = 0; i < 4; ++i) {
        if (kObjetivos[i].columna != columna || kObjetivos[i].fila != fila) continue;
        if (sCorrecto && sonido) sonido->playOneShot(sCorrecto);
        if (i < static_cast<int>(luces.size()) && luces[i] && encendido)
            luces[i]->setSharedMaterial(encendido);
        fijada(i) = true;
        runtime().store().setBool(kObjetivos[i].llave, true);
        // Any hit schedules the test, D's or a repeated one too; comprobar() itself decides
        // whether the bar is due.
        invoke(&manejadorCoordenadas::comprobar, kRetrasoComprobar);
        return;
    }
    parpadear();
}

void manejadorCoordenadas::parpadear() {
    if (sError && sonido) sonido->playOneShot(sError);
    if (!apagado) return;
    apagado->enableKeyword("_EMISSION");
    // A flash still running ends at its own start first, so quick errors never leave red.
    tween::kill(runtime(), apagado.get(), true);
    tween::color(runtime(), apagado, kEmision, kRojo, kDestello).setLoops(kPasadas, LoopType::Yoyo);
}

void manejadorCoordenadas::comprobar() {
    if (!coordenadaA || !coordenadaB || !coordenadaC || barraBajada_) return;
    // Quick checks can leave several delayed calls pending; the flag lets only the first lower the
    // bar.
    barraBajada_ = true;
    bajarBarra();
}
