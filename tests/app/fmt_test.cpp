// `refugio fmt`: the content's JSON files rewritten in their canonical layout, or checked.
#include "app/fmt.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/app_test_support.h"

namespace fs = std::filesystem;

namespace {

// Every test starts with an empty scenes folder, so a test that wants something else under that
// name has to remove it first.
struct Folder : app_test::Folder {
    Folder() : app_test::Folder("fmt") { fs::create_directories(dir / "scenes"); }
    // Binary mode keeps the line ends as they are on disk, so comparisons are byte for byte. A
    // file that can't be opened reads as "".
    std::string read(const std::string& rel) const {
        std::ifstream in(dir / rel, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    struct Result {
        int status;
        std::string out, err;
    };
    // Each call has its own streams, so a second run's output never mixes with the first's.
    Result fmt(bool check) {
        std::ostringstream out, err;
        int status = refugio::formatContent(dir, {}, check, out, err);
        return {status, out.str(), err.str()};
    }
};

// The same JSON value as kCanonical, differing only in white space: formatting one must give
// exactly the other.
const char* kLoose =
    "{\n    \"name\": \"A\",\n    \"position\": [\n        0,\n        1\n    ]\n}\n";
const char* kCanonical = "{\"name\": \"A\", \"position\": [0, 1]}\n";

}  // namespace

TEST(Fmt, CheckNamesTheFilesOutOfLayoutAndWritesNothing) {
    Folder f;
    f.write("scenes/A.json", kLoose);
    f.write("items.json", kCanonical);
    f.write("generated/sounds/x.json", kLoose);  // the build's, not content
    auto r = f.fmt(true);
    // Status 1 is for layout alone; a file that can't be parsed, or no files at all, gives 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("scenes/A.json: not in the canonical layout"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("items.json"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("generated"), std::string::npos) << r.out;
    EXPECT_EQ(f.read("scenes/A.json"), kLoose);
}

TEST(Fmt, RewritesOnlyWhatIsOutOfLayoutAndThenChecksClean) {
    Folder f;
    f.write("scenes/A.json", kLoose);
    f.write("items.json", kCanonical);
    auto r = f.fmt(false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("formatted"), std::string::npos);
    EXPECT_EQ(r.out.find("items.json"), std::string::npos) << r.out;
    EXPECT_EQ(f.read("scenes/A.json"), kCanonical);
    // The formatter's own output has to pass its check, or a second run would never settle.
    EXPECT_EQ(f.fmt(true).status, 0);
    EXPECT_FALSE(fs::exists(f.dir / "scenes/A.json.fmt-tmp"));
}

TEST(Fmt, ABrokenFileIsReportedAndLeftAsItWas) {
    Folder f;
    const std::string broken = "{\"name\": \"A\",\n \"objects\": [}\n";
    f.write("scenes/Roto.json", broken);
    f.write("scenes/A.json", kLoose);
    auto r = f.fmt(false);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Roto.json: line 2"), std::string::npos) << r.err;
    EXPECT_EQ(f.read("scenes/Roto.json"), broken);
    EXPECT_EQ(f.read("scenes/A.json"), kCanonical);  // the others are still done
}

// A build's content folder links to the sources: the sources are rewritten, the links stay.
TEST(Fmt, FilesReachedThroughLinksAreRewrittenAtTheirSource) {
    Folder src, built;
    src.write("scenes/A.json", kLoose);
    src.write("items.json", kLoose);
    // The link needs the name free; remove() takes the folder because it is still empty.
    fs::remove(built.dir / "scenes");
    fs::create_directory_symlink(src.dir / "scenes", built.dir / "scenes");
    fs::create_symlink(src.dir / "items.json", built.dir / "items.json");
    auto r = built.fmt(false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(src.read("scenes/A.json"), kCanonical);
    EXPECT_EQ(src.read("items.json"), kCanonical);
    // Renaming a finished copy over the link itself would leave a plain file here.
    EXPECT_TRUE(fs::is_symlink(built.dir / "items.json"));
}

TEST(Fmt, AFolderWithoutJsonIsAnError) {
    Folder f;
    auto r = f.fmt(true);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no JSON files"), std::string::npos);
}
