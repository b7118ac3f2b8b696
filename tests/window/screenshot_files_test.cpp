/*
 * Checks which names saveScreenshot accepts and where the picture ends up. Refused names must give
 * a false result, a message and no file, while a good name gives back the path written. Saving
 * under a name already taken must pick a numbered one and leave the earlier file as it was. The
 * last test points XDG_DATA_HOME elsewhere for a moment to check the default folder.
 */
#include "app/window/screenshot_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "window_test_support.h"

namespace refugio::window {
namespace {

RgbaImage tiny() {
    // 2 x 2 pixels of four bytes each need exactly 16 bytes.
    return RgbaImage{2, 2, std::vector<uint8_t>(16, 200)};
}

struct BadName {
    const char* what;
    const char* name;
};
class ScreenshotNameRefused : public ::testing::TestWithParam<BadName> {};

// Scene names become file names; none of these may write anywhere, inside the folder or out.
TEST_P(ScreenshotNameRefused, WritesNothing) {
    auto root = testing::scratchDir();
    // One level below the root, so that a name climbing out with ../ would still land where the
    // scan below finds it.
    auto folder = root / "shots";
    std::string error;
    EXPECT_FALSE(saveScreenshot(folder, GetParam().name, tiny(), error)) << GetParam().name;
    EXPECT_FALSE(error.empty());
    // Nothing anywhere under the scratch root but the (empty) folder itself.
    for (auto& e : std::filesystem::recursive_directory_iterator(root))
        EXPECT_TRUE(e.is_directory()) << "wrote " << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenshotNameRefused,
    ::testing::Values(BadName{"empty", ""}, BadName{"up_and_out", "../escape.png"},
                      BadName{"into_a_subfolder", "sub/inside.png"},
                      BadName{"absolute", "/tmp/abs.png"}, BadName{"parent", ".."},
                      BadName{"itself", "."}, BadName{"hidden", ".hidden.png"},
                      BadName{"backslash", "back\\slash.png"}, BadName{"newline", "a\nb.png"},
                      BadName{"two_dots_before_the_extension", "Casa..png"}),
    [](const auto& p) { return std::string(p.param.what); });

TEST(ScreenshotFiles, APlainNameLandsInTheFolder) {
    auto folder = testing::scratchDir() / "new" / "shots";  // made when needed
    std::string error;
    auto written = saveScreenshot(folder, "Casa_Entrada3.png", tiny(), error);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(*written, folder / "Casa_Entrada3.png");
    // Loading the file back shows that a readable picture was written, not merely that a path was
    // returned.
    EXPECT_TRUE(loadImage(*written, error)) << error;
}

TEST(ScreenshotFiles, AnEarlierShotIsNeverReplaced) {
    auto folder = testing::scratchDir();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // first save looks for the name.
    std::ofstream(folder / "EMENU1.png") << "last week's shot";
    std::string error;
    auto second = saveScreenshot(folder, "EMENU1.png", tiny(), error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(second->filename(), "EMENU1 (2).png");
    auto third = saveScreenshot(folder, "EMENU1.png", tiny(), error);
    ASSERT_TRUE(third) << error;
    EXPECT_EQ(third->filename(), "EMENU1 (3).png");
    std::ifstream old(folder / "EMENU1.png");
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    std::string content((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "last week's shot");
}

TEST(ScreenshotFiles, TheFolderIsInTheGamesDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the text getenv pointed to; afterwards old only
    // tells whether the variable existed.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    // EXPECT rather than ASSERT, so that a failure still reaches the lines that restore the
    // environment.
    EXPECT_EQ(screenshotFolder(), std::filesystem::path("/data/home/refugio/screenshots"));
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace refugio::window
