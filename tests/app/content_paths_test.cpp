// Where the program looks for its content: the installed place beside its prefix, then the
// build tree's share/refugio/content above it, and never a folder without scenes.
#include "app/content_paths.h"

#include <gtest/gtest.h>

#include "app_test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentCandidates, InstalledPlaceFirstThenEveryFolderUpward) {
    std::vector<fs::path> want = {"/opt/refugio/share/refugio/content",
                                  "/opt/refugio/bin/share/refugio/content",
                                  "/opt/share/refugio/content", "/share/refugio/content"};
    EXPECT_EQ(refugio::contentCandidates("/opt/refugio/bin", "../share/refugio/content"), want);
}

TEST(ContentCandidates, AnAbsoluteInstalledPlaceIsTakenAsItIs) {
    auto found = refugio::contentCandidates("/x/bin", "/usr/share/games/refugio");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), "/usr/share/games/refugio");
}

TEST(ContentCandidates, NoneWithoutTheProgramsFolder) {
    EXPECT_TRUE(refugio::contentCandidates("", "../share/refugio/content").empty());
}

struct Layout {
    const char* what;
    const char* program;    // the program's folder, in the tree below
    const char* installed;  // relative to the program's folder
    const char* found;      // "" for none
};

// The tree the cases look in. Folders named ...content are content when they hold scenes/.
const char* const kTree[] = {
    "usr/share/refugio/content/scenes/",             // an installed game
    "opt/lib/refugio/content/scenes/",               // installed with another data folder
    "opt/share/refugio/content/scenes/",             // ... and a stray one the walk would find
    "build/share/refugio/content/scenes/",           // a build tree's
    "build/tests/share/refugio/content/generated/",  // no scenes: not content
    "bare/bin/",                                     // a program with no content anywhere
};

const Layout kLayouts[] = {
    {"installed", "usr/bin", "../share/refugio/content", "usr/share/refugio/content"},
    {"installed_elsewhere_wins", "opt/bin", "../lib/refugio/content", "opt/lib/refugio/content"},
    {"build_program", "build/app", "../share/refugio/content", "build/share/refugio/content"},
    {"build_test_deeper_down", "build/tests/window", "../share/refugio/content",
     "build/share/refugio/content"},
    {"nothing_found", "bare/bin", "../share/refugio/content", ""},
};

class ContentLookup : public ::testing::TestWithParam<Layout> {};

TEST_P(ContentLookup, FindsTheFirstFolderWithScenes) {
    app_test::Folder root("content-paths");
    for (const char* dir : kTree) fs::create_directories(root.dir / dir);
    const Layout& c = GetParam();
    // Only the candidates inside the made-up tree: what lies above it is no part of the case.
    std::vector<fs::path> inTree;
    for (const fs::path& p : refugio::contentCandidates(root.dir / c.program, c.installed))
        if (p.lexically_relative(root.dir).begin()->string() != "..") inTree.push_back(p);
    fs::path found = refugio::firstContent(inTree);
    fs::path want = *c.found ? (root.dir / c.found).lexically_normal() : fs::path();
    EXPECT_EQ(found, want);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ContentLookup, ::testing::ValuesIn(kLayouts),
                         [](const auto& p) { return std::string(p.param.what); });

// This test program lives in the build tree, which keeps the content it made above it.
TEST(DefaultContent, IsTheBuildsOwnWithWhatTheBuildMade) {
    fs::path content = refugio::defaultContentDir();
    ASSERT_FALSE(content.empty()) << refugio::noContentMessage();
    EXPECT_TRUE(fs::is_directory(content / "generated" / "sounds")) << content;
    EXPECT_TRUE(fs::is_directory(content / "generated" / "pictures")) << content;
    fs::path rel = content.lexically_relative(refugio::programDir());
    EXPECT_EQ(rel.begin()->string(), "..") << content << " is not above the program";
}

}  // namespace
