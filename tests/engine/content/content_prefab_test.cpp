// Prefabs: expansion, the instance's own values, overrides by relative path, references
// relative to the prefab, nesting and self-inclusion.

#include <gmock/gmock.h>

#include "tests/engine/content/content_test_support.h"

using namespace content_test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Each test writes prefab and scene files into a content folder, loads a scene through the real
// loader and inspects the objects that come out. The fixture puts one prefab, Teclado, on disk
// before every test body, and tests add their own files before loading. Successful loads are
// asserted first, because the lookups after them would otherwise dereference missing objects. The
// failure tests compare the error text, which names the file holding the mistake and the path of
// the object in the scene.
class Prefabs : public ContentTest {
  protected:
    // Runs before each test, so Teclado.json is present even in tests that never use it and shows
    // up in any listing of prefabs. A scene that instances it must supply /UI/Regresar, since the
    // key's absolute reference has to resolve or the load fails.
    void SetUp() override {
        // A keypad: a screen it writes to, a key that knows the screen (relative) and the
        // scene's back button (absolute).
        write("prefabs/Teclado.json", R"({"object":
            {"name": "Teclado", "tag": "Teclado", "position": [9, 9, 9], "children": [
                {"name": "Pantalla", "components": [{"type": "CtTarget", "value": 1}]},
                {"name": "Tecla", "components": [{"type": "CtProbe",
                    "label": "tecla", "count": 1,
                    "target": {"ref": "Pantalla"},
                    "targetComp": {"ref": "Pantalla"},
                    "targets": [{"ref": "."}, {"ref": "/UI/Regresar"}]}]}]}})");
    }
};

TEST_F(Prefabs, ExpandsEachInstanceWithItsOwnValuesAndRelativeReferences) {
    // The two instances differ on purpose: A replaces the position and stays active, while B keeps
    // the prefab's position and is switched off. UI is there to satisfy the prefab's absolute
    // reference.
    scene("Telefono", R"([
        {"name": "UI", "children": [{"name": "Regresar"}]},
        {"name": "Mesa", "children": [
            {"prefab": "Teclado", "name": "A", "position": [1, 0, 0]},
            {"prefab": "Teclado", "name": "B", "active": false}]}])");
    ASSERT_TRUE(load("Telefono")) << rt.lastLoadError;

    engine::Object* a = at("Mesa/A");
    engine::Object* b = at("Mesa/B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->tag(), "Teclado");
    EXPECT_EQ(a->localPosition(), engine::Vec3(1, 0, 0));
    EXPECT_EQ(b->localPosition(), engine::Vec3(9, 9, 9));  // the prefab's own value
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    // Both instances are checked because a relative reference must land in its own copy. If lookup
    // started at the scene or at the prefab's name, B's key could end up pointing at A's screen.
    for (engine::Object* inst : {a, b}) {
        auto* key = inst->child("Tecla")->getComponent<CtProbe>();
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->target.get(), inst->child("Pantalla")) << inst->name();
        // The reference gives just an object path; the component is picked by the type of the
        // field, here CtTarget.
        EXPECT_EQ(key->targetComp.get(), inst->child("Pantalla")->getComponent<CtTarget>());
        ASSERT_EQ(key->targets.size(), 2u);
        // A path of "." is the root of the instance itself, and the leading slash in the next one
        // starts from the scene's roots instead.
        EXPECT_EQ(key->targets[0].get(), inst);
        EXPECT_EQ(key->targets[1].get(), at("UI/Regresar"));
    }
}

TEST_F(Prefabs, OverridesChangeObjectsAndFieldsByTheirPathInThePrefab) {
    // Override keys use the names written in the prefab, so the screen is addressed as Pantalla
    // even though that same override renames it. References inside the overrides belong to the
    // scene and see the final names, hence Teclado/Display. Regresar carries a CtTarget because
    // targetComp is redirected to it.
    scene("Telefono", R"([
        {"name": "UI", "children": [{"name": "Regresar", "components": [{"type": "CtTarget"}]}]},
        {"prefab": "Teclado", "name": "Teclado", "overrides": {
            ".": {"tag": "Raiz"},
            "Pantalla": {"name": "Display", "position": [0, 2, 0],
                         "components": {"CtTarget": {"value": 42}}},
            "Tecla": {"active": false,
                      "components": {"CtProbe": {"count": 5, "enabled": false,
                                                 "targetComp": {"ref": "UI/Regresar"}}},
                      "addComponents": [{"type": "CtOther"}],
                      "addChildren": [{"name": "Luz", "components": [{"type": "CtProbe",
                                       "target": {"ref": "Teclado/Display"}}]}]}},
         "components": [{"type": "CtOther"}],
         "children": [{"name": "Extra"}]}])");
    ASSERT_TRUE(load("Telefono")) << rt.lastLoadError;

    EXPECT_EQ(at("Teclado")->tag(), "Raiz");
    // After the rename the old path must find nothing; a hit here would mean the screen was
    // duplicated instead of changed.
    EXPECT_EQ(at("Teclado/Pantalla"), nullptr);
    engine::Object* display = at("Teclado/Display");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->localPosition(), engine::Vec3(0, 2, 0));
    EXPECT_EQ(display->getComponent<CtTarget>()->value, 42);

    engine::Object* key = at("Teclado/Tecla");
    EXPECT_FALSE(key->activeSelf());
    auto* probe = key->getComponent<CtProbe>();
    EXPECT_EQ(probe->count, 5);
    EXPECT_FALSE(probe->enabled());
    EXPECT_EQ(probe->label, "tecla");  // not overridden: the prefab's value stays
    // Written in the scene file: relative to the scene, not to the prefab.
    EXPECT_EQ(probe->targetComp.get(), at("UI/Regresar")->getComponent<CtTarget>());
    // The prefab's own relative reference follows the renamed screen.
    EXPECT_EQ(probe->target.get(), display);
    // The prefab's key has just a CtProbe, so this component can only come from addComponents. Luz
    // below comes from addChildren in the same way.
    EXPECT_NE(key->getComponent<CtOther>(), nullptr);
    EXPECT_EQ(comp<CtProbe>("Teclado/Tecla/Luz")->target.get(), display);

    // Components and children written on the instance, outside its overrides, are added to the
    // prefab's root beside what it already has.
    EXPECT_NE(at("Teclado")->getComponent<CtOther>(), nullptr);
    EXPECT_NE(at("Teclado/Extra"), nullptr);
}

TEST_F(Prefabs, AnOverrideNamesOneOfSeveralComponentsOfATypeByIndex) {
    write("prefabs/Doble.json", R"({"object": {"name": "Doble", "components": [
        {"type": "CtTarget", "value": 1}, {"type": "CtTarget", "value": 2}]}})");
    // The index counts components of the named type from zero in file order, so CtTarget[1] is the
    // one whose value was 2.
    scene(
        "S",
        R"([{"prefab": "Doble", "overrides": {".": {"components": {"CtTarget[1]": {"value": 7}}}}}])");
    ASSERT_TRUE(load("S")) << rt.lastLoadError;
    auto list = at("Doble")->getComponents<CtTarget>();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->value, 1);
    EXPECT_EQ(list[1]->value, 7);

    // Without an index the name fits two components. The load must refuse it rather than silently
    // change the first one.
    scene(
        "T",
        R"([{"prefab": "Doble", "overrides": {".": {"components": {"CtTarget": {"value": 7}}}}}])");
    EXPECT_FALSE(rt.loadSceneNow("T"));
    EXPECT_THAT(errors(), ElementsAre("scenes/T.json: Doble: CtTarget: the object has 2 CtTarget "
                                      "components: name one as \"CtTarget[0]\""));
}

TEST_F(Prefabs, NestedPrefabsExpandAndOuterOverridesReachInside) {
    write("prefabs/Boton.json", R"({"object": {"name": "Boton", "children": [
        {"name": "Luz", "components": [{"type": "CtTarget", "value": 1}]},
        {"name": "Pulsador", "components": [{"type": "CtProbe", "target": {"ref": "Luz"}}]}]}})");
    // Caja changes Luz to 2 inside Rojo and leaves Verde's at 1. Marcador's reference starts at
    // Caja's root and goes down into the nested Verde instance.
    write("prefabs/Caja.json", R"({"object": {"name": "Caja", "children": [
        {"prefab": "Boton", "name": "Rojo", "overrides": {"Luz": {"components": {"CtTarget": {"value": 2}}}}},
        {"prefab": "Boton", "name": "Verde"},
        {"name": "Marcador", "components": [{"type": "CtProbe", "target": {"ref": "Verde/Luz"}}]}]}})");
    // A prefab whose root is an instance of another: a variant.
    write("prefabs/CajaGrande.json",
          R"({"object": {"prefab": "Caja", "name": "CajaGrande", "scale": [3, 3, 3],
        "overrides": {"Verde/Luz": {"components": {"CtTarget": {"value": 3}}}}}})");
    // The scene gives no name, so the object takes CajaGrande from the prefab. Its override path
    // crosses two prefab files: Rojo is defined in Caja, and Pulsador in Boton.
    scene(
        "Sotano",
        R"([{"prefab": "CajaGrande", "overrides": {"Rojo/Pulsador": {"components": {"CtProbe": {"label": "rojo"}}}}}])");
    ASSERT_TRUE(load("Sotano")) << rt.lastLoadError;

    EXPECT_EQ(at("CajaGrande")->localScale(), engine::Vec3(3));
    EXPECT_EQ(comp<CtTarget>("CajaGrande/Rojo/Luz")->value, 2);
    // Boton says 1, Caja leaves it alone and CajaGrande sets 3, so the outermost file that
    // mentions the field decides.
    EXPECT_EQ(comp<CtTarget>("CajaGrande/Verde/Luz")->value, 3);
    EXPECT_EQ(comp<CtProbe>("CajaGrande/Rojo/Pulsador")->label, "rojo");
    // Luz is written relative to Boton, so the two buttons must find different lights although
    // their prefab text is identical.
    EXPECT_EQ(comp<CtProbe>("CajaGrande/Rojo/Pulsador")->target.get(), at("CajaGrande/Rojo/Luz"));
    EXPECT_EQ(comp<CtProbe>("CajaGrande/Verde/Pulsador")->target.get(), at("CajaGrande/Verde/Luz"));
    EXPECT_EQ(comp<CtProbe>("CajaGrande/Marcador")->target.get(), at("CajaGrande/Verde/Luz"));
}

TEST_F(Prefabs, APrefabThatIncludesItselfIsAnErrorNotARunaway) {
    write("prefabs/Espejo.json",
          R"({"object": {"name": "Espejo", "children": [{"prefab": "Espejo"}]}})");
    write("prefabs/Ida.json",
          R"({"object": {"name": "Ida", "children": [{"prefab": "Vuelta", "name": "V"}]}})");
    write("prefabs/Vuelta.json",
          R"({"object": {"name": "Vuelta", "children": [{"prefab": "Ida", "name": "I"}]}})");
    scene("Directo", R"([{"prefab": "Espejo"}])");
    scene("Indirecto", R"([{"name": "Raiz", "children": [{"prefab": "Ida"}]}])");

    // The scenes here are expected to fail, so the test attaches the loader itself and then asks
    // the runtime directly.
    loader.attach(rt);
    EXPECT_FALSE(rt.loadSceneNow("Directo"));
    // The inner entry has no name of its own, so the path falls back to its position, children[0].
    EXPECT_THAT(errors(), ElementsAre("prefabs/Espejo.json: Espejo/children[0]: prefab: prefab "
                                      "\"Espejo\" includes itself: Espejo > Espejo"));
    EXPECT_FALSE(rt.loadSceneNow("Indirecto"));
    // The blame falls on Vuelta.json, where the include that closes the loop is written. Exactly
    // one error is expected, so the one from the previous load must be gone.
    EXPECT_THAT(errors(), ElementsAre("prefabs/Vuelta.json: Raiz/Ida/V/I: prefab: prefab \"Ida\" "
                                      "includes itself: Ida > Vuelta > Ida"));
}

TEST_F(Prefabs, ErrorsInsideAPrefabNameThePrefabFileAndTheObjectInTheScene) {
    write("prefabs/Roto.json", R"({"object": {"name": "Roto", "children": [
        {"name": "Pieza", "components": [{"type": "CtProbe", "count": "tres", "target": {"ref": "Falta"}}]}]}})");
    // Two mistakes sit in the prefab and two in this scene's overrides, so the test can tell which
    // file each message blames.
    scene("Uso", R"([{"name": "Sala", "children": [{"prefab": "Roto", "name": "R",
        "overrides": {"Pieza": {"components": {"CtProbe": {"speed": "rapido"}}}, "Nada": {"active": false}}}]}])");
    loader.attach(rt);
    EXPECT_FALSE(rt.loadSceneNow("Uso"));
    auto got = errors();
    // The path uses the instance's name R, not the prefab's name Roto, so the object can be found
    // in the scene.
    EXPECT_THAT(got, Contains("prefabs/Roto.json: Sala/R/Pieza: CtProbe.count: expected a whole "
                              "number, found \"tres\""));
    // A failed relative reference is shown twice: as the full scene path that was searched and as
    // it was written in the prefab.
    EXPECT_THAT(got, Contains("prefabs/Roto.json: Sala/R/Pieza: CtProbe.target: no object at "
                              "\"Sala/R/Falta\" (\"Falta\" in the prefab)"));
    EXPECT_THAT(got, Contains("scenes/Uso.json: Sala/R/Pieza: CtProbe.speed: expected a number, "
                              "found \"rapido\""));
    EXPECT_THAT(got, Contains("scenes/Uso.json: Sala/R: overrides.Nada: no object \"Nada\" in "
                              "prefab \"Roto\""));
    // The load collects all four problems instead of stopping at the first. The count is needed
    // because Contains would accept extra errors.
    EXPECT_EQ(got.size(), 4u) << testing::PrintToString(got);
}

TEST_F(Prefabs, PrefabsMayLiveInSubfolders) {
    write("prefabs/ui/Boton.json", R"({"object": {"name": "Boton"}})");
    scene("S", R"([{"prefab": "ui/Boton", "name": "Ok"}])");
    ASSERT_TRUE(load("S")) << rt.lastLoadError;
    EXPECT_NE(at("Ok"), nullptr);
    // A prefab's name is its path under prefabs without the extension, with the subfolder kept.
    // Teclado comes from the fixture.
    EXPECT_THAT(loader.prefabNames(), ElementsAre("Teclado", "ui/Boton"));
}

}  // namespace
