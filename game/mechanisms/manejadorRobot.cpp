#include "game/mechanisms/manejadorRobot.h"

#include <iomanip>
#include <sstream>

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
    t.readsKey(C::kRestos);
    t.writesKey(C::kRestos);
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
    t.op("vigilarRestos", &C::vigilarRestos);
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
    invoke(&manejadorRobot::vigilarRestos, kEsperaRestos);
}

void manejadorRobot::vigilarRestos() {
    vigilando_ = true;
}

void manejadorRobot::update() {
    if (!vigilando_) return;
    for (const Ref<Rigidbody>& cuerpo : robot)
        if (cuerpo && cuerpo->simulated() &&
            (glm::length(cuerpo->velocity()) > kQuieto ||
             glm::length(cuerpo->angularVelocity()) > kQuieto))
            return;
    // All lie still: the wreck is frozen where it is, so that it creeps no further under the
    // physics, and saved once, as a new run will put it back.
    vigilando_ = false;
    std::ostringstream texto;
    texto << std::setprecision(9);
    for (const Lugar& l : lugares())  // seven numbers a part: position, rotation (w, x, y, z)
        texto << l.posicion.x << ' ' << l.posicion.y << ' ' << l.posicion.z << ' ' << l.giro.w
              << ' ' << l.giro.x << ' ' << l.giro.y << ' ' << l.giro.z << ' ';
    for (const Ref<Rigidbody>& cuerpo : robot)
        if (cuerpo) cuerpo->isKinematic = true;
    runtime().store().setString(kRestos, texto.str());
}

std::vector<manejadorRobot::Lugar> manejadorRobot::lugares() const {
    std::vector<Lugar> l;
    for (const Ref<Rigidbody>& cuerpo : robot)
        l.push_back(cuerpo
                        ? Lugar{cuerpo->object().localPosition(), cuerpo->object().localRotation()}
                        : Lugar{Vec3(0), Quat(1, 0, 0, 0)});
    return l;
}

void manejadorRobot::ponerRestos() {
    const std::string texto = runtime().store().getString(kRestos);
    if (texto.empty()) return;  // left before the parts lay still: they stand as built
    std::istringstream entrada(texto);
    std::vector<Lugar> l(robot.size());
    for (Lugar& x : l)
        entrada >> x.posicion.x >> x.posicion.y >> x.posicion.z >> x.giro.w >> x.giro.x >>
            x.giro.y >> x.giro.z;
    std::string resto;
    if (!entrada || (entrada >> resto)) {
        log("manejadorRobot: the saved wreck does not fit the robot's " +
            std::to_string(robot.size()) + " parts; they stand as built");
        return;
    }
    for (size_t i = 0; i < robot.size(); ++i) {
        if (!robot[i]) continue;
        robot[i]->object().setLocalPosition(l[i].posicion);
        robot[i]->object().setLocalRotation(l[i].giro);
    }
}

void manejadorRobot::restaurar() {
    mostrarColocadas(piezas());
    if (!todasPuestas(piezas())) return;
    // Complete: no item is taken any more. Left during the fuse, the explosion is still
    // owed, and with it the processor; once it went off, the parts lie where they came to
    // rest, at once and still (the freed card is the scene's, under "robotExplotado").
    resuelto = true;
    if (!runtime().store().getBool(kExplotado, false)) {
        invoke(&manejadorRobot::explotar, kMecha);
        return;
    }
    ponerRestos();
}
