/*
 * Checks how a regular and a bold face are chosen from a setting, environment variables and font
 * folders, and how loading refuses unusable files. The environment is a lookup function over a
 * map, so tests set variables without touching the process's own. The files that stand for fonts
 * hold a single letter: findFontFiles has to choose them without reading them as fonts, while
 * FontFace::load does look inside.
 */
#include "app/window/font_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/window/font_face.h"
#include "window_test_support.h"

namespace refugio::window {
namespace {

class FontFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testing::scratchDir();
        // Each temporary stream closes at the end of its statement, so the file is complete before
        // a test looks for it.
        std::ofstream(dir / "Mine.ttf") << "x";
        std::ofstream(dir / "MineBold.ttf") << "x";
    }
    // Answers as getenv does, with null for an unset name. The pointers lead into `vars`, so an
    // entry must not change while its pointer is in use.
    std::function<const char*(const char*)> env() {
        return [this](const char* name) -> const char* {
            auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        };
    }
    std::filesystem::path dir;
    std::map<std::string, std::string> vars;
};

// Both named files exist and differ, so the result shows which source won.
TEST_F(FontFilesTest, SettingBeatsEnvironment) {
    vars["REFUGIO_FONT"] = (dir / "MineBold.ttf").string();
    auto f = findFontFiles({dir / "Mine.ttf", {}}, env());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->regular, dir / "Mine.ttf");
}

TEST_F(FontFilesTest, EnvironmentNamesBothFaces) {
    vars["REFUGIO_FONT"] = (dir / "Mine.ttf").string();
    vars["REFUGIO_FONT_BOLD"] = (dir / "MineBold.ttf").string();
    auto f = findFontFiles({}, env());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->regular, dir / "Mine.ttf");
    EXPECT_EQ(f->bold, dir / "MineBold.ttf");
}

TEST_F(FontFilesTest, ACustomRegularFaceIsNotPairedWithTheSystemBold) {
    // A different family's bold would not match its letters: bold is thickened instead.
    vars["REFUGIO_FONT"] = (dir / "Mine.ttf").string();
    auto f = findFontFiles({}, env());
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->bold.empty());
}

// Both names lead nowhere, so the search must pass the setting, then the variable, and reach the
// installed fonts.
TEST_F(FontFilesTest, AMissingNamedFileFallsBackToTheSystemFont) {
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    vars["REFUGIO_FONT"] = (dir / "gone.ttf").string();
    auto f = findFontFiles({dir / "also-gone.ttf", {}}, env());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->regular.filename(), "DejaVuSans.ttf");
    EXPECT_EQ(f->bold.filename(), "DejaVuSans-Bold.ttf");
}

// The first absolute folder has no bold, so the regular face comes from it and the bold from the
// next: a folder lacking one face does not end the search for that face.
TEST_F(FontFilesTest, XdgDataDirsAreSearchedInOrder) {
    std::filesystem::create_directories(dir / "share/fonts/truetype/dejavu");
    std::ofstream(dir / "share/fonts/truetype/dejavu/DejaVuSans.ttf") << "x";
    std::filesystem::create_directories(dir / "later/fonts/truetype/dejavu");
    std::ofstream(dir / "later/fonts/truetype/dejavu/DejaVuSans.ttf") << "x";
    std::ofstream(dir / "later/fonts/truetype/dejavu/DejaVuSans-Bold.ttf") << "x";
    vars["XDG_DATA_DIRS"] =
        "relative/ignored:" + (dir / "share").string() + ":" + (dir / "later").string();
    auto f = findFontFiles({}, env());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->regular, dir / "share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(f->bold, dir / "later/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

TEST(FontFaceLoad, RefusesWhatIsNotAFont) {
    auto dir = testing::scratchDir();
    std::ofstream(dir / "bad.ttf") << "this is not a font file at all";
    std::string error;
    EXPECT_FALSE(FontFace::load(dir / "bad.ttf", error));
    EXPECT_NE(error.find("not a font"), std::string::npos) << error;
    // Cleared so that the next check cannot pass on the first failure's message.
    error.clear();
    EXPECT_FALSE(FontFace::load(dir / "missing.ttf", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace refugio::window
