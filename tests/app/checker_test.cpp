// `refugio check`: content findings and save keys that are read but never written (or the
// other way round) across the scenes.
#include "app/checker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/app_test_support.h"
#include "engine/core/codecs.h"
#include "engine/ui/graphic.h"

namespace fs = std::filesystem;

namespace {

// The text of the field is itself the name of a save key, so each scene chooses which key this
// component writes.
class Escritor : public engine::Component {
  public:
    std::string llaveSalvado;
};
class Lector : public engine::Component {
  public:
    std::string llaveSalvado;
};
// It has no fields because its keys are fixed where the type is registered; a scene needs to give
// only the type.
class LectorFijo : public engine::Component {};
// A picture-showing type of the game's own, built on Image.
class Insignia : public engine::Image {};
// The three fields hold plain strings in C++. Only the kind given at registration tells the
// checker that one names a scene, one names pictures and one means nothing to it.
class Cartel : public engine::Component {
  public:
    std::string escena;
    std::vector<std::string> fotos;
    std::string nota;  // a plain string: whatever it holds is no finding
};

}  // namespace

REFUGIO_TEST_COMPONENT(Escritor, t) {
    t.field("llaveSalvado", &Escritor::llaveSalvado);
    // The first flag is for reading and the second for writing: (false, true) makes this type a
    // writer, and (true, false) below makes Lector a reader.
    t.saveKey("llaveSalvado", false, true);
}
REFUGIO_TEST_COMPONENT(Lector, t) {
    t.field("llaveSalvado", &Lector::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
}
REFUGIO_TEST_COMPONENT(LectorFijo, t) {
    // A key that is read needs a writer somewhere in the scenes, but one that is only followed
    // does not. The first test expects a finding for "telefonoResuelto" and none for
    // "mostrarHotspots".
    t.readsKey("telefonoResuelto").followsKey("mostrarHotspots");
}
// A component of its own that names scenes and pictures, and records a key nobody reads.
REFUGIO_TEST_COMPONENT(Cartel, t) {
    t.field("escena", &Cartel::escena, engine::FieldKind::SceneName);
    // The kind covers the entries of the list one by one: in ["iconoLlave", "iconoLlabe"] only the
    // second is reported, under the field's name without an index.
    t.field("fotos", &Cartel::fotos, engine::FieldKind::Picture);
    t.field("nota", &Cartel::nota);
    t.recordsKey("dondeEstuvo");
}
REFUGIO_TEST_COMPONENT(Insignia, t) {
    // Taking over Image's registration gives this type the "sprite" field and its check. Findings
    // then name the field as Image.sprite, even on an Insignia.
    t.base<engine::Image>();
}

namespace {

// The scenes folder is made up front because scene() writes through an ofstream, which creates no
// folders.
struct Content : app_test::Folder {
    Content() : app_test::Folder("check") { fs::create_directories(dir / "scenes"); }
    void file(const std::string& rel, const std::string& text) { write(rel, text); }
    // The argument is the inside of the "objects" list: JSON objects split by commas, without the
    // brackets. With "" the scene is empty but its name can still be a target. The stream is a
    // temporary, so the file is closed by the end of the statement, before check() can read it.
    void scene(const std::string& name, const std::string& objects) {
        std::ofstream(dir / "scenes" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "objects": [)" << objects << "]}";
    }
    // Runs on the folder as it stands, so a test can add or replace files and call it again. The
    // status is stored before the text is taken, so the text holds the whole run.
    std::pair<int, std::string> check() {
        std::ostringstream out;
        int status = refugio::checkContent(dir, out);
        return {status, out.str()};
    }
};

TEST(Checker, SaveKeysMustHaveBothAWriterAndAReaderAcrossScenes) {
    Content c;
    // "cofreAbierto" is written here and read in scene B, so it pairs up only if keys are gathered
    // over all scenes before they are judged. "soloEscrito" and "nadieLoEscribe" each have one
    // side only.
    c.scene(
        "A",
        R"({"name": "Cofre", "components": [{"type": "Escritor", "llaveSalvado": "cofreAbierto"},
                                                     {"type": "Escritor", "llaveSalvado": "soloEscrito"}]})");
    c.scene("B",
            R"({"name": "Pista", "components": [{"type": "Lector", "llaveSalvado": "cofreAbierto"},
                                                     {"type": "Lector", "llaveSalvado": "nadieLoEscribe"},
                                                     {"type": "LectorFijo"}]})");
    auto [status, out] = c.check();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.find("cofreAbierto"), std::string::npos) << out;
    EXPECT_NE(
        out.find(
            "scenes/A.json: Cofre: Escritor.llaveSalvado: save key \"soloEscrito\" is written"),
        std::string::npos)
        << out;
    EXPECT_NE(
        out.find("scenes/B.json: Pista: Lector.llaveSalvado: save key \"nadieLoEscribe\" is read"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("\"telefonoResuelto\" is read"), std::string::npos) << out;
    EXPECT_EQ(out.find("mostrarHotspots"), std::string::npos) << out;  // only followed
}

// The checker learns from the type registry which fields name scenes and pictures: a type it
// has never heard of is checked as the built ones are.
TEST(Checker, FieldsDeclaredAsScenesOrPicturesAreCheckedForAnyComponent) {
    struct Case {
        std::string fields;
        std::string finding;  // "" when there is none
    };
    // "Sotano" is no scene here, yet it passes in "nota" and fails in "escena". An empty string
    // passes both as a scene and as a picture.
    const Case cases[] = {
        {R"("escena": "B", "fotos": ["iconoLlave", ""], "nota": "Sotano")", ""},
        {R"("escena": "")", ""},
        {R"("escena": "Sotano")", "scenes/A.json: Cosa: Cartel.escena: no scene named \"Sotano\""},
        {R"("fotos": ["iconoLlave", "iconoLlabe"])",
         "scenes/A.json: Cosa: Cartel.fotos: no picture named \"iconoLlabe\" in pictures.json"},
    };
    for (const Case& k : cases) {
        Content c;
        c.file("pictures.json", R"({"iconoLlave": "llave.png"})");
        // The table entry needs its file on disk, or a missing-file finding would join the output
        // that is compared whole below.
        c.file("llave.png", "");
        c.scene("A", R"({"name": "Cosa", "components": [{"type": "Cartel", )" + k.fields + "}]}");
        // An empty scene is enough to make "B" a valid value for "escena".
        c.scene("B", "");
        auto [status, out] = c.check();
        // The key it only records is never a finding.
        EXPECT_EQ(out.find("dondeEstuvo"), std::string::npos) << out;
        // Comparing the whole output also catches a second, unexpected line.
        EXPECT_EQ(out, k.finding.empty() ? "" : k.finding + "\n") << k.fields;
        EXPECT_EQ(status, k.finding.empty() ? 0 : 1) << k.fields;
    }
}

TEST(Checker, TheHelpRulesFollowProgressWithoutNeedingEveryPuzzleInTheContent) {
    Content c;
    c.scene("A", R"({"name": "Ayuda", "components": [{"type": "manejadorAyuda"}]})");
    c.scene(
        "B",
        R"({"name": "Piano", "components": [{"type": "Escritor", "llaveSalvado": "pianoVisitado"},
                                                     {"type": "Lector", "llaveSalvado": "barResuelto"}]})");
    auto [status, out] = c.check();
    // A rule's key no puzzle writes is no finding; one the help reads counts as read.
    EXPECT_EQ(out.find("\"BarraBajada3\""), std::string::npos) << out;
    // No Lector names this key. Its writer goes unreported because manejadorAyuda in scene A
    // counts as the reader.
    EXPECT_EQ(out.find("\"pianoVisitado\""), std::string::npos) << out;
    // Another reader of a rule's key still needs its writer, and is the one named.
    EXPECT_NE(
        out.find("scenes/B.json: Piano: Lector.llaveSalvado: save key \"barResuelto\" is read"),
        std::string::npos)
        << out;
    // The help reads "barResuelto" too, but the finding must point at the Lector in scene B and
    // never at the help object.
    EXPECT_EQ(out.find("scenes/A.json: Ayuda: manejadorAyuda"), std::string::npos) << out;
    EXPECT_EQ(status, 1);
}

TEST(Checker, CleanContentReportsNothingAndContentErrorsAreListed) {
    Content c;
    // One object both writes and reads "k", which shows that a pair inside a single scene is
    // enough.
    c.scene("A", R"({"name": "Cofre", "components": [{"type": "Escritor", "llaveSalvado": "k"},
                                                     {"type": "Lector", "llaveSalvado": "k"}]})");
    auto [status, out] = c.check();
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "");
    c.scene("B", R"({"name": "X", "components": [{"type": "NoExiste"}]})");
    c.scene("C", R"({"name": "Puerta", "components": [{"type": "Navegar", "destino": "Sotano"}]})");
    // Scene A is still in the folder, so this run covers all three scenes. The tie assigns to the
    // variables already bound above.
    std::tie(status, out) = c.check();
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("scenes/B.json: X"), std::string::npos) << out;
    EXPECT_NE(out.find("scenes/C.json: Puerta: Navegar.destino: no scene named \"Sotano\""),
              std::string::npos)
        << out;
}

// Every place content names a picture: an unknown name is a finding at that place, a known
// one or "" (a plain rectangle) is none.
TEST(Checker, PictureNamesMustBeInThePictureTable) {
    struct Case {
        std::string component;  // one component of object "Cosa"
        std::string finding;    // "" when there is none
    };
    // Each failing row has one wrong name, and the notebook rows keep their other picture valid,
    // so exactly one line is expected. The Insignia row is reported under Image, the type that
    // declares the field.
    const Case cases[] = {
        {R"({"type": "Image", "sprite": "iconoLlave"})", ""},
        {R"({"type": "Image", "sprite": ""})", ""},
        {R"({"type": "Image", "sprite": "iconoLlabe"})",
         "scenes/S.json: Cosa: Image.sprite: no picture named \"iconoLlabe\" in pictures.json"},
        {R"({"type": "Insignia", "sprite": "sello"})",
         "scenes/S.json: Cosa: Image.sprite: no picture named \"sello\" in pictures.json"},
        {R"({"type": "inventario", "IconoInv": "ranura"})",
         "scenes/S.json: Cosa: inventario.IconoInv: no picture named \"ranura\" in pictures.json"},
        {R"({"type": "inventario", "IconoInv": "iconoLlave"})", ""},
        {R"({"type": "manejadorLibreta", "abierto": "libretaAbierta", "cerrado": "iconoLlave"})",
         "scenes/S.json: Cosa: manejadorLibreta.abierto: no picture named \"libretaAbierta\" in "
         "pictures.json"},
        {R"({"type": "manejadorLibreta", "abierto": "iconoLlave", "cerrado": "libretaCerrada"})",
         "scenes/S.json: Cosa: manejadorLibreta.cerrado: no picture named \"libretaCerrada\" in "
         "pictures.json"},
    };
    for (const Case& k : cases) {
        Content c;
        c.file("pictures.json", R"({"iconoLlave": "llave.png"})");
        c.file("llave.png", "");
        c.scene("S", R"({"name": "Cosa", "components": [)" + k.component + "]}");
        auto [status, out] = c.check();
        if (k.finding.empty()) {
            EXPECT_EQ(status, 0) << k.component << "\n" << out;
            EXPECT_EQ(out, "") << k.component;
        } else {
            EXPECT_EQ(status, 1) << k.component;
            EXPECT_EQ(out, k.finding + "\n") << k.component;
        }
    }
}

TEST(Checker, ItemPicturesMustBeInThePictureTableInEitherFormOfTheItemTable) {
    // The five names are filled in for every item so that the sprite is the only thing left to
    // report.
    const std::string item =
        R"("nombreEN": "a", "nombreES": "a", "nombreIT": "a", "nombreFR": "a", "nombreDE": "a")";
    Content c;
    c.file("pictures.json", R"({"iconoLlave": "llave.png"})");
    c.file("llave.png", "");
    // In the list form an item is labelled by its position in brackets, so the second entry
    // appears as [1].
    c.file("items.json", "[{\"id\": 0, \"sprite\": \"iconoLlave\", " + item +
                             "}, {\"id\": 1, \"sprite\": \"iconoBateria\", " + item + "}]");
    auto [status, out] = c.check();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "items.json: [1]: sprite: no picture named \"iconoBateria\" in pictures.json\n");

    // This replaces the list with the object form, where the label is the entry's own key: 7
    // without brackets, although it is the second entry.
    c.file("items.json", "{\"0\": {\"sprite\": \"iconoLlave\", " + item +
                             "}, \"7\": {\"sprite\": \"iconoNota\", " + item + "}}");
    std::tie(status, out) = c.check();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "items.json: 7: sprite: no picture named \"iconoNota\" in pictures.json\n");
}

// A picture or sound whose file is not there (the content build not run, or a wrong path).
TEST(Checker, PictureAndSoundFilesMustExist) {
    Content c;
    // "generated" does exist, as the folder that holds the files written below, but a folder does
    // not count as a picture's file.
    c.file("pictures.json", R"({"hecho": "generated/pictures/hecho.png",
                                "faltante": "generated/pictures/faltante.png",
                                "carpeta": "generated"})");
    c.file("sounds.json", R"({"clic": {"file": "generated/sounds/clic.wav"},
                              "puerta": {"file": "sounds/puerta.wav", "length": 1}})");
    c.file("generated/pictures/hecho.png", "");
    c.file("generated/sounds/clic.wav", "");
    auto [status, out] = c.check();
    EXPECT_EQ(status, 1);
    // The lines are sorted by name within a table, not kept in the order written: "carpeta" comes
    // before "faltante" although the table lists it last. Pictures come before sounds, and a
    // sound's line also names its "file" field.
    EXPECT_EQ(out,
              "pictures.json: carpeta: no file \"generated\"\n"
              "pictures.json: faltante: no file \"generated/pictures/faltante.png\"\n"
              "sounds.json: puerta: file: no file \"sounds/puerta.wav\"\n");

    // Named with a trailing separator, the folder is the same and so are the lines.
    std::ostringstream again;
    // The slash is added to the string so that the path really ends in a separator. The findings
    // must still name files relative to the folder.
    EXPECT_EQ(refugio::checkContent(c.dir.string() + "/", again), 1);
    EXPECT_EQ(again.str(), out);
}

}  // namespace

namespace {

// A notebook of two pages, each showing its writing on its own note's key, and three notes.
std::string cuaderno(const std::string& notas) {
    // The pages point to objects by name, and their place in the list is their number: page 0
    // holds "calendario" and page 1 "partitura". The text ends in a comma, so the notes passed in
    // must be at least one object, with no comma after the last.
    return R"({"name": "Libreta", "components": [{"type": "manejadorLibreta",
                 "paginas": [{"ref": "P0"}, {"ref": "P1"}]}]},
              {"name": "P0", "components": [{"type": "estadoItem", "llaveSalvado": "calendario"}]},
              {"name": "P1", "components": [{"type": "estadoItem", "llaveSalvado": "partitura"}]},)" +
           notas;
}

}  // namespace

TEST(Checker, EachNoteTurnsToThePageOfItsOwnKey) {
    Content c;
    // The first note matches its page. The second has the key of page 1 but asks for page 0. The
    // third asks for page 2, where only 0 and 1 exist, so it gets the range message instead of a
    // comparison of keys.
    c.scene("A", cuaderno(R"(
        {"name": "Calendario", "components": [{"type": "actualizarLibreta",
            "llaveSalvado": "calendario", "pagina": 0}]},
        {"name": "Partitura", "components": [{"type": "actualizarLibreta",
            "llaveSalvado": "partitura", "pagina": 0}]},
        {"name": "Foto", "components": [{"type": "actualizarLibreta",
            "llaveSalvado": "partitura", "pagina": 2}]})"));
    auto [status, out] = c.check();
    EXPECT_EQ(status, 1);
    // The search is case-sensitive: it looks for the object "Calendario", while the key
    // "calendario" does appear in the finding for Partitura.
    EXPECT_EQ(out.find("Calendario"), std::string::npos) << out;
    EXPECT_NE(out.find("scenes/A.json: Partitura: actualizarLibreta.pagina: page 0 holds the "
                       "note \"calendario\", not \"partitura\""),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("scenes/A.json: Foto: actualizarLibreta.pagina: page 2 is not in the "
                       "notebook (it has 2 pages)"),
              std::string::npos)
        << out;
}
