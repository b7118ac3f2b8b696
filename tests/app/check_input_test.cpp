// `refugio check` of something that is no content folder, and of content whose errors quote
// values with letters beyond ASCII.
#include <gtest/gtest.h>

#include <sstream>

#include "app/checker.h"
#include "engine/core/registry.h"
#include "tests/app/app_test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(CheckInput, NothingToCheckIsAnErrorNotAPass) {
    app_test::Folder root("check-input");
    root.write("notas.txt", "no es contenido");
    fs::create_directories(root.dir / "vacia");
    // The folder has a scenes folder but neither a scene nor a table, so the path exists and there
    // is still nothing to check.
    fs::create_directories(root.dir / "sin_tablas/scenes");
    struct Case {
        const char* name;
        fs::path content;
        const char* says;
    } cases[] = {
        {"missing", root.dir / "no_existe", "no content folder at"},
        {"a file", root.dir / "notas.txt", "is not a folder"},
        {"empty", root.dir / "vacia", "holds no content"},
        {"only an empty scenes folder", root.dir / "sin_tablas", "holds no content"},
    };
    // Status 2 keeps "could not check" apart from 1, which the tests below get for findings. The
    // message must go to the error stream and name the path, while the findings stream stays
    // empty.
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(refugio::checkContent(c.content, out, err), 2) << c.name;
        EXPECT_EQ(out.str(), "") << c.name;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << c.name << ": " << err.str();
        EXPECT_NE(err.str().find(c.content.string()), std::string::npos) << c.name;
    }
    // One table is content enough to check.
    root.write("una_tabla/materials.json", "{}");
    std::ostringstream out, err;
    // A table holding just an empty object gives 0, so what counts is that the file is there, not
    // that it has entries.
    EXPECT_EQ(refugio::checkContent(root.dir / "una_tabla", out, err), 0) << out.str() << err.str();
    EXPECT_EQ(err.str(), "");
}

TEST(CheckInput, FindingsQuoteValuesCutBetweenLetters) {
    app_test::Folder c("check-input");
    // The bad value is 35 letters n followed by "ñandú". In UTF-8 ñ takes two bytes, the 36th and
    // 37th of the value, so a cut counted in bytes can land between them and leave half a letter.
    c.write("scenes/Enye.json", R"({"name": "Enye", "objects": [{"name": "Caja",
        "components": [{"type": "BoxCollider", "size": ")" +
                                    std::string(35, 'n') + R"(ñandú"}]}]})");
    std::ostringstream out, err;
    EXPECT_EQ(refugio::checkContent(c.dir, out, err), 1);
    std::string line = out.str();
    // The quote must end right after the 35th n: the ñ is dropped whole, and "..." with the line
    // end follows in place of a closing quote.
    EXPECT_NE(line.find("found \"" + std::string(35, 'n') + "...\n"), std::string::npos) << line;
    // Well-formed UTF-8: the JSON library writes nothing else.
    EXPECT_NO_THROW((void)engine::Json(line).dump()) << line;
}

}  // namespace
