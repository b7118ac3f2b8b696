/*
 * Builds a scene around one container, works it through real clicks, and judges the result by the
 * state of its parts. A test hands a builder to cargar(), which makes new objects and points the
 * Refs at them; usar() or tocar() then clicks, hasta() runs the frames, and the opened-state
 * methods read the parts through those Refs. So cargar() comes first, and a state method fits only
 * the container whose builder ran last. The saved store outlives cargar(), which is why calling it
 * twice stands for a reload.
 */
#pragma once
// A room for the item-fed containers: the standard UI (inventory, message panel, items), a
// recorder for the sounds, and one container object carrying a box volume, its own audio
// source (clip "sonido"), the usarItem that opens it with item 2, and the container with
// every part it animates. One builder per container puts its parts in their closed state.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/content/assets.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/containers/manejadorBaul.h"
#include "game/containers/manejadorBotellaCorcho.h"
#include "game/containers/manejadorCajaFusibles.h"
#include "game/containers/manejadorCatus.h"
#include "game/containers/manejadorCofre.h"
#include "game/containers/manejadorColocarDisco.h"
#include "game/containers/manejadorCuboHielo.h"
#include "game/containers/manejadorDerretirHielo.h"
#include "game/containers/manejadorFlotante.h"
#include "game/containers/manejadorFreezer.h"
#include "game/containers/manejadorHoloProyector.h"
#include "game/containers/manejadorPizarra.h"
#include "game/containers/manejadorProyectorTecho.h"
#include "game/inventory/escena_inventario.h"
#include "game/inventory/usarItem.h"
#include "game/messages/actualizarLibreta.h"

// Collects the unmet conditions of a state, so that a failed check says which parts are off.
class Revision {
  public:
    // Adds to the list only when the condition fails, so one run reports every part that is off,
    // for example "key shown; lamp off". The text names the state that was wanted, not the one
    // found.
    void operator()(bool cumple, const std::string& que) {
        if (!cumple) fallos_ += (fallos_.empty() ? "" : "; ") + que;
    }
    // Left implicit so that the state methods can end with a plain return of the Revision. No
    // recorded failure means success.
    operator testing::AssertionResult() const {
        return fallos_.empty() ? testing::AssertionSuccess()
                               : testing::AssertionFailure() << fallos_;
    }

  private:
    std::string fallos_;
};

class EscenaContenedores : public EscenaInventario {
  public:  // the builders and the opened states go into tables of cases
    static constexpr int kRequerido = 2;  // what opens every container here
    // Differs from kRequerido, so a list of carried ids tells an item handed over from a required
    // item that was not used up.
    static constexpr int kEntregado = 6;  // what the givers hand over
    static constexpr const char* kLlave = "contenedorAbierto";
    static constexpr const char* kNota = "notaPizarra";

    using Armar = void (EscenaContenedores::*)(engine::Object&);

    EscenaContenedores() {
        // The recorder must be in place before a scene plays sounds, and the material registered
        // before armarPizarra looks it up by name. Doing both here covers every later cargar().
        rt.service<engine::Audio>().setBackend(grabadora);
        rt.service<engine::Assets>().addMaterial(material("garabatos", {0.1f, 0.1f, 0.1f, 1}));
    }

    // Loads the room with the container `armar` builds; `llave` is the usarItem's key (the
    // container's own unless the container has a fixed one).
    void cargar(Armar armar, const std::string& llave = kLlave) {
        // Emptied before construirUI() builds the interface again, so that slots of the previous
        // scene do not linger.
        ranuras.clear();
        scene("Sala", [&] {
            construirUI();
            auto& o = make("Contenedor");
            o.addComponent<engine::BoxCollider>();
            o.addComponent<engine::AudioSource>().clip = clip("sonido");
            // Filled in before the builder runs. With both animation switches on, an accepted item
            // reaches the container as animarAbierto and a refused click as animarCerrado.
            uso = &o.addComponent<usarItem>();
            uso->llaveSalvado = llave;
            uso->itemRequerido = item(kRequerido);
            uso->animarApertura = true;
            uso->animarCierre = true;
            // Must be set before the builder runs, because parte() hangs each part under
            // contenedor. Set later, the parts would go under the previous scene's object, or
            // under none.
            contenedor = &o;
            (this->*armar)(o);
        });
        // Sounds and time count from the finished load, so whatever was recorded while the scene
        // was built is dropped.
        grabadora->clear();
        cuadros_ = 0;
    }

    // The player uses the required item on the container; the clock starts here.
    void usar() {
        // The item has to be in the inventory before it can be selected. The recorder is cleared
        // after both calls, so a sound made by taking the item in hand does not show up in
        // sonidos().
        inv->AgregarItem(item(kRequerido));
        inv->SeleccionarItem(item(kRequerido));
        grabadora->clear();
        cuadros_ = 0;
        click(*contenedor);
    }
    // The player clicks with nothing in hand.
    void tocar() { click(*contenedor); }
    // Runs the frames up to `segundos` after the last use (or load).
    void hasta(double segundos) {
        // The time is absolute, not a further wait: hasta(0.33) followed by hasta(0.5) runs only
        // the 0.17 s between them. Rounding to the nearest frame keeps i / fps on frame i, where
        // truncating could lose one.
        const long objetivo = std::lround(segundos * fps);
        if (objetivo > cuadros_) frames(static_cast<int>(objetivo - cuadros_));
        // An earlier time runs nothing and must not turn the clock back. Frames run by calling
        // frames() directly are not counted here.
        cuadros_ = std::max(cuadros_, objetivo);
    }

    // Clips played, one-shots included, in order, since the use (or load).
    std::vector<std::string> sonidos() const {
        std::vector<std::string> out;
        // Other kinds of event are skipped, so a test can compare the whole list with the clips it
        // expects, in order.
        for (auto& e : grabadora->events())
            if (e.kind == engine::AudioEvent::Kind::Play ||
                e.kind == engine::AudioEvent::Kind::OneShot)
                out.push_back(e.clip);
        return out;
    }
    using Sonidos = std::vector<std::string>;

    // Degrees between two rotations.
    static double angulo(const engine::Quat& a, const engine::Quat& b) {
        // A quaternion and its negative are the same rotation, hence the absolute value. Rounding
        // can push the product of two equal rotations just above 1, where acos gives NaN, hence
        // the min below. A product of 0.7071 gives 2 * 45 = 90 degrees. Both must be unit
        // quaternions.
        const double d = std::abs(static_cast<double>(glm::dot(a, b)));
        return 2 * std::acos(std::min(1.0, d)) * 180 / 3.14159265358979;
    }
    // Compares rotations and not Euler numbers, so a part turned by -200 degrees matches one
    // turned by 160. A missing part counts as not turned.
    static bool giro(const engine::Ref<engine::Object>& o, engine::Vec3 euler) {
        return o && angulo(o->localRotation(), engine::quatFromEuler(euler)) < 0.05;
    }
    static bool quieto(const engine::Ref<engine::Object>& o) { return giro(o, {0, 0, 0}); }
    // Looks at the object's own switch only; a part under a deactivated parent still counts as
    // visible. A missing part counts as hidden, so a check for "gone" also passes when the part
    // was never set.
    static bool visible(const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); }
    static bool cerca(float a, float b) { return std::abs(a - b) < 1e-4f; }
    bool volumenActivo() const {
        return contenedor->getComponent<engine::BoxCollider>()->enabled();
    }

    static engine::ClipPtr clip(const std::string& nombre) {
        return std::make_shared<engine::AudioClip>(engine::AudioClip{nombre, 0.5f});
    }
    // Makes a new material on each call, even for a repeated name, so the two "calor" surfaces can
    // change colour independently.
    static engine::MaterialPtr material(const std::string& nombre, engine::Color color) {
        auto m = std::make_shared<engine::Material>();
        m->name = nombre;
        m->color = color;
        return m;
    }
    // A part of the container, built inside cargar().
    engine::Ref<engine::Object> parte(const std::string& nombre, bool activa = true,
                                      engine::Vec3 pos = {0, 0, 0}) {
        // Relies on contenedor being set already, which cargar() does just before it calls the
        // builder.
        auto& o = make(nombre, contenedor.get());
        o.setLocalPosition(pos);
        o.setActive(activa);
        return &o;
    }
    engine::Ref<engine::MeshRenderer> superficie(const std::string& nombre, engine::MaterialPtr m) {
        auto& r = parte(nombre)->addComponent<engine::MeshRenderer>();
        r.materials = {std::move(m)};
        return &r;
    }

    // --- the thirteen, closed ---
    void armarCajaFusibles(engine::Object& o) {
        caja = &o.addComponent<manejadorCajaFusibles>();
        // Available because cargar() adds the audio source before the builder runs; the box and
        // the usarItem share it.
        caja->sonido = o.getComponent<engine::AudioSource>();
        caja->puerta = parte("Puerta");
        caja->llave = parte("Llave", false);
        auto& t = parte("Voltaje")->addComponent<engine::Text>();
        t.text = "12.5v";
        caja->voltaje = &t;
        // Starts with the lit material, while the container is handed the unlit one to swap in.
        // Both are fixture members, so the opened check can compare the very same object.
        caja->luz = superficie("Luz", encendido);
        caja->apagado = apagado;
        caja->sCerrado = clip("sCerrado");
        caja->sInsertar = clip("sInsertar");
        caja->sGirar = clip("sGirar");
        caja->llaveSalvado = kLlave;
    }
    void armarBaul(engine::Object& o) {
        baul = &o.addComponent<manejadorBaul>();
        baul->tarjeta = parte("Tarjeta", false);
        baul->tapa = parte("Tapa");
        // Starts white, so the green that the opened check looks for has to come from the
        // container.
        baul->PantallaTarjeta = superficie("Pantalla", material("pantalla", {1, 1, 1, 1}));
        baul->seguros = {parte("SeguroA"), parte("SeguroB")};
        baul->contenido = parte("Contenido", false);
        baul->llaveSalvado = kLlave;
    }
    void armarBotella(engine::Object& o) {
        botella = &o.addComponent<manejadorBotellaCorcho>();
        botella->compartimiento = parte("Compartimiento");
        botella->contenido = parte("Contenido", false);
        // Hidden when closed and hidden again when open: the corkscrew shows only during the
        // sequence, so the opened check needs the raised compartment and the contents as well.
        botella->sacacorchos = parte("Sacacorchos", false);
        botella->llaveSalvado = kLlave;
        botella->sCorcho = clip("sCorcho");
    }
    void armarCofre(engine::Object& o) {
        cofre = &o.addComponent<manejadorCofre>();
        cofre->llaveSalvado = kLlave;
        // Hidden at both ends of the sequence, like the corkscrew. A test that wants to see the
        // key has to look while the chest is opening.
        cofre->llave = parte("Llave", false);
        cofre->sLlave = clip("sLlave");
        cofre->candado = parte("Candado");
        cofre->placa = parte("Placa");
        cofre->Tapa = parte("Tapa");
        cofre->contenido = parte("Contenido", false);
    }
    void armarDisco(engine::Object& o) {
        disco = &o.addComponent<manejadorColocarDisco>();
        disco->disco = parte("Disco", false);
        disco->aguja = parte("Aguja");
        // Any turn away from zero would do: the opened check asks for the arm at zero rotation, so
        // it must not start there.
        disco->aguja->setLocalEulerAngles({0, 40, 0});  // swung aside
        disco->ondas = parte("Ondas", false);
        disco->sColocar = clip("sColocar");
    }
    void armarCuboHielo(engine::Object& o) {
        o.addComponent<engine::MeshRenderer>();
        parte("Esquirla")->addComponent<engine::MeshRenderer>();
        // The cube is the container object itself, so there is no part to open: being taken means
        // that contenedor is deactivated.
        cubo = &o.addComponent<manejadorCuboHielo>();
        cubo->item = item(kEntregado);
        cubo->llaveSalvado = kLlave;
    }
    void armarDerretir(engine::Object& o) {
        derretir = &o.addComponent<manejadorDerretirHielo>();
        derretir->cuboHielo = parte("Hielo", false);
        derretir->pastel = parte("Pastel", false);
        derretir->item = item(kEntregado);
        derretir->sDerretir = clip("sDerretir");
        derretir->sTomar = clip("sTomar");
        // Both start fully transparent, each with a material of its own.
        derretir->calores = {superficie("CalorA", material("calor", {1, 0.5f, 0, 0})),
                             superficie("CalorB", material("calor", {1, 0.5f, 0, 0}))};
    }
    void armarFlotante(engine::Object& o) {
        flotante = &o.addComponent<manejadorFlotante>();
        flotante->llaveSalvado = kLlave;
        flotante->item = item(kEntregado);
        // The box and its destination stand apart, so there is a real path to drift along before
        // the item is handed over. The door and the button are already shown, so the hidden box is
        // what tells empty from closed.
        flotante->caja = parte("Caja", true, {0, 1, 0});
        flotante->destino = parte("Destino", true, {0, 1.5f, 2});
        flotante->puerta = parte("Puerta");
        flotante->boton = parte("Boton");
    }
    void armarFreezer(engine::Object& o) {
        freezer = &o.addComponent<manejadorFreezer>();
        freezer->tapa = parte("Tapa");
        freezer->candado = parte("Candado");
        freezer->seguro = parte("Seguro");
        freezer->sCerrado = clip("sCerrado");
        freezer->sAbrir = clip("sAbrir");
        freezer->sPuerta = clip("sPuerta");
        freezer->contenido = parte("Contenido", false);
        // Made without a parent, so unlike the other parts it does not belong to the container's
        // object.
        freezer->regresar = &make("Regresar").addComponent<manejadorRegresar>();
        freezer->llaveSalvado = kLlave;
    }
    void armarHolo(engine::Object& o) {
        holo = &o.addComponent<manejadorHoloProyector>();
        // Starts raised at 0.4 and hidden; the opened check wants it shown and lowered to 0.15.
        holo->cartucho = parte("Cartucho", false, {0, 0.4f, 0});
        holo->sInsertar = clip("sInsertar");
        holo->proyeccion = parte("Holograma", false);
        holo->volumenControles = parte("Controles", false);
        holo->llaveSalvado = kLlave;
    }
    void armarPizarra(engine::Object& o) {
        nota = &o.addComponent<actualizarLibreta>();
        // A key of its own, so the note's flag and the whiteboard's can be tested apart.
        nota->llaveSalvado = kNota;
        pizarra = &o.addComponent<manejadorPizarra>();
        pizarra->borrador = parte("Borrador", false);
        pizarra->garabatos = rt.service<engine::Assets>().material("garabatos");
        // The container is given the material but not this surface. The fixture keeps the Ref so
        // that alfaGarabatos() can read how far the scribbles have faded.
        tablero = superficie("Tablero", pizarra->garabatos);
        pizarra->llaveSalvado = kLlave;
    }
    void armarProyector(engine::Object& o) {
        proyector = &o.addComponent<manejadorProyectorTecho>();
        proyector->telon = parte("Telon", false);
        proyector->llaveSalvado = kLlave;
    }
    void armarCatus(engine::Object& o) {
        // No saved key is set here: the class has a fixed one, and the test passes it to cargar()
        // for the usarItem.
        catus = &o.addComponent<manejadorCatus>();
        catus->item = item(kEntregado);
        catus->brillo = parte("Brillo");
    }

    // A container with none of its parts given, as a careless scene would leave it.
    template <class T>
    void desnudo(engine::Object& o) {
        auto& c = o.addComponent<T>();
        // The requires tests are settled at compile time, so one template serves containers with
        // and without these fields. The key and the item are still given, because the restore and
        // the handing over are tested even when no part is.
        if constexpr (requires { c.llaveSalvado; }) c.llaveSalvado = kLlave;
        if constexpr (requires { c.item; }) c.item = item(kEntregado);
    }

    // --- the thirteen, opened: the end of the opening sequence, which a reload restores ---
    testing::AssertionResult abiertaCajaFusibles() {
        Revision r;
        r(visible(caja->llave), "key shown");
        // The Ref is tested first, so a missing key is reported as a failed condition instead of
        // being dereferenced.
        r(caja->llave && cerca(caja->llave->localPosition().x, 0.0781f), "key in the lock");
        // Compares pointers, not colours: a copy of the unlit material would not pass.
        r(caja->luz->sharedMaterial() == apagado, "lamp off");
        r(caja->voltaje->text == "0.0v", "read-out 0.0v");
        r(giro(caja->puerta, {0.001f, 155, 0.001f}), "door open");
        return r;
    }
    testing::AssertionResult abiertoBaul() {
        Revision r;
        r(visible(baul->contenido), "contents shown");
        // One condition per latch, with the latch's name in the message, so a failure tells which
        // one stayed shut.
        for (auto& s : baul->seguros) r(giro(s, {-80, 0, 0}), s->name() + " sprung");
        r(giro(baul->tapa, {-70, 0, 0}), "lid open");
        // The reader stays green on an open trunk, after a reload too.
        const engine::Color c = baul->PantallaTarjeta->materials[0]->color;
        r(c.r == 0 && c.g == 1 && c.b == 0, "reader screen green");
        return r;
    }
    testing::AssertionResult abiertaBotella() {
        Revision r;
        r(cerca(botella->compartimiento->localPosition().y, 0.627f), "compartment raised");
        r(visible(botella->contenido), "contents shown");
        r(!visible(botella->sacacorchos), "corkscrew gone");
        return r;
    }
    testing::AssertionResult abiertoCofre() {
        Revision r;
        r(!visible(cofre->candado), "padlock gone");
        r(!visible(cofre->llave), "key gone with the padlock");
        // The same rotation as 160 degrees, since giro() ignores whole turns.
        r(giro(cofre->placa, {-200, 0, 0}), "hasp open");
        r(giro(cofre->Tapa, {-35, 0, 0}), "lid open");
        r(visible(cofre->contenido), "contents shown");
        // The box volume must be off as well, so that the open chest no longer catches clicks.
        r(!volumenActivo(), "takes no clicks");
        return r;
    }
    testing::AssertionResult colocadoDisco() {
        Revision r;
        r(visible(disco->disco), "disc shown");
        r(quieto(disco->aguja), "arm on the disc");
        r(visible(disco->ondas), "waves shown");
        r(!volumenActivo(), "takes no clicks");
        return r;
    }
    testing::AssertionResult tomadoCubo() {
        Revision r;
        // Asks about the object's own switch; the Ref still leads to the object after it is
        // deactivated.
        r(!contenedor->activeSelf(), "object deactivated");
        return r;
    }
    testing::AssertionResult vaciadoFlotante() {
        Revision r;
        r(!visible(flotante->caja), "box hidden");
        r(visible(flotante->puerta) && visible(flotante->boton), "door and button shown");
        return r;
    }
    testing::AssertionResult abiertoFreezer() {
        Revision r;
        r(visible(freezer->contenido), "contents shown");
        r(!visible(freezer->candado), "padlock gone");
        r(giro(freezer->seguro, {0, 0, 160}), "latch open");
        r(giro(freezer->tapa, {0, 0, 60}), "lid open");
        return r;
    }
    testing::AssertionResult cargadoHolo() {
        Revision r;
        r(visible(holo->cartucho), "cartridge shown");
        r(holo->cartucho && cerca(holo->cartucho->localPosition().y, 0.15f), "cartridge in");
        r(visible(holo->volumenControles), "controls reachable");
        r(!volumenActivo(), "takes no clicks");
        r(visible(holo->proyeccion), "hologram shown");
        return r;
    }
    float alfaGarabatos() const { return tablero->materials[0]->color.a; }
    testing::AssertionResult borradaPizarra() {
        Revision r;
        // Exactly zero, with no tolerance: the fade has to end on its final value, not merely come
        // near it.
        r(alfaGarabatos() == 0, "scribbles invisible");
        r(visible(pizarra->borrador), "the eraser left on the board");
        return r;
    }
    testing::AssertionResult encendidoProyector() {
        Revision r;
        r(visible(proyector->telon), "picture shown");
        return r;
    }
    testing::AssertionResult buscadoCatus() {
        Revision r;
        r(!visible(catus->brillo), "glint hidden");
        return r;
    }

    // Shared with the audio service, which writes the events that sonidos() reads. The initializer
    // runs before the constructor body, which passes the pointer on.
    std::shared_ptr<engine::RecordingAudioBackend> grabadora =
        std::make_shared<engine::RecordingAudioBackend>();
    engine::MaterialPtr encendido = material("encendido", {1, 0, 0, 1});
    engine::MaterialPtr apagado = material("apagado", {0.2f, 0.2f, 0.2f, 1});

    // These Refs point into the scene of the latest load. A cargar() renews contenedor, uso and
    // those its builder sets; the others keep what an earlier builder left, and a part copied out
    // by a test must be fetched again.
    engine::Ref<engine::Object> contenedor;
    engine::Ref<usarItem> uso;
    engine::Ref<manejadorCajaFusibles> caja;
    engine::Ref<manejadorBaul> baul;
    engine::Ref<manejadorBotellaCorcho> botella;
    engine::Ref<manejadorCofre> cofre;
    engine::Ref<manejadorColocarDisco> disco;
    engine::Ref<manejadorCuboHielo> cubo;
    engine::Ref<manejadorDerretirHielo> derretir;
    engine::Ref<manejadorFlotante> flotante;
    engine::Ref<manejadorFreezer> freezer;
    engine::Ref<manejadorHoloProyector> holo;
    engine::Ref<manejadorPizarra> pizarra;
    engine::Ref<actualizarLibreta> nota;  // the whiteboard's note in the notebook
    engine::Ref<engine::MeshRenderer> tablero;
    engine::Ref<manejadorProyectorTecho> proyector;
    engine::Ref<manejadorCatus> catus;

  private:
    // Frames counted since the last cargar() or usar(). hasta() is what advances it, so it can lag
    // behind the engine's own time.
    long cuadros_ = 0;
};
