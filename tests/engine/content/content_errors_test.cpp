// Content errors: each kind reported as one line with file, object path and field, all of
// them collected, and the scene refused without a crash, however hostile the input.

#include <gmock/gmock.h>

#include <map>
#include <random>

#include "tests/engine/content/content_test_support.h"

using namespace content_test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// One kind of content error: the files to write and a line the refused load must report. A row
// describes its scene either through objects or, for faults in the file itself, through sceneText.
struct Case {
    Case(const char* w, std::string objs, std::string exp, bool ex = true,
         std::map<std::string, std::string> f = {}, std::string text = {})
        : what(w),
          objects(std::move(objs)),
          expected(std::move(exp)),
          exact(ex),
          files(std::move(f)),
          sceneText(std::move(text)) {}
    // Also becomes the test's name with other characters turned into underscores, so two rows must
    // still differ after that.
    const char* what;
    std::string objects;   // the objects of scene "E"
    std::string expected;  // one of the lines, exactly or as its start
    // False compares only the start of the line, for a tail the row leaves open, such as the JSON
    // parser's wording or a list of known keys.
    bool exact;
    std::map<std::string, std::string> files;  // other content files
    // Empty means that objects is used, so a row cannot ask for a file of no bytes; the empty
    // scene file case holds one space.
    std::string sceneText;                     // the whole scene file instead of `objects`
};

// An object that has CtOther but no CtTarget, so references to it can fail on the component and
// not on the path. It must stay above kCases: globals of one file are initialized in order, and
// filling kCases calls probe(), which reads this string.
const std::string kUI = R"({"name": "Otro", "components": [{"type": "CtOther"}]})";

// Builds scene objects with a CtProbe on Obj, plus Otro beside it. The fields follow a comma, so
// they must not be empty.
std::string probe(const std::string& fields) {
    return R"([{"name": "Obj", "components": [{"type": "CtProbe", )" + fields + "}]}, " + kUI + "]";
}

// A line names the file at fault: a broken prefab file is reported under prefabs/, while a bad
// override is reported under the scene that holds the instance. An object without a usable name is
// given by position, as objects[0]. Columns count from 1: in the third line of the malformed
// scene, two spaces, "objects", a colon, a space and the bracket fill 14 columns, so the stray
// comma is at 15. For the single space, the end of input is at column 2.
const std::vector<Case> kCases = {
    {"unknown component type", R"([{"name": "Obj", "components": [{"type": "Nada"}]}])",
     "scenes/E.json: Obj: Nada: unknown component type"},
    {"type that cannot be created", R"([{"name": "Obj", "components": [{"type": "CtAbstract"}]}])",
     "scenes/E.json: Obj: CtAbstract: this type cannot be placed in a scene"},
    {"unknown field", R"([{"name": "Obj", "components": [{"type": "CtTarget", "valor": 1}]}])",
     "scenes/E.json: Obj: CtTarget.valor: unknown field (CtTarget has value)"},
    {"whole number expected", probe(R"("count": "uno")"),
     "scenes/E.json: Obj: CtProbe.count: expected a whole number, found \"uno\""},
    {"bool expected", probe(R"("flag": 1)"),
     "scenes/E.json: Obj: CtProbe.flag: expected true or false, found 1"},
    {"vector too short", probe(R"("offset": [1, 2])"),
     "scenes/E.json: Obj: CtProbe.offset: expected [x, y, z], found [1,2]"},
    {"list expected", probe(R"("numbers": 3)"),
     "scenes/E.json: Obj: CtProbe.numbers: expected a list, found 3"},
    {"list element of the wrong type", probe(R"("numbers": [1, "dos"])"),
     "scenes/E.json: Obj: CtProbe.numbers: expected a whole number, found \"dos\""},
    {"reference of the wrong shape", probe(R"("target": "Otro")"),
     R"(scenes/E.json: Obj: CtProbe.target: expected a reference {"ref": "Path/To/Object"} or null, found "Otro")"},
    {"enabled not a bool",
     R"([{"name": "Obj", "components": [{"type": "CtTarget", "enabled": "no"}]}])",
     "scenes/E.json: Obj: CtTarget.enabled: expected true or false, found \"no\""},
    {"position not a vector", R"([{"name": "Obj", "position": "arriba"}])",
     "scenes/E.json: Obj: position: expected [x, y, z], found \"arriba\""},
    {"rotation too short", R"([{"name": "Obj", "rotation": [0, 90]}])",
     "scenes/E.json: Obj: rotation: expected [x, y, z] degrees, found [0,90]"},
    {"tag not a string", R"([{"name": "Obj", "tag": 5}])",
     "scenes/E.json: Obj: tag: expected a string, found 5"},
    {"active not a bool", R"([{"name": "Obj", "active": "si"}])",
     "scenes/E.json: Obj: active: expected true or false, found \"si\""},
    {"reference to nothing", probe(R"("target": {"ref": "No/Esta"})"),
     "scenes/E.json: Obj: CtProbe.target: no object at \"No/Esta\""},
    {"reference to an object lacking the field's component",
     probe(R"("targetComp": {"ref": "Otro"})"),
     "scenes/E.json: Obj: CtProbe.targetComp: \"Otro\" has no CtTarget"},
    {"reference naming a component the object lacks",
     probe(R"("target": {"ref": "Otro", "component": "CtTarget"})"),
     "scenes/E.json: Obj: CtProbe.target: \"Otro\" has no CtTarget"},
    {"reference naming an unknown component type",
     probe(R"("target": {"ref": "Otro", "component": "Nada"})"),
     "scenes/E.json: Obj: CtProbe.target: unknown component type \"Nada\""},
    {"reference with an unknown key", probe(R"("target": {"ref": "Otro", "comp": "CtOther"})"),
     "scenes/E.json: Obj: CtProbe.target: unknown key \"comp\" in a reference (known: ref, "
     "component)"},
    {"reference through duplicate siblings",
     R"([{"name": "Raiz", "children": [{"name": "Dup"}, {"name": "Dup"}]},
         {"name": "Obj", "components": [{"type": "CtProbe", "target": {"ref": "Raiz/Dup"}}]}])",
     "scenes/E.json: Obj: CtProbe.target: \"Raiz/Dup\" is ambiguous: 2 objects named \"Dup\" under "
     "\"Raiz\""},
    {"reference through duplicate roots",
     R"([{"name": "Dup"}, {"name": "Dup"},
         {"name": "Obj", "components": [{"type": "CtProbe", "target": {"ref": "Dup"}}]}])",
     "scenes/E.json: Obj: CtProbe.target: \"Dup\" is ambiguous: 2 objects named \"Dup\" at the "
     "root"},
    {"missing text id",
     probe(R"("greeting": "no.hay")"),
     "scenes/E.json: Obj: CtProbe.greeting: text \"no.hay\" has no EN string",
     true,
     {{"texts/EN.json", R"({"hola": "hi"})"}}},
    {"text missing a language",
     probe(R"("greeting": "solo")"),
     "scenes/E.json: Obj: CtProbe.greeting: text \"solo\" has no ES string",
     true,
     {{"texts/EN.json", R"({"solo": "only"})"}, {"texts/ES.json", "{}"}}},
    {"unknown material", probe(R"("material": "Nada")"),
     "scenes/E.json: Obj: CtProbe.material: no material named \"Nada\""},
    {"unknown sound clip", probe(R"("clip": "Nada")"),
     "scenes/E.json: Obj: CtProbe.clip: no sound clip named \"Nada\""},
    {"unknown prefab", R"([{"prefab": "Nada", "name": "P"}])",
     "scenes/E.json: P: prefab: no prefab named \"Nada\" (prefabs/Nada.json)"},
    {"prefab name not a string", R"([{"prefab": 3, "name": "P"}])",
     "scenes/E.json: P: prefab: expected a prefab name, found 3"},
    {"prefab outside the content folder", R"([{"prefab": "../scenes/E"}])",
     "scenes/E.json: objects[0]: prefab: not a prefab name: \"../scenes/E\" leaves the content "
     "folder"},
    {"malformed prefab file",
     R"([{"prefab": "Roto"}])",
     "prefabs/Roto.json: line 1, column 2: ",
     false,
     {{"prefabs/Roto.json", "{"}}},
    {"prefab file of the wrong shape",
     R"([{"prefab": "Mal"}])",
     R"(prefabs/Mal.json: expected {"object": {...the prefab's object tree...}}, found {"obj":{}})",
     true,
     {{"prefabs/Mal.json", R"({"obj": {}})"}}},
    {"unknown key in a prefab instance",
     R"([{"prefab": "P", "overides": {}}])",
     "scenes/E.json: P: overides: unknown key in a prefab instance",
     false,
     {{"prefabs/P.json", R"({"object": {"name": "P"}})"}}},
    {"override of a missing component",
     R"([{"prefab": "P", "overrides": {".": {"components": {"CtTarget": {}}}}}])",
     "scenes/E.json: P: CtTarget: the object has no CtTarget to override",
     true,
     {{"prefabs/P.json", R"({"object": {"name": "P"}})"}}},
    {"override through duplicate siblings",
     R"([{"prefab": "P", "overrides": {"D": {"active": false}}}])",
     "scenes/E.json: P: overrides.D: \"D\" is ambiguous: 2 objects named \"D\" at the root",
     true,
     {{"prefabs/P.json",
       R"({"object": {"name": "P", "children": [{"name": "D"}, {"name": "D"}]}})"}}},
    {"prefab reference through duplicate siblings",
     R"([{"prefab": "P"}])",
     "prefabs/P.json: P/R: CtProbe.target: \"D\" is ambiguous in the prefab: 2 objects have that "
     "path",
     true,
     {{"prefabs/P.json", R"({"object": {"name": "P", "children": [{"name": "D"}, {"name": "D"},
         {"name": "R", "components": [{"type": "CtProbe", "target": {"ref": "D"}}]}]}})"}}},
    {"object without a name", R"([{"tag": "x"}])",
     "scenes/E.json: objects[0]: an object needs a name"},
    {"name holding a slash", R"([{"name": "a/b"}])",
     "scenes/E.json: objects[0]: name: a name cannot be empty nor hold \"/\", found \"a/b\""},
    {"unknown object key", R"([{"name": "Obj", "compnents": []}])",
     "scenes/E.json: Obj: compnents: unknown key (known: ", false},
    {"object not an object", "[3]", "scenes/E.json: objects[0]: expected an object, found 3"},
    {"children not a list", R"([{"name": "Obj", "children": {}}])",
     "scenes/E.json: Obj: children: expected a list of objects, found {}"},
    {"component not an object", R"([{"name": "Obj", "components": [5]}])",
     R"(scenes/E.json: Obj: components[0]: expected a component {"type": "TypeName", ...}, found 5)"},
    {"field reader that throws", probe(R"("fragile": 3)"),
     "scenes/E.json: Obj: CtProbe.fragile: cannot be read: ", false},
    {"scene file naming another scene",
     "",
     R"(scenes/E.json: name: expected "E", the scene's file name, found "Otra")",
     true,
     {},
     R"({"name": "Otra", "objects": []})"},
    {"scene file not an object",
     "",
     R"(scenes/E.json: expected {"name": "...", "objects": [...]}, found [])",
     true,
     {},
     "[]"},
    {"objects not a list",
     "",
     "scenes/E.json: objects: expected a list of objects, found 3",
     true,
     {},
     R"({"objects": 3})"},
    {"unknown scene key",
     "",
     "scenes/E.json: objetos: unknown key (known: name, objects)",
     true,
     {},
     R"({"objetos": []})"},
    {"malformed scene file",
     "",
     "scenes/E.json: line 3, column 15: syntax error while parsing value - unexpected ','",
     false,
     {},
     "{\n  \"name\": \"E\",\n  \"objects\": [,]\n}"},
    {"empty scene file",
     "",
     "scenes/E.json: line 1, column 2: syntax error while parsing value - unexpected end of input",
     false,
     {},
     " "},
    {"bytes that are not text",
     "",
     "scenes/E.json: line 1, column 11: ",
     false,
     {},
     "{\"name\": \"\xff\xfe\"}"},
};

class ContentErrors : public ContentTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ContentErrors, AreReportedWithFilePathAndField) {
    const Case& c = GetParam();
    for (auto& [rel, text] : c.files) write(rel, text);
    if (c.sceneText.empty())
        scene("E", c.objects);
    else
        write("scenes/E.json", c.sceneText);
    loader.attach(rt);
    ASSERT_FALSE(rt.loadSceneNow("E")) << c.what;
    // No scene was active before, so a refused one must leave none behind, not even half built.
    EXPECT_EQ(rt.activeScene(), nullptr);
    auto got = errors();
    if (c.exact)
        EXPECT_THAT(got, Contains(c.expected)) << c.what;
    else
        EXPECT_THAT(got, Contains(StartsWith(c.expected))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(EachKind, ContentErrors, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             std::string n;
                             // The cast matters, since std::isalnum is undefined for a negative
                             // char.
                             for (char ch : std::string(p.param.what))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

class Errors : public ContentTest {};

TEST_F(Errors, AreAllCollectedInsteadOfStoppingAtTheFirst) {
    // Five faults of different kinds in three objects. B's bad position must not keep its child C
    // from being read, and C's path is written from the root as B/C.
    scene("Muchos", R"([
        {"name": "A", "components": [{"type": "Nada"}, {"type": "CtTarget", "value": true}]},
        {"name": "B", "position": 1, "children": [
            {"name": "C", "components": [{"type": "CtProbe", "target": {"ref": "Z"}, "speed": "x"}]}]}])");
    loader.attach(rt);
    EXPECT_FALSE(rt.loadSceneNow("Muchos"));
    EXPECT_THAT(
        errors(),
        ElementsAre("scenes/Muchos.json: A: Nada: unknown component type",
                    "scenes/Muchos.json: A: CtTarget.value: expected a whole number, found true",
                    "scenes/Muchos.json: B: position: expected [x, y, z], found 1",
                    "scenes/Muchos.json: B/C: CtProbe.speed: expected a number, found \"x\"",
                    "scenes/Muchos.json: B/C: CtProbe.target: no object at \"Z\""));
}

TEST_F(Errors, AFloodOfErrorsIsCappedWithACount) {
    // Each object has one fault, active given as 0 instead of a bool, so 1500 objects mean 1500
    // findings.
    std::string objects = "[";
    for (int i = 0; i < 1500; ++i)
        objects += (i ? "," : "") + std::string(R"({"name": "O)") + std::to_string(i) +
                   R"(", "active": 0})";
    scene("Diluvio", objects + "]");
    loader.attach(rt);
    EXPECT_FALSE(rt.loadSceneNow("Diluvio"));
    auto got = errors();
    // 1000 findings are kept and one closing line counts the rest: 1500 - 1000 = 500.
    ASSERT_EQ(got.size(), 1001u);
    EXPECT_EQ(got.back(), "... and 500 more findings");
}

// ------------------------------------------------------------------ hostile inputs

class Hostile : public ContentTest {
  protected:
    // Returns the error lines of a load that must fail. The expectation is not fatal, so the
    // caller still gets the lines to compare if the scene loads after all.
    std::vector<std::string> refuse(const std::string& name) {
        loader.attach(rt);
        EXPECT_FALSE(rt.loadSceneNow(name));
        return errors();
    }
};

TEST_F(Hostile, DeeplyNestedJsonIsRefusedWithoutExhaustingTheStack) {
    // The brackets balance, so this is valid JSON and depth is the only thing against it. A parser
    // or checker that calls itself once per level could run out of stack here.
    const size_t depth = 100000;
    write("scenes/Hondo.json", std::string(depth, '[') + std::string(depth, ']'));
    EXPECT_THAT(refuse("Hondo"), ElementsAre("scenes/Hondo.json: nested deeper than 400 levels"));

    // Never closed, so the text runs out one column after the last of the 100000 brackets, and
    // that syntax error is the one reported.
    write("scenes/Abierto.json", std::string(depth, '['));
    loader.reload();
    EXPECT_THAT(refuse("Abierto"),
                ElementsAre(StartsWith("scenes/Abierto.json: line 1, column 100001: ")));
}

TEST_F(Hostile, AFieldValueNestedDeepIsAWrongTypeLikeAnyOther) {
    // 300 lists inside the few levels of the scene around them stay under the 400 allowed, so the
    // value gets as far as the reader of numbers, which refuses the first element for not being a
    // whole number.
    std::string deep = std::string(300, '[') + "1" + std::string(300, ']');
    scene("Valor", probe(R"("numbers": )" + deep));
    EXPECT_THAT(
        refuse("Valor"),
        ElementsAre(StartsWith(
            "scenes/Valor.json: Obj: CtProbe.numbers: expected a whole number, found [[[")));
}

TEST_F(Hostile, AnObjectHierarchyTooDeepIsRefused) {
    std::string tree = R"({"name": "hoja"})";
    // 150 wraps around the leaf make 151 levels of objects, above the 128 allowed. Each wrap costs
    // two JSON levels, the object and its children list, so the text is about 300 deep and stays
    // clear of the 400-level limit that would otherwise refuse it first.
    for (int i = 0; i < 150; ++i) tree = R"({"name": "n", "children": [)" + tree + "]}";
    scene("Torre", "[" + tree + "]");
    EXPECT_THAT(refuse("Torre"), Contains(HasSubstr("objects nested deeper than 128 levels")));
}

TEST_F(Hostile, PrefabsThatMultiplyAreStoppedAtTheObjectLimit) {
    // Six levels of ten instances each would be a million objects.
    for (int level = 0; level < 6; ++level) {
        // L0 holds ten L1, each of these ten L2, and so on down to L6, a leaf: 10^6 leaves from
        // seven small files. The limit of 20000 has to stop the building itself, long before that
        // size is reached.
        std::string kids;
        for (int i = 0; i < 10; ++i)
            kids += (i ? "," : "") + std::string(R"({"prefab": "L)") + std::to_string(level + 1) +
                    R"(", "name": "k)" + std::to_string(i) + "\"}";
        write("prefabs/L" + std::to_string(level) + ".json",
              R"({"object": {"name": "L", "children": [)" + kids + "]}}");
    }
    write("prefabs/L6.json", R"({"object": {"name": "hoja"}})");
    scene("Plaga", R"([{"prefab": "L0"}])");
    EXPECT_THAT(refuse("Plaga"), Contains(HasSubstr("the scene holds more than 20000 objects")));
}

TEST_F(Hostile, ALongChainOfDistinctPrefabsIsCutAtTheNestingLimit) {
    // C0 leads to C40 through 41 different prefabs. None repeats, so looking for a prefab inside
    // itself would find nothing; only the depth gives the chain away.
    for (int i = 0; i < 40; ++i)
        write("prefabs/C" + std::to_string(i) + ".json",
              R"({"object": {"name": "c", "children": [{"prefab": "C)" + std::to_string(i + 1) +
                  R"("}]}})");
    write("prefabs/C40.json", R"({"object": {"name": "fin"}})");
    scene("Cadena", R"([{"prefab": "C0"}])");
    EXPECT_THAT(refuse("Cadena"), Contains(HasSubstr("prefabs nested deeper than 32 levels")));
}

TEST_F(Hostile, ManyObjectsAndLongStringsStillLoad) {
    std::string objects = "[";
    // 3001 roots and a label of 1 MiB are large but inside the limits, so the guards tested above
    // must let them through whole.
    for (int i = 0; i < 3000; ++i)
        objects += (i ? "," : "") + std::string(R"({"name": "O)") + std::to_string(i) + "\"}";
    objects += R"(, {"name": "Largo", "components": [{"type": "CtProbe", "label": ")" +
               std::string(1 << 20, 'x') + "\"}]}]";
    scene("Grande", objects);
    ASSERT_TRUE(load("Grande")) << rt.lastLoadError.substr(0, 200);
    EXPECT_EQ(rt.activeScene()->roots().size(), 3001u);
    EXPECT_EQ(comp<CtProbe>("Largo")->label.size(), 1u << 20);
}

// A fuzz-style loop: a valid scene and its prefabs, mutated at random (bytes or whole values of
// the wrong type anywhere), must load or be refused with well-formed lines, never crash.
class Mutations : public ContentTest {
  protected:
    // The starting point for the mutations. It uses overrides, added children and components, a
    // null among references and names from the texts, materials and sounds, so that an edit can
    // hit the reader of any of these. The name F has to match the file it is written to.
    static constexpr const char* kScene = R"({"name": "F", "objects": [
        {"name": "UI", "tag": "Respawn", "children": [{"name": "Regresar", "components": [{"type": "CtTarget", "value": 2}]}]},
        {"name": "Mesa", "position": [0, 1, 0], "rotation": [0, 45, 0], "scale": [1, 2, 1], "children": [
            {"prefab": "Tecla", "name": "T1", "overrides": {
                "Luz": {"active": false, "components": {"CtProbe": {"count": 4, "target": {"ref": "UI"}}}},
                ".": {"addChildren": [{"name": "Extra"}], "addComponents": [{"type": "CtOther"}]}}},
            {"prefab": "Tecla", "name": "T2"}]},
        {"name": "P", "components": [{"type": "CtProbe", "flag": false, "numbers": [1, 2],
            "tint": [1, 0, 0], "targets": [{"ref": "Mesa/T1/Luz"}, null],
            "targetComp": {"ref": "UI/Regresar", "component": "CtTarget"},
            "greeting": "hola", "material": "Metal", "clip": "clic"}]}]})";
    // References in here are looked up from the prefab's own root, so Cuerpo is found beside Luz
    // in each instance.
    static constexpr const char* kPrefab = R"({"object": {"name": "Tecla", "children": [
        {"name": "Luz", "components": [{"type": "CtProbe", "target": {"ref": "."}, "targetComp": {"ref": "Cuerpo"}}]},
        {"name": "Cuerpo", "components": [{"type": "CtTarget"}]}]}})";

    void SetUp() override {
        // Supplies what kScene names: the text hola in both languages, the material Metal and the
        // clip clic. Without them even an unharmed scene would be refused and the loop would
        // hardly see a load succeed.
        write("texts/EN.json", R"({"hola": "hi"})");
        write("texts/ES.json", R"({"hola": "hola"})");
        write("materials.json", R"({"Metal": {"color": [1, 1, 1]}})");
        write("sounds.json", R"({"clic": {"file": "clic.wav", "length": 1}})");
    }

    // Makes one to four edits: replace a character, erase up to eight, or insert one. The result
    // is often no longer JSON, which exercises the syntax errors.
    static std::string mutateBytes(std::string s, std::mt19937& rng) {
        int edits = 1 + static_cast<int>(rng() % 4);
        const std::string alphabet = "{}[]\":,0123456789.-eE truefalsnul/\\\xff";
        // Erasing can use up the text, and rng() % 0 is undefined.
        for (int i = 0; i < edits && !s.empty(); ++i) {
            size_t at = rng() % s.size();
            switch (rng() % 3) {
                case 0:
                    s[at] = alphabet[rng() % alphabet.size()];
                    break;
                case 1:
                    s.erase(at, 1 + rng() % 8);
                    break;
                default:
                    s.insert(at, 1, alphabet[rng() % alphabet.size()]);
                    break;
            }
        }
        return s;
    }

    // Changes values but keeps the text valid JSON, so the faults get past the parser to the
    // checks of types, names and references. The text passed in must itself parse, or the first
    // line throws.
    static std::string mutateValues(const std::string& text, std::mt19937& rng) {
        engine::Json doc = engine::Json::parse(text);
        // Besides plain values of the wrong type there are ones with a meaning: Tecla, which can
        // end up inside itself, a prefab F that does not exist, a type that cannot be created, and
        // 60 nested lists.
        const std::vector<engine::Json> pool = {
            nullptr,
            0,
            -1,
            1e300,
            3.5,
            "",
            "x",
            "/",
            ".",
            true,
            engine::Json::array(),
            engine::Json::object(),
            engine::Json::parse("[1, 2]"),
            engine::Json::parse(R"({"ref": "UI"})"),
            engine::Json::parse(R"({"ref": ""})"),
            engine::Json::parse(R"({"prefab": "Tecla"})"),
            engine::Json::parse(R"({"prefab": "F"})"),
            engine::Json::parse(R"([{"type": "CtProbe"}])"),
            engine::Json::parse(R"({"name": "UI"})"),
            engine::Json::parse(R"({"type": "CtAbstract"})"),
            engine::Json::parse(std::string(60, '[') + std::string(60, ']'))};
        const std::vector<std::string> keys = {
            "name",          "prefab",    "ref",   "component", "components",
            "children",      "overrides", "type",  "enabled",   "addChildren",
            "addComponents", "position",  "active"};
        int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            // Collected again for every edit, because the one before may have replaced or erased a
            // subtree and left pointers into it dangling.
            std::vector<engine::Json*> all;
            // Walks with its own stack and lists containers as well as plain values, the document
            // itself included, so an edit can replace a whole branch or the entire file.
            std::vector<engine::Json*> stack{&doc};
            while (!stack.empty()) {
                engine::Json* j = stack.back();
                stack.pop_back();
                all.push_back(j);
                // Iterating over a plain number or string yields that same value, so without this
                // check the walk would push it again forever.
                if (j->is_structured())
                    for (auto& child : *j) stack.push_back(&child);
            }
            engine::Json* pick = all[rng() % all.size()];
            // An object with members has one chance in three of getting a key changed instead of a
            // value. The check for empty comes first, since the step below takes a remainder by
            // the size.
            if (pick->is_object() && !pick->empty() && rng() % 3 == 0) {
                // Move a value under another, meaningful key.
                auto it = pick->begin();
                std::advance(it, static_cast<long>(rng() % pick->size()));
                // Value and key are copied out before erase(), which invalidates the iterator. If
                // the new key already exists, its value is overwritten.
                engine::Json moved = *it;
                std::string old = it.key();
                pick->erase(old);
                (*pick)[keys[rng() % keys.size()]] = std::move(moved);
            } else {
                *pick = pool[rng() % pool.size()];
            }
        }
        return doc.dump();
    }
};

TEST_F(Mutations, NeverCrashAndAlwaysExplainARefusal) {
    // A fixed seed makes the 400 rounds the same on each run, so a failure can be repeated.
    std::mt19937 rng(20240611);
    int refused = 0, loaded = 0;
    for (int round = 0; round < 400; ++round) {
        bool inPrefab = rng() % 4 == 0;
        bool bytes = rng() % 2 == 0;
        std::string sceneText = kScene, prefabText = kPrefab;
        std::string& target = inPrefab ? prefabText : sceneText;
        target = bytes ? mutateBytes(target, rng) : mutateValues(target, rng);
        write("scenes/F.json", sceneText);
        write("prefabs/Tecla.json", prefabText);

        // A new loader and runtime for each round, so neither content already read nor old errors
        // can carry over and hide a fault.
        engine::ContentLoader fresh(dir.path());
        engine::Runtime run;
        fresh.attach(run);
        if (run.loadSceneNow("F")) {
            ++loaded;
            ASSERT_EQ(run.activeScene()->name(), "F");
            continue;
        }
        ++refused;
        auto got = lines(run.lastLoadError);
        ASSERT_FALSE(got.empty()) << target;
        // rfind with position 0 only tests the start of the line. A finding has to name one of the
        // two files that can be damaged; blaming texts or sounds would fail.
        for (auto& line : got)
            ASSERT_TRUE(line.rfind("scenes/F.json: ", 0) == 0 ||
                        line.rfind("prefabs/Tecla.json: ", 0) == 0)
                << line << "\nfrom: " << target;
    }
    // Both outcomes happen, or the loop tests less than it seems.
    EXPECT_GT(refused, 100);
    EXPECT_GT(loaded, 0);
}

}  // namespace
