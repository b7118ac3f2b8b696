// The item database: items.json in its two forms, its faults as finding lines, reading it
// through the content loader, and items named by number in scene data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/content/content_loader.h"
#include "game/fixture.h"
#include "game/inventory/BaseDatosItems.h"
#include "game/inventory/tomarItem.h"
#include "game/inventory/usarItem.h"

namespace {

using engine::Json;

// Matches by substring, so a case names only the telling part of a finding line and not its full
// wording. An empty list gives false.
bool hayLinea(const std::vector<std::string>& lineas, const std::string& parte) {
    for (auto& l : lineas)
        if (l.find(parte) != std::string::npos) return true;
    return false;
}

class Items : public GameFixture {
  protected:
    // Asks the runtime for the service at each call, so every check in a test sees the same
    // database that the engine code uses.
    BaseDatosItems& db() { return rt.service<BaseDatosItems>(); }
};

// Both documents describe items 0 and 4 and go through identical checks, so the list and the
// object form must end in the same state.
TEST_F(Items, BothFormsGiveTheSameItems) {
    const Json lista = Json::parse(R"([
        {"id": 0, "sprite": "icono_llave", "nombreEN": "Key", "nombreES": "Llave",
         "nombreIT": "Chiave", "nombreFR": "Cle", "nombreDE": "Schluessel"},
        {"id": 4, "sprite": "icono_pila", "nombreEN": "Battery", "nombreES": "Pila",
         "nombreIT": "Pila", "nombreFR": "Pile", "nombreDE": "Batterie"}])");
    // In this form the key carries the number: "0" has no id field of its own, while "4" repeats
    // it, which is accepted because the two agree.
    const Json mapa = Json::parse(R"({
        "0": {"sprite": "icono_llave", "nombreEN": "Key", "nombreES": "Llave",
              "nombreIT": "Chiave", "nombreFR": "Cle", "nombreDE": "Schluessel"},
        "4": {"id": 4, "sprite": "icono_pila", "nombreEN": "Battery", "nombreES": "Pila",
              "nombreIT": "Pila", "nombreFR": "Pile", "nombreDE": "Batterie"}})");
    // One database takes both documents in turn. The second load must neither report 0 and 4 as
    // given twice nor raise the count above 2.
    for (const Json* doc : {&lista, &mapa}) {
        EXPECT_TRUE(db().cargar(*doc).empty());
        ASSERT_TRUE(db().item(4));
        EXPECT_EQ(db().item(4)->sprite, "icono_pila");
        EXPECT_EQ(db().item(0)->nombre("DE"), "Schluessel");
        EXPECT_EQ(db().item(0)->nombre("ES"), "Llave");
        // A language code the item has no name for falls back to the English name, here "Key".
        EXPECT_EQ(db().item(0)->nombre("XX"), "Key");
        // Items are found by id and not by position: 1 falls in the gap between 0 and 4 and gives
        // nothing, although two items are loaded.
        EXPECT_FALSE(db().item(1));
        EXPECT_EQ(db().todos().size(), 2u);
    }
}

TEST_F(Items, FaultsAreReportedAndOnlyTheBrokenItemsLeftOut) {
    // A full set of names, shared by the rows so that each one shows only the fault it is about.
    const std::string nombres =
        R"("nombreEN": "a", "nombreES": "a", "nombreIT": "a", "nombreFR": "a", "nombreDE": "a")";
    // `linea` is a part of the expected finding and `quedan` the number of items left after the
    // load. A bad or missing number, or a wrong shape, drops the item; a missing name, a sprite of
    // the wrong type or an unknown field is reported but the item stays. Of two items with the
    // same id, one remains.
    struct Case {
        std::string doc;
        std::string linea;
        size_t quedan;
    } cases[] = {
        {R"([{"sprite": "s", )" + nombres + "}]", "id: missing", 0},
        {R"([{"id": -1, "sprite": "s", )" + nombres + "}]", "from 0 up", 0},
        {R"([{"id": "3", "sprite": "s", )" + nombres + "}]", "expected a whole number", 0},
        {R"([{"id": 1, "sprite": "s", )" + nombres + R"(}, {"id": 1, "sprite": "t", )" + nombres +
             "}]",
         "given twice", 1},
        {R"({"2": {"id": 3, "sprite": "s", )" + nombres + "}}", "differs from the item's key", 0},
        {R"({"llave": {"sprite": "s", )" + nombres + "}}", "key must be its number", 0},
        {R"([{"id": 1, "sprite": "s", "nombreEN": "a"}])", "nombreDE: missing", 1},
        {R"([{"id": 1, "sprite": 7, )" + nombres + "}]", "sprite: expected a string", 1},
        {R"([{"id": 1, "sprite": "s", "peso": 2, )" + nombres + "}]", "peso: unknown item field",
         1},
        {R"([3])", "expected an item", 0},
        {R"("items")", "expected a list of items", 0},
    };
    // The cases share one database, so each load has to start from nothing: the duplicate case
    // leaves 1 item and the next one expects 0.
    for (auto& c : cases) {
        SCOPED_TRACE(c.doc);
        auto lineas = db().cargar(Json::parse(c.doc));
        // The first line is printed on failure, and the check for an empty list keeps lineas[0]
        // from being read when there is none.
        EXPECT_TRUE(hayLinea(lineas, c.linea)) << (lineas.empty() ? "" : lineas[0]);
        EXPECT_TRUE(hayLinea(lineas, "items.json"));
        EXPECT_EQ(db().todos().size(), c.quedan);
    }
}

// A content folder in a temporary directory, with the content loader as the scene source.
class ItemsDeContenido : public Items {
  protected:
    // The random suffix keeps parallel or repeated runs out of each other's folder. Creating
    // "scenes" also creates its parent, which escribir() relies on because an ofstream makes no
    // directories.
    ItemsDeContenido() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("refugio-items-" + std::to_string(rd()));
        std::filesystem::create_directories(dir / "scenes");
    }
    // The runtime belongs to the base class and outlives `loader`, so the source is taken away
    // before the loader is destroyed. The error_code form of remove_all keeps a failed clean-up
    // from throwing out of a destructor.
    ~ItemsDeContenido() override {
        rt.setSceneSource(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void escribir(const std::string& rel, const std::string& texto) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(dir / rel) << texto;
    }
    // The loader is built at the first call, which lets a test write its files beforehand; later
    // calls return the same one.
    engine::ContentLoader& contenido() {
        if (!loader) {
            loader = std::make_unique<engine::ContentLoader>(dir);
            loader->attach(rt);
        }
        return *loader;
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::ContentLoader> loader;
};

TEST_F(ItemsDeContenido, TheDatabaseReadsItemsJsonOnFirstUse) {
    escribir("items.json", R"([{"id": 3, "sprite": "icono_pila", "nombreEN": "Battery",
        "nombreES": "Pila", "nombreIT": "Pila", "nombreFR": "Pile", "nombreDE": "Batterie"}])");
    contenido();
    ASSERT_TRUE(db().item(3));
    EXPECT_EQ(db().item(3)->nombreEN, "Battery");
}

TEST_F(ItemsDeContenido, ABrokenItemsJsonIsLoggedAndLeavesNoItems) {
    // Cut off in the middle of an object, so this is not JSON at all, unlike the well-formed
    // documents with faults above.
    escribir("items.json", "[{\"id\": 3,");
    contenido();
    // The lookup comes before the log check because the file is read on first use.
    EXPECT_FALSE(db().item(3));
    EXPECT_TRUE(hayLinea(rt.log().lines(), "items.json"));
}

TEST_F(ItemsDeContenido, ScenesNameItemsByNumber) {
    escribir("items.json", R"([{"id": 3, "sprite": "icono_pila", "nombreEN": "Battery",
        "nombreES": "Pila", "nombreIT": "Pila", "nombreFR": "Pile", "nombreDE": "Batterie"}])");
    escribir("scenes/Bueno.json", R"({"name": "Bueno", "objects": [
        {"name": "Caja", "components": [{"type": "usarItem", "itemRequerido": 3}]},
        {"name": "Nada", "components": [{"type": "tomarItem", "item": null}]}]})");
    // Two separate faults in one scene, a number no item has and a string in place of a number.
    // Both must show up in the same error text, so loading may not stop at the first.
    escribir("scenes/Malo.json", R"({"name": "Malo", "objects": [
        {"name": "Caja", "components": [{"type": "usarItem", "itemRequerido": 42}]},
        {"name": "Otra", "components": [{"type": "usarItem", "itemRequerido": "pila"}]}]})");
    contenido();
    ASSERT_TRUE(rt.loadSceneNow("Bueno")) << rt.lastLoadError;
    auto* u = rt.findComponent<usarItem>();
    ASSERT_TRUE(u && u->itemRequerido);
    EXPECT_EQ(u->itemRequerido->id, 3);
    // A null in the scene data is a valid way to say "no item" and does not make the load fail.
    EXPECT_FALSE(rt.findComponent<tomarItem>()->item);
    // Writing goes back to the bare number, so a reference read from 3 is stored as 3 and not as a
    // copy of the item.
    EXPECT_EQ(engine::FieldCodec<ItemPtr>::write(u->itemRequerido), Json(3));

    EXPECT_FALSE(rt.loadSceneNow("Malo"));
    EXPECT_NE(rt.lastLoadError.find("no item 42 in items.json"), std::string::npos)
        << rt.lastLoadError;
    EXPECT_NE(rt.lastLoadError.find("expected an item number"), std::string::npos);
}

}  // namespace
