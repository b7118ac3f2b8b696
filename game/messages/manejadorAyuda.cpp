/*
 * Turns the stored progress into one hint and fades it in and out on the panel. A press runs
 * mostrarAyuda, which goes through ActualizarMensaje to calcularPista (rule to table entry) and
 * then seleccionarIdioma (entry to text). That order matters, because each step reads what the one
 * before it left in mensaje or pista. The rules sit in one fixed table, which also supplies the
 * save keys this component declares.
 */
#include "game/messages/manejadorAyuda.h"

#include <set>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

// clang-format off
const std::array<manejadorAyuda::Regla, 49> manejadorAyuda::kReglas = {{
    {"pianoVisitado", "pianoResuleto", 1},
    {"pianoResuleto", "telefonoResuelto", 2},
    {"pianoResuleto", "SacacorchosUsado", 3},
    {"SacacorchosUsado", "BateriaColocada", 4},
    {"barVisitado", "barResuelto", 5},
    {"telefonoResuelto", "PuertaGarajeAbierta", 6},
    {"PuertaGarajeAbierta", "circuitoCompletado", 7},
    {"circuitoCompletado", "aceiteTomado", 8},
    {"aceiteTomado", "AceitePuertaUsado", 9},
    {"AceitePuertaUsado", "piscinaAbierta", 10},
    {"barResuelto", "RelojPadresResuelto", 21},
    {"piscinaAbierta", "circuitosPiscinaResueltos", 11},
    {"piscinaAbierta", "OndasResuelto", 12},
    {"circuitosPiscinaResueltos", "cajaTelefonoResuelta", 13},
    {"OndasResuelto", "secuencialAbierto", 14},
    {"PuertaGarajeAbierta", "lavaboArreglado", 15},
    {"lavaboArreglado", "robotExplotado", 16},
    {"robotExplotado", "tarjetaColocadaPC", 17},
    {"AceitePuertaUsado", "MagnetoTomado", 18},
    {"MagnetoTomado", "puertaCarroAbierta", 19},
    {"puertaCarroAbierta", "guanteUsado", 20},
    {"BateriaColocada", "cajaFuertePadresResuelta", 22},
    {"cajaFuertePadresResuelta", "huellaColocada", 23},
    {"circuitosPiscinaResueltos", "codigoPuertaIngresado", 24},
    {"puertaCarroAbierta", "camaraCarnetUsada", 25},
    {"estudioAbierto", "UsuarioIngresadoPC", 26},
    {"estudioAbierto", "gatosResueltos", 27},
    {"estudioAbierto", "quesoEntregado", 28},
    {"guanteUsado", "cofreEntradaAbierto", 29},
    {"circuitoCompletado", "torreTomada", 30},
    {"AjedrezVisitado", "ajedrezCompletado", 31},
    {"ajedrezCompletado", "PiscinaActivada", 32},
    {"PiscinaActivada", "ascensorActivado", 33},
    {"ascensorActivado", "cajaFuerteIzquierda", 34},
    {"cajaFuerteIzquierda", "tarjetaReparadaTomada", 35},
    {"tarjetaReparadaTomada", "tarjetaMujeresUsada", 36},
    {"tarjetaMujeresUsada", "freezerAbierto", 37},
    {"freezerAbierto", "hieloColocado", 38},
    {"hieloColocado", "pastelIntercambiado", 39},
    {"pastelIntercambiado", "rejaMetalCortada", 40},
    {"rejaMetalCortada", "carritoUsado", 41},
    {"tarjetaMujeresUsada", "GrifoColocado", 42},
    {"carritoUsado", "pizarraBorrada", 43},
    {"pizarraBorrada", "salaControlMujeresAbierta", 44},
    {"GrifoColocado", "puertaSalaControlAbierta", 45},
    {"salaControlMujeresAbierta", "BarraBajada0", 46},
    {"salaControlMujeresAbierta", "BarraBajada1", 47},
    {"puertaSalaControlAbierta", "BarraBajada2", 48},
    {"puertaSalaControlAbierta", "BarraBajada3", 49},
}};
// clang-format on

REFUGIO_COMPONENT(manejadorAyuda, t) {
    t.field("fondoAyuda", &manejadorAyuda::fondoAyuda);
    t.field("textoAyuda", &manejadorAyuda::textoAyuda);
    t.field("pista", &manejadorAyuda::pista);
    t.field("mensaje", &manejadorAyuda::mensaje);
    t.field("baseDatos", &manejadorAyuda::baseDatos);
    std::set<std::string_view> anotadas;
    // Each key is declared once although many stand in several rules: "pianoResuleto" is the
    // pending step of rule 1 and the reached place of rules 2 and 3, so insert succeeds only at
    // its first appearance. The views point at string literals, which live as long as the program.
    for (const auto& r : manejadorAyuda::kReglas)
        for (const char* llave : {r.alcanzado, r.pendiente})
            if (anotadas.insert(llave).second) t.followsKey(llave);
    t.op("calcularPista", &manejadorAyuda::calcularPista);
    t.op("seleccionarIdioma", &manejadorAyuda::seleccionarIdioma);
    t.op("ActualizarMensaje", &manejadorAyuda::ActualizarMensaje);
    t.op("mostrarAyuda", &manejadorAyuda::mostrarAyuda);
}

int manejadorAyuda::elegirPista(const engine::Store& store) {
    // The first match in table order wins, and a key never stored counts as false. With only
    // pianoVisitado and pianoResuleto true, the first rule fails on its pending key and the second
    // returns 2; hint 3 has to wait until telefonoResuelto is true.
    for (const auto& r : kReglas)
        if (store.getBool(r.alcanzado, false) && !store.getBool(r.pendiente, false))
            return r.indice;
    return 0;
}

void manejadorAyuda::calcularPista() {
    const int indice = elegirPista(runtime().store());
    // Indices run from 0 to 49, so a table covering every rule needs 50 entries. With 30 entries,
    // index 29 is used as it is and index 30 falls through to entry 0.
    if (indice < static_cast<int>(baseDatos.size())) {
        mensaje = baseDatos[indice];
        return;
    }
    // A short table: the general hint rather than a stale or missing one.
    log("Hint " + std::to_string(indice) + " is missing from the hint table");
    // An empty table has no entry 0 to read, so the hint becomes a blank Texto.
    mensaje = baseDatos.empty() ? Texto{} : baseDatos[0];
}

void manejadorAyuda::seleccionarIdioma() {
    seleccionarTexto(mensaje, pista);
}

void manejadorAyuda::ActualizarMensaje() {
    calcularPista();
    seleccionarIdioma();
    if (textoAyuda) textoAyuda->text = pista;
}

void manejadorAyuda::mostrarAyuda() {
    using namespace engine;
    ActualizarMensaje();
    // Earlier presses keep their fades: the panel goes 5 s after the first press.
    if (fondoAyuda) {
        // Both fades are timed from this call: the background reaches 0.5 after the first second,
        // holds until second 4 and is gone at second 5.
        tween::fade(*fondoAyuda, kOpacidadFondo, kFundido);
        tween::fade(*fondoAyuda, 0, kFundido).setDelay(kEstancia);
    }
    if (textoAyuda) {
        tween::fade(*textoAyuda, 1, kFundido);
        tween::fade(*textoAyuda, 0, kFundido).setDelay(kEstancia);
    }
}
