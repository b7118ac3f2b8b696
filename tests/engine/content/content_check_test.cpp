// The whole-content check behind `refugio check`: every scene and prefab built without running
// a hook, every finding listed at once.

#include <gmock/gmock.h>

#include "tests/engine/content/content_test_support.h"

using namespace content_test;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

namespace {

// Starts each test from a title scene and three language files. ES lacks "b", so check() reports
// that gap in every test that does not rewrite texts/ES.json first, and their expected lists must
// carry the line.
class Check : public ContentTest {
  protected:
    void SetUp() override {
        // The title scene makes the system object that later scenes rely on.
        scene("Titulo", R"([
            {"name": "Sistema", "tag": "Sistema", "children": [
                {"name": "Audio", "components": [{"type": "CtTarget"}]}]},
            {"name": "Menu", "components": [{"type": "CtProbe", "greeting": "a"}]}])");
        write("texts/EN.json", R"({"a": "A", "b": "B"})");
        write("texts/ES.json", R"({"a": "A"})");
        write("texts/FR.json", R"({"a": "A", "b": "B"})");
    }
};

TEST_F(Check, CleanContentHasNoFindings) {
    write("texts/ES.json", R"({"a": "A", "b": "B"})");
    // The prefab's target starts with a slash and names an object of another scene, while Luz is
    // found inside the prefab itself. P names Sistema, which Casa does not hold either; the check
    // accepts it because the title scene does.
    write("prefabs/Boton.json", R"({"object": {"name": "Boton", "components": [{"type": "CtProbe",
        "target": {"ref": "/Sistema/Audio"}, "targetComp": {"ref": "Luz"}}],
        "children": [{"name": "Luz", "components": [{"type": "CtTarget"}]}]}})");
    scene("Casa", R"([{"prefab": "Boton"},
        {"name": "P", "components": [{"type": "CtProbe", "targetComp": {"ref": "Sistema/Audio"}}]}])");
    EXPECT_THAT(loader.check(), IsEmpty());
}

TEST_F(Check, ListsEveryFindingOfEveryFileAtOnceWithoutRunningHooks) {
    write("materials.json", R"({"Metal": {"color": "gris"}})");
    write("scenes/Rota.json", "{\"name\": \"Rota\",\n \"objects\": [}");
    scene("Casa", R"([
        {"name": "UI", "children": [{"name": "Regresar"}]},
        {"name": "P", "components": [
            {"type": "Nada"},
            {"type": "CtProbe", "targetComp": {"ref": "Sistema/Audio"}, "target": {"ref": "Fantasma"},
             "greeting": "b"}]},
        {"prefab": "Usado", "name": "U"}])");
    write("prefabs/Usado.json",
          R"({"object": {"name": "Usado", "components": [{"type": "CtTarget", "value": true}]}})");
    // Used by no scene: checked on its own. Its absolute references may name any scene's objects.
    write("prefabs/Suelto.json", R"({"object": {"name": "Suelto", "components": [{"type": "CtProbe",
        "count": "x", "target": {"ref": "/UI/Regresar"}, "targets": [{"ref": "/NoHay"}]}]}})");

    // The counter is static and may already stand above zero from another test, so it is compared
    // with its value here instead of with 0.
    int awakes = CtProbe::awakes;
    auto got = loader.check();
    EXPECT_EQ(CtProbe::awakes, awakes);
    // Exactly these ten lines in whatever order, so a false finding fails too: Sistema/Audio and
    // /UI/Regresar must stay out of the list. The fault in Usado shows up twice, once through its
    // instance U in Casa and once from the prefab on its own.
    EXPECT_THAT(
        got,
        UnorderedElementsAre(
            R"(materials.json: Metal: color: expected a colour [r, g, b, a] or "#rrggbb", found "gris")",
            StartsWith("scenes/Rota.json: line 2, column 14: syntax error"),
            "scenes/Casa.json: P: Nada: unknown component type",
            "scenes/Casa.json: P: CtProbe.target: no object at \"Fantasma\" in any scene",
            "scenes/Casa.json: P: CtProbe.greeting: text \"b\" has no ES string",
            "prefabs/Usado.json: U: CtTarget.value: expected a whole number, found true",
            "prefabs/Usado.json: Usado: CtTarget.value: expected a whole number, found true",
            "prefabs/Suelto.json: Suelto: CtProbe.count: expected a whole number, found \"x\"",
            "prefabs/Suelto.json: Suelto: CtProbe.targets: no object at \"NoHay\" in any scene",
            "texts/ES.json: b: missing in ES (EN, FR have it)"));

    // Checking leaves the loader as it was: the game still loads a scene for real.
    ASSERT_TRUE(load("Titulo")) << rt.lastLoadError;
    // Menu holds the title scene's only CtProbe, so a real load wakes exactly one.
    EXPECT_EQ(CtProbe::awakes, awakes + 1);
}

TEST_F(Check, AReferenceIntoAnotherSceneStillNeedsTheComponent) {
    // Menu exists but carries only a CtProbe. For targetComp the demand for CtTarget comes from
    // the field; for target it comes from the reference's own component key.
    scene("Casa", R"([{"name": "P", "components": [{"type": "CtProbe",
        "targetComp": {"ref": "Menu"}, "target": {"ref": "Sistema", "component": "CtOther"}}]}])");
    EXPECT_THAT(
        loader.check(),
        UnorderedElementsAre("scenes/Casa.json: P: CtProbe.targetComp: \"Menu\" has no CtTarget",
                             "scenes/Casa.json: P: CtProbe.target: \"Sistema\" has no CtOther",
                             "texts/ES.json: b: missing in ES (EN, FR have it)"));
}

}  // namespace
