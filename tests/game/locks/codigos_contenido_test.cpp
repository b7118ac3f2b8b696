// The code locks and click-operated fixtures as scene data: what their fields name for the
// content check, the keys and objects they declare for the game's chain, and a circuit panel
// with its levers read from a scene file.
#include <gmock/gmock.h>

#include <string>

#include "game/containers/manejadorPortonGaraje.h"
#include "game/locks/manejadorCircuitos.h"
#include "game/locks/moverPalanca.h"
#include "tests/engine/content/content_test_support.h"

namespace {

using engine::FieldKind;
using engine::Registry;
using engine::TypeInfo;

// Looks a type up by its registered name. An unknown name throws with that name in the message, so
// a misspelt row ends the test there instead of dereferencing null.
const TypeInfo& tipo(const std::string& nombre) {
    const TypeInfo* t = Registry::instance().byName(nombre);
    if (!t) throw std::runtime_error("no type " + nombre);
    return *t;
}

// The key names and fields the type declares it writes (w), reads (r) or needs (n).
std::string llaves(const TypeInfo& t) {
    std::string s;
    // The letters come out in the fixed order r, w, n and each entry ends in a space, so the
    // expected strings end in one too. A key named through a field is bracketed: llaveSalvado,
    // read and written, gives "[llaveSalvado]:rw ", while a literal key is printed bare, as in
    // "piscinaAbierta:w ".
    for (const auto& u : t.saveKeys)
        s += (u.field.empty() ? u.key : "[" + u.field + "]") + ":" + (u.reads ? "r" : "") +
             (u.writes ? "w" : "") + (u.needs ? "n" : "") + " ";
    return s;
}

TEST(CodigosContenido, FieldsNameWhatTheCheckVerifies) {
    struct Caso {
        const char* tipo;
        const char* campo;
        FieldKind kind;
    } casos[] = {
        {"manejadorPiano", "llaveSalvado", FieldKind::SaveKey},
        {"manejadorRotatorioTelefono", "llaveSalvado", FieldKind::SaveKey},
        {"manejadorRotatorioTelefono", "sMarcarLargo", FieldKind::Sound},
        {"manejadorCajaBotones", "llaveSalvado", FieldKind::SaveKey},
        {"manejadorCajaBotones", "sonidoCerrojo", FieldKind::Sound},
        {"manejadorCircuitos", "llaveSalvado", FieldKind::SaveKey},
        {"moverPalanca", "sDevolver", FieldKind::Sound},
        {"pulsarBotonPiscina", "sonidoB", FieldKind::Sound},
        {"ManejadorClavePiscina", "sonidoPuerta", FieldKind::Sound},
        {"manejadorTablet", "llaveSalvado", FieldKind::SaveKey},
        {"manejadorTablet", "abierta", FieldKind::Picture},
        {"manejadorTablet", "cerrada", FieldKind::Picture},
        {"manejadorPortonGaraje", "llaveSalvado", FieldKind::SaveKey},
        {"manejadorPortonGaraje", "sError", FieldKind::Sound},
    };
    for (const Caso& c : casos) {
        const engine::FieldInfo* f = tipo(c.tipo).field(c.campo);
        // A missing field stops the whole test here, before f is dereferenced; a wrong kind on the
        // next line is reported and the remaining rows still run.
        ASSERT_NE(f, nullptr) << c.tipo << "." << c.campo;
        EXPECT_EQ(f->kind, c.kind) << c.tipo << "." << c.campo;
    }
}

// The whole declaration is compared, so an extra key, a missing one or a changed order fails. One
// entry that both reads and writes prints as rw, but the pool panel declares the two apart, hence
// pasoACompleto:r followed by pasoACompleto:w.
TEST(CodigosContenido, TheChainSeesTheirKeysAndWhatTheyShow) {
    struct Caso {
        const char* tipo;
        const char* llaves;
        std::vector<std::string> muestra;
    } casos[] = {
        {"manejadorPiano", "[llaveSalvado]:rw ", {"contenido"}},
        {"manejadorRotatorioTelefono", "[llaveSalvado]:rw ", {"contenido"}},
        {"manejadorCajaBotones", "[llaveSalvado]:rw ", {"contenido"}},
        {"manejadorCircuitos", "[llaveSalvado]:rw ", {}},
        {"ManejadorClavePiscina",
         "pasoACompleto:r pasoACompleto:w pasoBCompleto:r pasoBCompleto:w pasoCCompleto:r "
         "pasoCCompleto:w piscinaAbierta:w ",
         {"volumenPuerta"}},
        {"controlEstufa", "", {"volumenColocar"}},
        {"manejadorTablet", "[llaveSalvado]:rw ", {}},
        {"manejadorPortonGaraje", "[llaveSalvado]:rw ", {}},
    };
    for (const Caso& c : casos) {
        const TypeInfo& t = tipo(c.tipo);
        EXPECT_EQ(llaves(t), c.llaves) << c.tipo;
        EXPECT_EQ(t.shows, c.muestra) << c.tipo;
        EXPECT_TRUE(t.items.empty()) << c.tipo << " takes and gives no item";
    }
}

class CircuitoEnEscena : public content_test::ContentTest {};

// Each row points the manejador of object K at an object whose handler is a manejadorTelefono,
// which none of these types accepts, so the load has to fail.
TEST_F(CircuitoEnEscena, KeysAndPinsRefuseALockOfAnotherKind) {
    struct Caso {
        const char* tipo;
        const char* manejador;
    } casos[] = {
        {"tocarTeclaPiano", "manejadorPiano"},
        {"resetPiano", "manejadorPiano"},
        {"tocarNumeroRotatorio", "manejadorRotatorioTelefono"},
        {"pulsarBotonPiscina", "ManejadorClavePiscina"},
        {"activarPin", "manejadorCajaBotones"},
        {"moverPalanca", "manejadorCircuitos"},
        {"manejadorPortonGaraje", "manejadorCircuitos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The scene is named after the component type, so each row defines its own scene and the
        // load below reads that one.
        scene(c.tipo, std::string(R"([
            {"name": "Telefono", "components": [{"type": "manejadorTelefono"}]},
            {"name": "K", "components": [{"type": ")") +
                          c.tipo + R"(", "manejador": {"ref": "Telefono"}}]}])");
        EXPECT_FALSE(load(c.tipo));
        // The message must name the object, the field, the target and the handler wanted. The
        // first row expects: K: tocarTeclaPiano.manejador: "Telefono" has no manejadorPiano.
        EXPECT_THAT(rt.lastLoadError,
                    ::testing::HasSubstr(std::string("K: ") + c.tipo +
                                         ".manejador: \"Telefono\" has no " + c.manejador));
    }
}

TEST_F(CircuitoEnEscena, APanelAndItsLeversComeFromTheSceneFile) {
    // The panel refers to children and objects that stand further down the text, and the children
    // refer back to the panel, so names have to resolve in both directions.
    scene("S", R"([
        {"name": "Circuito", "components": [
            {"type": "manejadorCircuitos", "clave": "21", "llaveSalvado": "circuitoPrueba",
             "palancas": [{"ref": "Circuito/2"}, {"ref": "Circuito/1"}],
             "botones": [{"ref": "L0"}, {"ref": "L1"}], "Palanca": {"ref": "Principal"}}],
         "children": [
            {"name": "2", "components": [{"type": "moverPalanca", "manejador": {"ref": "Circuito"}}]},
            {"name": "1", "components": [{"type": "moverPalanca", "manejador": {"ref": "Circuito"}}]}]},
        {"name": "L0"}, {"name": "L1"}, {"name": "Principal"},
        {"name": "Porton", "components": [
            {"type": "manejadorPortonGaraje", "manejador": {"ref": "Circuito"}}]}])");
    ASSERT_TRUE(load("S")) << rt.lastLoadError;
    auto* panel = comp<manejadorCircuitos>("Circuito");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->clave, "21");
    // The size is asserted because the next line indexes the list, which must keep the order
    // written in the file: Circuito/2 first.
    ASSERT_EQ(panel->palancas.size(), 2u);
    EXPECT_EQ(panel->palancas[0].get(), at("Circuito/2"));
    // The file names just the object Circuito; the field ends up holding the manejadorCircuitos
    // component on it.
    EXPECT_EQ(comp<moverPalanca>("Circuito/1")->manejador.get(), panel);
    EXPECT_EQ(comp<manejadorPortonGaraje>("Porton")->manejador.get(), panel);
}

}  // namespace
