/*
 * Builds one test room at a time around a mechanism and offers the player's actions and the
 * recorded results to the tests that derive from the fixture. montar comes first: it empties what
 * the previous room left, builds the new one and wires the mechanism through the construir
 * function for its type. After that, llevar puts items in the inventory, usar selects one and
 * clicks, and completar chains both for the whole set. Item numbers and store keys follow one
 * scheme, so item i of a mechanism is saved under llaveDe(t, i). Sounds, store writes and
 * materials belong to the fixture and outlive a single room.
 */
#pragma once
// A room with one of the three mechanisms that take several items, built whole over the
// standard inventory and message panel: the elevator controller with its key, radio, lamps,
// screen and doors; the chess set with its four pieces and two sets; the robot with its
// three parts, its bodies and its processor. A companion on the mechanism's object counts
// the named messages; sounds are recorded and store writes counted.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "engine/ui/graphic.h"
#include "game/exploration/exploracion_support.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/inventory/escena_inventario.h"
#include "game/locks/apoyo_cerraduras.h"
#include "game/mechanisms/manejadorAjedrezItems.h"
#include "game/mechanisms/manejadorControlador.h"
#include "game/mechanisms/manejadorRobot.h"

// The companion animation on the mechanism's object.
class SondaReceptorItems : public engine::Component {
  public:
    // Each call adds one, so a test can tell a message sent twice from one sent once.
    int abierto = 0, cerrado = 0;
    void animarAbierto() { ++abierto; }
    void animarCerrado() { ++cerrado; }
};

namespace receptores_test {

enum class Tipo { Controlador, Ajedrez, Robot };

// The Robot case leaves the switch and returns at the end, so the function has a return value on
// every path. The text is also the prefix of the store keys in llaveDe, so changing it changes
// those keys.
inline const char* nombre(Tipo t) {
    switch (t) {
        case Tipo::Controlador:
            return "elevator controller";
        case Tipo::Ajedrez:
            return "chess set";
        case Tipo::Robot:
            break;
    }
    return "robot";
}

class EscenaReceptores : public EscenaInventario {
  protected:
    // Item ids: the required ones are 1, 2, ... in letter order; this one fits none.
    static constexpr int kAjeno = 6;
    // Seconds handed to the mechanism as its retraso; tests should time their waits from this
    // constant rather than repeat the number.
    static constexpr float kRetraso = 1.5f;
    static constexpr engine::Vec3 kDestinoLlave{1, 2, 3};
    static constexpr engine::Vec3 kDestinoRadio{-1, 1, 0};
    static constexpr engine::Vec3 kCentro{0, 1, 0};  // where the processor sits
    static constexpr engine::Vec3 kDestinoProcesador{2, 0, 2};

    // The recorder and the write counter are attached before a room exists, so writes made while a
    // room is being created are counted too.
    EscenaReceptores() {
        sonidos = exploracion_test::grabarSonido(rt);
        store().onWrite = [this](const std::string& k, const engine::StoreValue&) {
            ++escrituras[k];
        };
        apagado->name = "apagado";
        encendido->name = "encendido";
    }
    // The callback holds this and writes into escrituras. It has to be detached here, because the
    // store belongs to the base part of the fixture, which is destroyed after escrituras is gone.
    ~EscenaReceptores() override { store().onWrite = nullptr; }

    // Gives 2 for the controller, 4 for the chess set and 3 for the robot. completar relies on
    // these numbers matching the itemRequerido fields set by the construir functions.
    static int requeridos(Tipo t) {
        return t == Tipo::Controlador ? 2 : t == Tipo::Ajedrez ? 4 : 3;
    }
    // i counts from 1 like the item ids: llaveDe(Tipo::Ajedrez, 2) gives "chess set item 2". The
    // mechanism's name in front keeps the saves of the three types apart within one store.
    static std::string llaveDe(Tipo t, int i) {
        return std::string(nombre(t)) + " item " + std::to_string(i);
    }

    // Builds the room; `ajustar` may change the mechanism before it is created.
    void montar(Tipo t, const std::function<void()>& ajustar = {}) {
        // resuelto chooses its pointer by this value, so it must change together with the three
        // references below.
        tipo = t;
        // All three references are emptied because interruptores acts on whichever is not null;
        // one left from an earlier room would be written to after its object was replaced.
        ctrl = nullptr;
        ajedrez = nullptr;
        robot = nullptr;
        ranuras.clear();
        // Emptied before the room is built, not after, so a sound played during creation is still
        // there for the test to count. escrituras is not emptied, so its counts run on from one
        // montar to the next.
        sonidos->clear();
        luces.clear();
        piezas.clear();
        cuerpos.clear();
        scene("Bunker", [&] {
            construirUI();
            regresar = &make("Regresar").addComponent<manejadorRegresar>();
            oyente = &make("Nodo").addComponent<cerraduras_test::OyenteRegresar>();
            auto& o = make("Mecanismo");
            o.addComponent<engine::AudioSource>().clip = exploracion_test::clip("completo");
            // It sits on the same object as the mechanism, which is where the companion messages
            // have to arrive to be counted.
            sonda = &o.addComponent<SondaReceptorItems>();
            // Made for every type of room, but only the controller and the chess set are given it.
            // It starts grey and reading "OFF", so a change of text or of colour can be seen
            // separately.
            pantalla = &make("Pantalla").addComponent<engine::Text>();
            pantalla->text = "OFF";
            pantalla->color = engine::Color{0.5f, 0.5f, 0.5f, 1};
            switch (t) {
                case Tipo::Controlador:
                    construirControlador(o);
                    break;
                case Tipo::Ajedrez:
                    construirAjedrez(o);
                    break;
                case Tipo::Robot:
                    construirRobot(o);
                    break;
            }
            // Runs after the construir function, when the reference for this type is already set,
            // so ajustar may call interruptores or change a field directly.
            if (ajustar) ajustar();
        });
        mecanismo = &at("Mecanismo");
    }

    // The items in the inventory, with the bar open as a pick-up leaves it.
    void llevar(std::initializer_list<int> ids) {
        // The ids are added in the order given, without a pause between them; the single wait
        // comes after the last one.
        for (int id : ids) inv->AgregarItem(item(id));
        wait(1.1);
    }
    // The player uses the item: selects it and clicks the mechanism.
    void usar(int id) {
        // Does not add the item, so llevar must have put it in the inventory beforehand.
        inv->SeleccionarItem(item(id));
        click(*mecanismo);
    }
    // Carries and uses every required item, in letter order.
    void completar() {
        // For the chess set this runs llevar and usar with 1, 2, 3 and 4. Each llevar waits before
        // its click, and completar adds no wait after the last one, so a test sees the mechanism
        // as the final item leaves it.
        const int n = requeridos(tipo);
        for (int i = 1; i <= n; ++i) {
            llevar({i});
            usar(i);
        }
    }

    // Needs a room: before the first montar the type is Controlador but ctrl is null.
    bool resuelto() const {
        switch (tipo) {
            case Tipo::Controlador:
                return ctrl->resuelto;
            case Tipo::Ajedrez:
                return ajedrez->resuelto;
            case Tipo::Robot:
                break;
        }
        return robot->resuelto;
    }
    // Compares the material object itself, not its colour, so a lamp counts as lit only when it
    // holds the very material passed as newMaterial.
    bool lit(const engine::Ref<engine::MeshRenderer>& luz) const {
        return luz->sharedMaterial() == encendido;
    }
    // The switches of whichever mechanism the room has.
    void interruptores(bool consumible, bool apertura, bool cierre) {
        // A generic lambda, because it relies on the three classes having fields of the same names
        // and not on a common base.
        auto fijar = [&](auto& m) {
            m.itemConsumible = consumible;
            m.animarApertura = apertura;
            m.animarCierre = cierre;
        };
        if (ctrl) fijar(*ctrl);
        if (ajedrez) fijar(*ajedrez);
        if (robot) fijar(*robot);
    }
    // Counts sounds started with Play; oneShots counts the other kind, so a clip played the wrong
    // way shows up as 0 here.
    int plays(const std::string& clip) const {
        return exploracion_test::reproducciones(*sonidos, clip, engine::AudioEvent::Kind::Play);
    }
    int oneShots(const std::string& clip) const {
        return exploracion_test::reproducciones(*sonidos, clip, engine::AudioEvent::Kind::OneShot);
    }
    // A line counts only if it matches in full; a longer line that merely contains the text does
    // not.
    int vecesEnLog(const std::string& linea) {
        auto& l = rt.log().lines();
        return static_cast<int>(std::count(l.begin(), l.end(), linea));
    }

    std::shared_ptr<engine::RecordingAudioBackend> sonidos;
    std::map<std::string, int> escrituras;
    engine::MaterialPtr apagado = std::make_shared<engine::Material>();
    engine::MaterialPtr encendido = std::make_shared<engine::Material>();

    Tipo tipo = Tipo::Controlador;
    engine::Object* mecanismo = nullptr;
    engine::Ref<SondaReceptorItems> sonda;
    engine::Ref<manejadorRegresar> regresar;
    engine::Ref<cerraduras_test::OyenteRegresar> oyente;
    engine::Ref<engine::Text> pantalla;
    engine::Ref<manejadorControlador> ctrl;
    engine::Ref<manejadorAjedrezItems> ajedrez;
    engine::Ref<manejadorRobot> robot;
    // Elevator controller.
    engine::Object *llave = nullptr, *radio = nullptr, *destinoRadio = nullptr;
    engine::Object *puertaI = nullptr, *puertaD = nullptr, *volumen = nullptr;
    std::vector<engine::Ref<engine::MeshRenderer>> luces;  // upper lamps, then lower
    // Chess set and robot.
    std::vector<engine::Object*> piezas;
    // Set only in the chess room; actuales starts visible and nuevas hidden.
    engine::Object *actuales = nullptr, *nuevas = nullptr;
    engine::Object* procesador = nullptr;
    std::vector<engine::Ref<engine::Rigidbody>> cuerpos;

  private:
    template <class M>
    void ajustesComunes(M& m) {
        // Written against field names, so it compiles for each mechanism that has these members.
        // The three texts differ, so the panel shows which answer the mechanism gave.
        m.itemConsumible = true;
        m.retraso = kRetraso;
        m.mAbierto = textoDe("ELEVATOR READY");
        m.mCerrado = textoDe("It needs something");
        m.mAlternativo = textoDe("That does not fit");
        m.animarApertura = true;
        m.animarCierre = true;
    }
    // The position is set before the object is hidden, so a mechanism that shows it later finds it
    // in place.
    engine::Object& oculto(const std::string& n, engine::Vec3 p = {}) {
        auto& o = make(n);
        o.setPosition(p);
        o.setActive(false);
        return o;
    }
    // Each lamp goes both into the returned list, for the mechanism, and into luces, for the test.
    // With 3 upper lamps made first and 2 lower ones after, luces holds the upper ones at 0 to 2
    // and the lower ones at 3 and 4.
    std::vector<engine::Ref<engine::MeshRenderer>> lamparas(const std::string& n, int cuantas) {
        std::vector<engine::Ref<engine::MeshRenderer>> out;
        for (int i = 0; i < cuantas; ++i) {
            auto& r = make(n + std::to_string(i)).addComponent<engine::MeshRenderer>();
            r.setSharedMaterial(apagado);
            out.emplace_back(&r);
            luces.emplace_back(&r);
        }
        return out;
    }

    void construirControlador(engine::Object& o) {
        auto& m = o.addComponent<manejadorControlador>();
        ctrl = &m;
        ajustesComunes(m);
        m.sRadio = exploracion_test::clip("radio", 1);
        llave = &oculto("Llave");
        m.llave = llave;
        m.destinoLlave = &make("DestinoLlave");
        m.destinoLlave->setPosition(kDestinoLlave);
        radio = &oculto("Radio");
        m.radio = radio;
        destinoRadio = &make("DestinoRadio");
        destinoRadio->setPosition(kDestinoRadio);
        // The radio itself is made without a turn, so taking over the destination's rotation can
        // be told from taking over its position alone.
        destinoRadio->setEulerAngles({0, 90, 0});
        m.radioDestino = destinoRadio;
        puertaI = &make("PuertaI");
        puertaD = &make("PuertaD");
        m.puertaI = puertaI;
        m.puertaD = puertaD;
        m.pantalla = pantalla.get();
        m.llaveSalvadoA = llaveDe(Tipo::Controlador, 1);
        m.llaveSalvadoB = llaveDe(Tipo::Controlador, 2);
        m.itemRequeridoA = item(1);
        m.itemRequeridoB = item(2);
        volumen = &oculto("VolumenAbierto");
        m.volumenAbierto = volumen;
        m.colorTexto = engine::Color{0, 1, 0, 1};
        m.regresar = regresar.get();
        m.lucesArriba = lamparas("Arriba", 3);
        m.lucesAbajo = lamparas("Abajo", 2);
        m.newMaterial = encendido;
    }

    void construirAjedrez(engine::Object& o) {
        auto& m = o.addComponent<manejadorAjedrezItems>();
        ajedrez = &m;
        ajustesComunes(m);
        m.mCargando = textoDe("LOADING");
        m.pantalla = pantalla.get();
        m.sColocar = exploracion_test::clip("colocar");
        // piezas counts from 0 and the items from 1: piezas[2] is PiezaC, which goes with item 3
        // and llaveSalvadoC.
        for (int i = 0; i < 4; ++i) piezas.push_back(&oculto("Pieza" + std::to_string(i)));
        m.PiezaA = piezas[0];
        m.PiezaB = piezas[1];
        m.PiezaC = piezas[2];
        m.PiezaD = piezas[3];
        m.llaveSalvadoA = llaveDe(Tipo::Ajedrez, 1);
        m.llaveSalvadoB = llaveDe(Tipo::Ajedrez, 2);
        m.llaveSalvadoC = llaveDe(Tipo::Ajedrez, 3);
        m.llaveSalvadoD = llaveDe(Tipo::Ajedrez, 4);
        m.itemRequeridoA = item(1);
        m.itemRequeridoB = item(2);
        m.itemRequeridoC = item(3);
        m.itemRequeridoD = item(4);
        actuales = &make("PiezasActuales");
        nuevas = &oculto("PiezasNuevas");
        m.piezasActuales = actuales;
        m.piezasNuevas = nuevas;
    }

    void construirRobot(engine::Object& o) {
        auto& m = o.addComponent<manejadorRobot>();
        robot = &m;
        ajustesComunes(m);
        m.sExplotar = exploracion_test::clip("explosion");
        m.sColocar = exploracion_test::clip("colocar");
        // Around the processor; the first part sits on its +X side.
        const engine::Vec3 lugares[] = {{1, 1, 0}, {-1, 1.5f, 0}, {0, 1, -1.2f}};
        // Measured from kCentro at (0, 1, 0), the parts lie 1, about 1.12 and 1.2 away in three
        // different directions, so a push outwards from the centre has a distinct direction for
        // each.
        for (int i = 0; i < 3; ++i) {
            auto& parte = make("Parte" + std::to_string(i));
            parte.setPosition(lugares[i]);
            auto& b = parte.addComponent<engine::Rigidbody>();
            // With gravity the parts would start falling as soon as time ran; without it they stay
            // where they are until something pushes them.
            b.useGravity = false;
            cuerpos.emplace_back(&b);
        }
        // Assigned once the loop has filled cuerpos, so the mechanism's list and the test's follow
        // the same order.
        m.robot = cuerpos;
        for (int i = 0; i < 3; ++i) piezas.push_back(&oculto("Pieza" + std::to_string(i)));
        m.PiezaA = piezas[0];
        m.PiezaB = piezas[1];
        m.PiezaC = piezas[2];
        m.llaveSalvadoA = llaveDe(Tipo::Robot, 1);
        m.llaveSalvadoB = llaveDe(Tipo::Robot, 2);
        m.llaveSalvadoC = llaveDe(Tipo::Robot, 3);
        m.itemRequeridoA = item(1);
        m.itemRequeridoB = item(2);
        m.itemRequeridoC = item(3);
        procesador = &oculto("Procesador", kCentro);
        m.procesador = procesador;
        m.destinoProcesador = &make("DestinoProcesador");
        m.destinoProcesador->setPosition(kDestinoProcesador);
        m.destinoProcesador->setLocalEulerAngles({0, 45, 0});
    }
};

}  // namespace receptores_test
