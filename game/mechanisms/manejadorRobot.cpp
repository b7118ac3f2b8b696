#include "game/mechanisms/manejadorRobot.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorRobot, t) {
    using C = manejadorRobot;
    t.base<receptorItems>();
    t.field("sExplotar", &C::sExplotar);
    t.field("sColocar", &C::sColocar);
    t.field("robot", &C::robot);
    t.field("llaveSalvadoA", &C::llaveSalvadoA);
    t.field("llaveSalvadoB", &C::llaveSalvadoB);
    t.field("llaveSalvadoC", &C::llaveSalvadoC);
    for (const char* k : {"llaveSalvadoA", "llaveSalvadoB", "llaveSalvadoC"})
        t.saveKey(k, true, true);
    t.readsKey(C::kExplotado);
    t.writesKey(C::kExplotado);
    t.field("resueltoA", &C::resueltoA);
    t.field("resueltoB", &C::resueltoB);
    t.field("resueltoC", &C::resueltoC);
    t.field("itemRequeridoA", &C::itemRequeridoA);
    t.field("itemRequeridoB", &C::itemRequeridoB);
    t.field("itemRequeridoC", &C::itemRequeridoC);
    for (const char* item : {"itemRequeridoA", "itemRequeridoB", "itemRequeridoC"})
        t.needsItem(item);
    t.field("PiezaA", &C::PiezaA);
    t.field("PiezaB", &C::PiezaB);
    t.field("PiezaC", &C::PiezaC);
    t.field("procesador", &C::procesador);
    t.showsObject("procesador");
    t.field("destinoProcesador", &C::destinoProcesador);
    t.op("comprobar", &C::comprobar);
    t.op("explotar", &C::explotar);
}

using namespace engine;

std::vector<receptorItems::Requerido> manejadorRobot::requeridos() {
    return {{itemRequeridoA, llaveSalvadoA, resueltoA},
            {itemRequeridoB, llaveSalvadoB, resueltoB},
            {itemRequeridoC, llaveSalvadoC, resueltoC}};
}

std::vector<Ref<Object>> manejadorRobot::piezas() const {
    return {PiezaA, PiezaB, PiezaC};
}

void manejadorRobot::colocar(size_t i) {
    mostrarObjeto(piezas()[i], true);
    object().send("animarAbierto");
    sonarUnaVez(sColocar);
    comprobar();
}

void manejadorRobot::comprobar() {
    if (resuelto || !todasPuestas(piezas())) return;
    resuelto = true;
    invoke(&manejadorRobot::explotar, kMecha);
    log("Puzzle Resuelto ");
}

void manejadorRobot::explotar() {
    guardar(kExplotado);
    sonarUnaVez(sExplotar);
    // The blast comes from where the processor sits inside the robot.
    const Vec3 centro = procesador ? procesador->position() : object().position();
    if (procesador) {
        procesador->setActive(true);
        if (destinoProcesador) {
            tween::move(*procesador, destinoProcesador->position(), kDuracionProcesador);
            tween::rotateLocal(*procesador, destinoProcesador->localEulerAngles(),
                               kDuracionProcesador);
        }
    }
    for (const Ref<Rigidbody>& cuerpo : robot) {
        if (!cuerpo) continue;
        cuerpo->isKinematic = false;
        cuerpo->addExplosionForce(kFuerza, centro, kRadio);
    }
    if (!robot.empty() && robot.front()) robot.front()->addForce(kEmpujon);
}

void manejadorRobot::restaurar() {
    mostrarColocadas(piezas());
    if (!todasPuestas(piezas())) return;
    // Complete: no item is taken any more. Left during the fuse, the explosion is still
    // owed, and with it the processor; once it went off, how the wreck looks is the scene's.
    resuelto = true;
    if (!runtime().store().getBool(kExplotado, false)) invoke(&manejadorRobot::explotar, kMecha);
}
