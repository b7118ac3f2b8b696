// Scenes from files: hierarchy, transforms, fields and references.

#include <gmock/gmock.h>

#include "tests/engine/content/content_test_support.h"

using namespace content_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Scene files are written to a content folder, loaded into a runtime, and the resulting objects
// compared with the text they came from. The first tests cover what a file can describe:
// hierarchy, transforms, component fields and their defaults. The next ones cover how references
// are resolved once all objects exist, including objects in the persistent scene. The last ones
// cover failed loads, the listing of scenes and a scene with no objects. Tables that a scene names
// are written before the load, since fields are filled from them.
constexpr float kEps = 1e-4f;

// Compares axis by axis within 1e-4, because values that pass through rotations pick up rounding
// errors and would fail an exact comparison. A failure on one axis does not hide the others.
void expectNear(const engine::Vec3& got, const engine::Vec3& want) {
    EXPECT_NEAR(got.x, want.x, kEps);
    EXPECT_NEAR(got.y, want.y, kEps);
    EXPECT_NEAR(got.z, want.z, kEps);
}

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class SceneFiles : public ContentTest {};

TEST_F(SceneFiles, BuildsTheHierarchyWithNamesTagsActivityAndTransforms) {
    scene("Casa", R"([
        {"name": "Casa", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "children": [
            {"name": "Mesa", "tag": "Halable", "position": [1, 0, 0],
             "children": [{"name": "Cajon", "active": false}]},
            {"name": "Silla"}]},
        {"name": "Jardin"}])");
    ASSERT_TRUE(load("Casa")) << rt.lastLoadError;

    ASSERT_EQ(rt.activeScene()->name(), "Casa");
    // Names are gathered in the order the scene holds its roots, which must be the order in the
    // file.
    std::vector<std::string> roots;
    for (engine::Object* r : rt.activeScene()->roots()) roots.push_back(r->name());
    EXPECT_THAT(roots, ElementsAre("Casa", "Jardin"));

    engine::Object* mesa = at("Casa/Mesa");
    ASSERT_NE(mesa, nullptr);
    EXPECT_EQ(mesa->tag(), "Halable");
    // An object that gives no tag gets Untagged rather than an empty string.
    EXPECT_EQ(at("Casa/Silla")->tag(), "Untagged");
    ASSERT_EQ(mesa->children().size(), 1u);
    EXPECT_FALSE(at("Casa/Mesa/Cajon")->activeSelf());
    EXPECT_TRUE(mesa->activeSelf());

    // Local values as written; the child's world place goes through the parent's turn and scale.
    expectNear(at("Casa")->localEulerAngles(), {0, 90, 0});
    expectNear(at("Casa")->localScale(), {2, 2, 2});
    expectNear(mesa->localPosition(), {1, 0, 0});
    // Local (1, 0, 0) doubles to (2, 0, 0) by the parent's scale, turns to (0, 0, -2) by 90
    // degrees about Y, and added to (1, 2, 3) gives (1, 2, 1).
    expectNear(mesa->position(), {1, 2, 1});
    // Jardin writes no transform, so its position must be the origin.
    expectNear(at("Jardin")->localPosition(), {0, 0, 0});
}

TEST_F(SceneFiles, FillsFieldsOfEveryKindAndKeepsTheDefaultsOfTheRest) {
    // The material, sound and text tables come first because the probe's fields refer to their
    // entries by name.
    write("texts/EN.json", R"({"saludo": "Hello"})");
    write("texts/ES.json", R"({"saludo": "Hola"})");
    write("materials.json", R"({"Metal": {"color": [0.5, 0.5, 0.5, 1]}})");
    write("sounds.json", R"({"clic": {"file": "sounds/clic.wav", "length": 0.25}})");
    // Lleno gives values that should replace the defaults; Vacio has the same component with no
    // fields, to show what happens to those left out.
    scene("Campos", R"([
        {"name": "Lleno", "components": [{"type": "CtProbe",
            "flag": false, "count": -3, "speed": 2, "label": "hola",
            "offset": [4, 5, 6], "tint": "#ff000080", "turn": [0, 0, 90],
            "numbers": [9, 8, 7], "material": "Metal", "clip": "clic", "greeting": "saludo",
            "fragile": {"value": 11}}]},
        {"name": "Vacio", "components": [{"type": "CtProbe"}]}])");
    ASSERT_TRUE(load("Campos")) << rt.lastLoadError;

    auto* p = comp<CtProbe>("Lleno");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->flag);
    EXPECT_EQ(p->count, -3);
    EXPECT_FLOAT_EQ(p->speed, 2.0f);
    EXPECT_EQ(p->label, "hola");
    expectNear(p->offset, {4, 5, 6});
    EXPECT_FLOAT_EQ(p->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(p->tint.g, 0.0f);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502, which is why this
    // needs a tolerance while red and green are whole.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, kEps);
    // The file gives the turn as Euler angles in degrees but the field is a quaternion, so it is
    // converted back before comparing.
    expectNear(engine::eulerFromQuat(p->turn), {0, 0, 90});
    EXPECT_THAT(p->numbers, ElementsAre(9, 8, 7));
    ASSERT_NE(p->material, nullptr);
    // The pointers must be equal, not just the contents: the field shares the material held by the
    // assets service.
    EXPECT_EQ(p->material, rt.service<engine::Assets>().material("Metal"));
    ASSERT_NE(p->clip, nullptr);
    EXPECT_FLOAT_EQ(p->clip->length, 0.25f);
    // The file holds just the text's id; both languages are filled in from their own tables.
    EXPECT_EQ(p->greeting.en, "Hello");
    EXPECT_EQ(p->greeting.es, "Hola");
    EXPECT_EQ(p->fragile.value, 11);

    // A probe made directly supplies the expected defaults, so this test keeps working when the
    // class changes its initial values.
    CtProbe defaults;
    auto* d = comp<CtProbe>("Vacio");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->flag, defaults.flag);
    EXPECT_EQ(d->count, defaults.count);
    EXPECT_EQ(d->speed, defaults.speed);
    EXPECT_EQ(d->label, defaults.label);
    EXPECT_EQ(d->offset, defaults.offset);
    EXPECT_EQ(d->numbers, defaults.numbers);
    EXPECT_EQ(d->material, nullptr);
    EXPECT_FALSE(d->target);
}

TEST_F(SceneFiles, ComponentsKeepTheirOrderAndEnabledFlag) {
    // The two CtTargets have different values and another type between them, so any reordering or
    // grouping by type would be noticed.
    scene("Orden", R"([{"name": "A", "components": [
        {"type": "CtTarget", "value": 1},
        {"type": "CtOther", "enabled": false},
        {"type": "CtTarget", "value": 2}]}])");
    ASSERT_TRUE(load("Orden")) << rt.lastLoadError;
    auto& list = at("A")->components();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->typeName(), "CtTarget");
    EXPECT_EQ(list[1]->typeName(), "CtOther");
    EXPECT_FALSE(list[1]->enabled());
    EXPECT_TRUE(list[0]->enabled());
    // The cast is unchecked and relies on the third entry being a CtTarget, as the file says. The
    // value 2 tells it apart from the first.
    EXPECT_EQ(static_cast<CtTarget&>(*list[2]).value, 2);
}

TEST_F(SceneFiles, HooksRunOnceTheSceneIsBuilt) {
    scene("Vivo", R"([{"name": "A", "components": [{"type": "CtProbe"}]}])");
    // The counter is static and keeps counting across tests, so just the difference means
    // anything.
    int before = CtProbe::awakes;
    ASSERT_TRUE(load("Vivo")) << rt.lastLoadError;
    EXPECT_EQ(CtProbe::awakes, before + 1);
}

TEST_F(SceneFiles, ResolvesReferencesToObjectsAndComponentsAfterEveryObjectExists) {
    // The probe comes before what it names: references wait for the whole scene.
    scene("Refs", R"([
        {"name": "Probe", "components": [{"type": "CtProbe",
            "target": {"ref": "UI/Regresar"},
            "targetComp": {"ref": "UI/Regresar", "component": "CtTarget"},
            "targets": [{"ref": "UI"}, null, {"ref": "UI/Regresar"}]}]},
        {"name": "UI", "children": [
            {"name": "Regresar", "components": [{"type": "CtOther"}, {"type": "CtTarget", "value": 5}]}]}])");
    ASSERT_TRUE(load("Refs")) << rt.lastLoadError;
    auto* p = comp<CtProbe>("Probe");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->target.get(), at("UI/Regresar"));
    ASSERT_NE(p->targetComp.get(), nullptr);
    // Regresar has a CtOther before its CtTarget, so taking the first component would give the
    // wrong one.
    EXPECT_EQ(p->targetComp->value, 5);
    // A null entry keeps its place in the list as an empty reference, so later entries do not
    // shift down.
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].get(), at("UI"));
    EXPECT_FALSE(p->targets[1]);
    EXPECT_EQ(p->targets[2].get(), at("UI/Regresar"));
}

TEST_F(SceneFiles, ReferencesReachObjectsKeptAcrossSceneLoads) {
    // These objects are created in the persistent scene before the load, so the references have
    // something to find. The scene file itself contains no Sistema.
    engine::Object& sistema = rt.createObject("Sistema", nullptr, &rt.persistentScene());
    engine::Object& audio = rt.createObject("Audio", &sistema);
    audio.addComponent<CtTarget>().value = 3;
    scene("Juego", R"([{"name": "P", "components": [{"type": "CtProbe",
        "target": {"ref": "Sistema"}, "targetComp": {"ref": "/Sistema/Audio"}}]}])");
    ASSERT_TRUE(load("Juego")) << rt.lastLoadError;
    auto* p = comp<CtProbe>("P");
    EXPECT_EQ(p->target.get(), &sistema);
    // A leading slash also reaches persistent objects, and the field's type again picks the
    // component.
    EXPECT_EQ(p->targetComp.get(), audio.getComponent<CtTarget>());
}

TEST_F(SceneFiles, TheSceneBeingBuiltComesBeforeThePersistentObjects) {
    rt.createObject("Sistema", nullptr, &rt.persistentScene());
    scene("Sombra", R"([{"name": "Sistema"},
        {"name": "P", "components": [{"type": "CtProbe", "target": {"ref": "Sistema"}}]}])");
    ASSERT_TRUE(load("Sombra")) << rt.lastLoadError;
    // Taken by index rather than by path, so the expected object does not depend on the name
    // lookup being tested.
    engine::Object* own = rt.activeScene()->roots()[0];
    EXPECT_EQ(comp<CtProbe>("P")->target.get(), own);
}

TEST_F(SceneFiles, AFailedLoadKeepsThePreviousScene) {
    scene("Bueno", R"([{"name": "Quedo", "components": [{"type": "CtTarget", "value": 1}]}])");
    scene("Malo", R"([{"name": "Nuevo", "components": [{"type": "NoSuchType"}]}])");
    ASSERT_TRUE(load("Bueno")) << rt.lastLoadError;
    // The address is kept so that the later check proves the object survived, not that an equal
    // one was rebuilt.
    engine::Object* quedo = at("Quedo");

    EXPECT_FALSE(rt.loadScene("Malo"));
    EXPECT_EQ(rt.activeScene()->name(), "Bueno");
    EXPECT_EQ(at("Quedo"), quedo);
    // The load fails on Nuevo's component, and nothing of the unfinished scene may be left
    // reachable.
    EXPECT_EQ(at("Nuevo"), nullptr);
    EXPECT_THAT(errors(),
                ElementsAre("scenes/Malo.json: Nuevo: NoSuchType: unknown component type"));
    // Calling back on an empty list is undefined, so this has to stop the test before the next
    // line.
    ASSERT_FALSE(rt.log().lines().empty());
    EXPECT_NE(rt.log().lines().back().find("NoSuchType"), std::string::npos);
}

TEST_F(SceneFiles, KnowsWhichScenesExist) {
    // Uno is written before Dos, yet the list below expects Dos first, so the names come back
    // sorted and not in order of creation.
    scene("Uno", "[]");
    scene("Dos", "[]");
    write("scenes/notas.txt", "not a scene");
    EXPECT_TRUE(loader.has("Uno"));
    EXPECT_FALSE(loader.has("Tres"));
    // Joined to the scenes folder this path would lead to the existing Uno.json, so it must be
    // turned down because of its form.
    EXPECT_FALSE(loader.has("../scenes/Uno"));
    EXPECT_FALSE(loader.has(""));
    EXPECT_THAT(loader.sceneNames(), ElementsAre("Dos", "Uno"));
    loader.attach(rt);
    EXPECT_FALSE(rt.loadScene("Tres"));
    // Nothing was loaded before the failed request, so there is no scene to fall back on.
    EXPECT_EQ(rt.activeScene(), nullptr);
}

TEST_F(SceneFiles, AnEmptySceneLoads) {
    // The file has a name and no list of objects at all, which counts as an empty scene and not as
    // an error.
    write("scenes/Vacia.json", R"({"name": "Vacia"})");
    ASSERT_TRUE(load("Vacia")) << rt.lastLoadError;
    EXPECT_THAT(rt.activeScene()->roots(), IsEmpty());
}

}  // namespace
