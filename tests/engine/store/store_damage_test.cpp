// What the store does when the save file is not what it should be, and when the disk
// refuses a write.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <ctime>

#include "engine/store/save_file.h"
#include "engine/store/store.h"
#include "store_test_support.h"

namespace {

using engine::Store;
using store_test::DiskFull;
using store_test::readBytes;
using store_test::TempDir;
using store_test::writeBytes;
namespace fs = std::filesystem;

// Changes a file through SQLite directly, past the store's own checks. The message is copied and
// the database closed before the result is asserted, so a failed statement does not leave the file
// open.
void rawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A save as the game writes it, big enough to span several pages.
void writeRealSave(const fs::path& file, int keys = 40) {
    // The store goes out of scope at the end, so the file is closed before a test alters it. 40
    // values of 600 bytes make 24,000 bytes, more than five blocks of 4096. With keys at 0 the
    // result is a valid save with no values.
    Store store;
    ASSERT_TRUE(store.open(file).ok);
    for (int i = 0; i < keys; ++i) {
        ASSERT_TRUE(
            store.setString("llave" + std::to_string(i), std::string(600, char('a' + i % 26))));
    }
}

std::string pseudoRandomBytes(size_t n) {
    std::string bytes(n, '\0');
    // A fixed start gives the same bytes on every run. The multiplication wraps at 32 bits, and
    // the top byte is taken because the low bits of such a sequence repeat after a few steps.
    uint32_t x = 12345;
    for (auto& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = char(x >> 24);
    }
    return bytes;
}

void truncateTo(const fs::path& file, size_t size) {
    writeBytes(file, readBytes(file).substr(0, size));
}

struct DamageCase {
    const char* name;
    // May contain ASSERT checks. Those only leave the function itself, so the test has to look for
    // a failure after calling it.
    std::function<void(const fs::path& file)> make;
    const char* messageSays;  // how the player is told what was wrong
};

// Makes gtest print the case name in its messages instead of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

const DamageCase kDamageCases[] = {
    {"GarbageBytes", [](const fs::path& f) { writeBytes(f, pseudoRandomBytes(5000)); }, "damaged"},
    {"ShortText", [](const fs::path& f) { writeBytes(f, "not a save\n"); }, "damaged"},
    {"TruncatedHeader",
     [](const fs::path& f) {
         writeRealSave(f);
         // The SQLite file header is 100 bytes long, so the cut falls inside it.
         truncateTo(f, 60);
     },
     "damaged"},
    {"TruncatedCopy",
     [](const fs::path& f) {
         writeRealSave(f);
         // The extra 123 bytes make the cut fall inside a page and not between two.
         truncateTo(f, fs::file_size(f) / 2 + 123);
     },
     "damaged"},
    {"CorruptPage",
     [](const fs::path& f) {
         writeRealSave(f);
         std::string bytes = readBytes(f);
         // Makes sure that the part overwritten next is really there. The new bytes start at 8192,
         // the third block of 4096, and the length stays the same, so only the content is wrong.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         bytes.replace(2 * 4096, 300, 300, '\xAB');
         writeBytes(f, bytes);
     },
     "damaged"},
    {"FreeListPointsAtLivePage",
     [](const fs::path& f) {
         // Every row still reads; only an integrity check sees that the next write would
         // reuse page 3, which holds saved values.
         writeRealSave(f);
         std::string bytes = readBytes(f);
         // Bytes 32 to 35 of the SQLite header name the first free page and bytes 36 to 39 count
         // the free pages, high byte first: here page 3, and one page. The length 8 has to be
         // given because the text starts with a zero byte.
         bytes.replace(32, 8, std::string("\0\0\0\3\0\0\0\1", 8));
         writeBytes(f, bytes);
     },
     "damaged"},
    {"OtherApplication",
     [](const fs::path& f) {
         // A sound database that carries an application id other than ours.
         rawExec(f,
                 "PRAGMA application_id=1195461957; CREATE TABLE scores(name TEXT, points INT);"
                 "INSERT INTO scores VALUES('ana', 10);");
     },
     "not a Refugio"},
    {"PlainSqliteDatabase",
     [](const fs::path& f) {
         // No application id is set, so it keeps SQLite's default of 0.
         rawExec(f, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('x');");
     },
     "not a Refugio"},
    {"NewerFormatVersion",
     [](const fs::path& f) {
         writeRealSave(f, 3);
         // Everything else in the file is good; only the version is one higher than this build
         // knows.
         rawExec(f, "PRAGMA user_version=" + std::to_string(engine::kSaveFormatVersion + 1));
     },
     "newer version"},
    {"ForeignTables",
     [](const fs::path& f) {
         // Id and version are right, but a table that the game does not make is enough to count as
         // damage.
         writeRealSave(f, 3);
         rawExec(f, "CREATE TABLE extra(x)");
     },
     "damaged"},
    {"OurMarkWithoutVersion",
     [](const fs::path& f) {
         // The id is ours, while user_version keeps its default of 0 and the table has the wrong
         // columns.
         rawExec(f, "PRAGMA application_id=" + std::to_string(engine::kSaveApplicationId) +
                        "; CREATE TABLE entries(x)");
     },
     "damaged"},
};

class DamagedSave : public ::testing::TestWithParam<DamageCase> {
  protected:
    // file is built from dir, so dir has to be declared first.
    TempDir dir;
    fs::path file = dir / "save.db";
    std::vector<std::string> problems;
};

TEST_P(DamagedSave, IsMovedAsideIntactAndANewSaveStarts) {
    GetParam().make(file);
    // A failed ASSERT inside make ends only make. Without this the test would go on with a file
    // that was not prepared.
    if (HasFatalFailure()) return;
    // Read before the store opens the file, to compare with what ends up aside.
    const std::string original = readBytes(file);
    ASSERT_FALSE(original.empty());

    Store store;
    store.onProblem = [&](const std::string& m) { problems.push_back(m); };
    const auto report = store.open(file);

    EXPECT_TRUE(report.ok) << report.message;
    ASSERT_FALSE(report.movedAside.empty()) << report.message;
    EXPECT_EQ(report.movedAside.parent_path(), file.parent_path());
    EXPECT_TRUE(report.movedAside.filename().string().starts_with("save.db.damaged-"))
        << report.movedAside;
    EXPECT_EQ(readBytes(report.movedAside), original) << "the old bytes must be kept as they were";
    EXPECT_NE(report.message.find(report.movedAside.string()), std::string::npos) << report.message;
    EXPECT_NE(report.message.find(GetParam().messageSays), std::string::npos) << report.message;
    EXPECT_FALSE(problems.empty());

    // The new save starts empty and takes writes at once. A second store then reads it from disk,
    // which shows that it is a sound file that is not moved aside in its turn.
    EXPECT_TRUE(store.keys().empty());
    ASSERT_TRUE(store.setBool("nuevo", true));
    Store again;
    const auto second = again.open(file);
    EXPECT_TRUE(second.ok) << second.message;
    EXPECT_TRUE(second.movedAside.empty());
    EXPECT_EQ(again.keys(), std::vector<std::string>{"nuevo"});
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSave, ::testing::ValuesIn(kDamageCases),
                         [](const auto& p) { return std::string(p.param.name); });

class SaveFileTest : public ::testing::Test {
  protected:
    TempDir dir;
    fs::path file = dir / "save.db";
};

TEST_F(SaveFileTest, JournalsGoAsideWithTheirSave) {
    writeBytes(file, "garbage");
    // SQLite finds a rollback journal by the database's name with this ending, so it has to follow
    // the save to its new name.
    const fs::path journal = engine::withSuffix(file, "-journal");
    writeBytes(journal, "journal bytes");
    Store store;
    store.onProblem = [](const std::string&) {};
    const auto report = store.open(file);
    ASSERT_FALSE(report.movedAside.empty());
    EXPECT_EQ(readBytes(engine::withSuffix(report.movedAside, "-journal")), "journal bytes");
    EXPECT_FALSE(fs::exists(journal)) << "a stale journal would be replayed into the new save";
}

TEST_F(SaveFileTest, AsideNamesNeverClobber) {
    // The time is part of the name, so a fixed one makes every call ask for the same name and
    // shows the numbering.
    const std::time_t when = 1798021700;  // a fixed moment
    const fs::path first = engine::freeAsideName(file, when);
    EXPECT_EQ(first.parent_path(), dir.path());
    EXPECT_TRUE(first.filename().string().starts_with("save.db.damaged-")) << first;
    EXPECT_EQ(engine::freeAsideName(file, when), first) << "nothing there yet";

    // Once the first name is taken, the next free one ends in -2. The journal written below then
    // blocks -2 without any save of that name, so the answer moves on to -3.
    writeBytes(first, "1");
    const fs::path second = engine::freeAsideName(file, when);
    EXPECT_EQ(second, engine::withSuffix(first, "-2"));
    // A leftover journal alone also makes a name taken.
    writeBytes(engine::withSuffix(second, "-journal"), "j");
    EXPECT_EQ(engine::freeAsideName(file, when), engine::withSuffix(first, "-3"));
}

TEST_F(SaveFileTest, DamageTwiceKeepsBothOldFiles) {
    Store store;
    store.onProblem = [](const std::string&) {};
    writeBytes(file, "first broken save");
    // The two opens may fall within the same second, so the names can need more than the time to
    // differ.
    const auto one = store.open(file).movedAside;
    writeBytes(file, "second broken save");
    const auto two = store.open(file).movedAside;
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(two.empty());
    EXPECT_NE(one, two);
    EXPECT_EQ(readBytes(one), "first broken save");
    EXPECT_EQ(readBytes(two), "second broken save");
}

TEST_F(SaveFileTest, BadRowsAreSkippedAndReported) {
    // Zero keys: just a valid file with its table, ready for the rows added below.
    writeRealSave(file, 0);
    {
        // The block closes the store before the file is changed from outside.
        Store store;
        ASSERT_TRUE(store.open(file).ok);
        ASSERT_TRUE(store.setBool("bueno", true));
    }
    // Each row breaks one thing: a tag that is not known, a bool that is neither 0 nor 1, a float
    // of two bytes, integers whose length is no multiple of four, a vector of 16 bytes, text where
    // bytes belong, and a tag that is not a whole number.
    rawExec(file,
            "INSERT INTO entries VALUES('unknownTag', 9, x'01');"
            "INSERT INTO entries VALUES('boolTwo', 0, x'02');"
            "INSERT INTO entries VALUES('shortFloat', 1, x'0102');"
            "INSERT INTO entries VALUES('oddInts', 3, x'010203');"
            "INSERT INTO entries VALUES('longVec', 4, zeroblob(16));"
            "INSERT INTO entries VALUES('textValue', 2, 'plain text');"
            "INSERT INTO entries VALUES('realTag', 1.5, x'00000000');");
    const char* bad[] = {"unknownTag", "boolTwo",   "shortFloat", "oddInts",
                         "longVec",    "textValue", "realTag"};

    std::vector<std::string> problems;
    Store store;
    store.onProblem = [&](const std::string& m) { problems.push_back(m); };
    const auto report = store.open(file);
    EXPECT_TRUE(report.ok);
    EXPECT_TRUE(report.movedAside.empty()) << "a few bad rows do not make the save unusable";
    EXPECT_TRUE(store.getBool("bueno", false));
    for (const char* key : bad) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.has(key));
        // Every bad key must be named in quotes in some problem message, so that the log tells
        // which values were lost.
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& m) {
            return m.find(std::string("\"") + key + "\"") != std::string::npos;
        }));
    }

    // Writing such a key again replaces the bad row.
    ASSERT_TRUE(store.setFloat("shortFloat", 0.5f));
    // The other bad rows are still in the file and are reported again on this open. Only the
    // rewritten key has to read back.
    Store reopened;
    reopened.onProblem = [](const std::string&) {};
    ASSERT_TRUE(reopened.open(file).ok);
    EXPECT_EQ(reopened.getFloat("shortFloat", 0.0f), 0.5f);
}

TEST_F(SaveFileTest, AnUnopenableSavePlaysOnInMemory) {
    fs::create_directories(file);  // a folder where the save should be
    std::vector<std::string> problems;
    Store store;
    store.onProblem = [&](const std::string& m) { problems.push_back(m); };
    const auto report = store.open(file);
    EXPECT_FALSE(report.ok);
    EXPECT_FALSE(report.message.empty());
    EXPECT_TRUE(report.movedAside.empty()) << "only damaged files are moved";
    EXPECT_TRUE(fs::is_directory(file));

    // False says that the value did not reach the disk, not that it was refused: the next line
    // reads it from memory.
    EXPECT_FALSE(store.setBool("k", true));
    EXPECT_TRUE(store.getBool("k", false)) << "the game goes on with the value";
    EXPECT_FALSE(problems.empty());
}

// Ways to take the save file away from under an open store.
struct Sabotage {
    const char* name;
    std::function<void(const fs::path& file)> apply;
};

void PrintTo(const Sabotage& s, std::ostream* os) {
    *os << s.name;
}

const Sabotage kSabotages[] = {
    {"FileRemoved", [](const fs::path& f) { fs::remove(f); }},
    {"FolderRemoved", [](const fs::path& f) { fs::remove_all(f.parent_path()); }},
    {"FileReplaced",
     [](const fs::path& f) {
         // The copy is renamed over the save, so the path holds the same content but a different
         // file. The open store still has the old one, and a write there would not be found at
         // this path.
         const fs::path copy = engine::withSuffix(f, ".copy");
         fs::copy_file(f, copy);
         fs::rename(copy, f);
     }},
};

class FailedWrite : public ::testing::TestWithParam<Sabotage> {
  protected:
    TempDir dir;
    // In a folder of its own, so that FolderRemoved takes away that folder and not the temporary
    // one.
    fs::path file = dir / "partida" / "save.db";
};

TEST_P(FailedWrite, IsReportedAndTheValueHoldsInMemory) {
    Store store;
    std::vector<std::string> problems;
    std::vector<std::string> written;
    store.onProblem = [&](const std::string& m) { problems.push_back(m); };
    // Called for failed writes as well, so written ends up with all three keys.
    store.onWrite = [&](const std::string& key, const engine::StoreValue&) {
        written.push_back(key);
    };
    ASSERT_TRUE(store.open(file).ok);
    ASSERT_TRUE(store.setBool("antes", true));

    GetParam().apply(file);
    EXPECT_FALSE(store.setBool("despues", true));
    EXPECT_FALSE(store.setFloat("vSonido", 0.3f));

    EXPECT_EQ(problems.size(), 2u);
    EXPECT_TRUE(store.getBool("despues", false));
    EXPECT_EQ(store.getFloat("vSonido", 1.0f), 0.3f);
    EXPECT_EQ(written, (std::vector<std::string>{"antes", "despues", "vSonido"}));
    // Some cases leave no file at the path. If there is one, as after FileReplaced, it must still
    // be a sound save, and the refused value must not be in it.
    if (fs::exists(file)) {
        Store other;
        ASSERT_TRUE(other.open(file).ok);
        EXPECT_FALSE(other.has("despues"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedWrite, ::testing::ValuesIn(kSabotages),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SaveFileTest, AWriteRefusedByAFullDiskIsSavedWithTheNextWrite) {
    Store store;
    std::vector<std::string> problems;
    store.onProblem = [&](const std::string& m) { problems.push_back(m); };
    ASSERT_TRUE(store.open(file).ok);
    ASSERT_TRUE(store.setBool("a", true));
    {
        // The disk is full only within this block. active() is checked because without the
        // shortage the write would succeed and the test would prove nothing.
        DiskFull full;
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(store.setBool("b", true));
    }
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_TRUE(store.getBool("b", false));
    {
        // A separate store sees what is in the file, while the first one also holds the value that
        // could not be saved.
        Store other;
        ASSERT_TRUE(other.open(file).ok);
        EXPECT_TRUE(other.getBool("a", false));
        EXPECT_FALSE(other.has("b")) << "a refused write must not be in the file";
    }

    // Writing c also brings b to disk, although b is not set again.
    ASSERT_TRUE(store.setBool("c", true));
    Store other;
    ASSERT_TRUE(other.open(file).ok);
    EXPECT_TRUE(other.getBool("a", false));
    EXPECT_TRUE(other.getBool("b", false));
    EXPECT_TRUE(other.getBool("c", false));
}

TEST_F(SaveFileTest, AFullDiskIsToldOnceEachWayAndItsFramesAreSavedWhenSpaceReturns) {
    Store store;
    std::vector<std::string> problems;
    std::vector<bool> keeping;
    std::vector<std::pair<std::string, bool>> settled;
    store.onProblem = [&](const std::string& m) { problems.push_back(m); };
    store.onKeepingChanged = [&](bool k) { keeping.push_back(k); };
    // Tells for each write whether it was saved in the end, unlike onWrite, which does not say.
    store.onSettled = [&](const std::string& key, const engine::StoreValue&, bool saved) {
        settled.emplace_back(key, saved);
    };
    ASSERT_TRUE(store.open(file).ok);
    ASSERT_TRUE(store.setBool("antes", true));
    EXPECT_TRUE(store.keeping());
    {
        DiskFull full;
        ASSERT_TRUE(full.active());
        for (int i = 0; i < 3; ++i) {
            // Holds the writes of one frame and saves them together when it goes out of scope.
            // That is why six writes in three frames give three problems and not six.
            Store::FrameHold frame(&store);
            store.setBool("lleno" + std::to_string(i), true);
            store.setFloat("vSonido", 0.25f * float(i));
        }
        EXPECT_FALSE(store.keeping());
    }
    EXPECT_EQ(keeping, std::vector<bool>{false}) << "told once, not once a frame";
    EXPECT_EQ(problems.size(), 3u) << "the developer log has each frame that failed";
    // Each write is settled on its own, in the order made, even when the same key comes again in a
    // later frame.
    const std::vector<std::pair<std::string, bool>> whileFull = {
        {"antes", true},    {"lleno0", false}, {"vSonido", false}, {"lleno1", false},
        {"vSonido", false}, {"lleno2", false}, {"vSonido", false}};
    EXPECT_EQ(settled, whileFull);

    {
        // The first frame after space returns also saves what the full disk refused, so all lleno
        // keys are found in the reopened file.
        Store::FrameHold frame(&store);
        store.setBool("despues", true);
    }
    EXPECT_TRUE(store.keeping());
    EXPECT_EQ(keeping, (std::vector<bool>{false, true}));
    EXPECT_EQ(settled.back(), (std::pair<std::string, bool>{"despues", true}));
    store.close();
    Store reopened;
    ASSERT_TRUE(reopened.open(file).ok);
    EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"antes", "despues", "lleno0", "lleno1",
                                                         "lleno2", "vSonido"}));
    // The three frames wrote 0, 0.25 and 0.5.
    EXPECT_EQ(reopened.getFloat("vSonido", 0), 0.5f) << "the last value written is the one kept";
}

// Saves that cannot be opened at all: the game is played with its progress in memory.
struct Unopenable {
    const char* name;
    std::function<bool(const fs::path& file)> make;  // false: this system cannot show it
};

void PrintTo(const Unopenable& u, std::ostream* os) {
    *os << u.name;
}

const Unopenable kUnopenables[] = {
    {"Folder", [](const fs::path& f) { return fs::create_directories(f); }},
    {"LinkToDevNull",
     [](const fs::path& f) {
         // Moving or replacing the target here would hit a device of the system, so the test
         // checks later that it is still a character device.
         fs::create_symlink("/dev/null", f);
         return true;
     }},
    {"DanglingLink",
     [](const fs::path& f) {
         // The folder "gone" does not exist, so no file can be created through the link either.
         fs::create_symlink(f.parent_path() / "gone" / "save.db", f);
         return true;
     }},
    {"UnwritableFolder",
     [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         // The folder can be read and entered but not written to. The superuser is not bound by
         // this, so access() decides whether the case can be shown.
         fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
         return ::access(f.parent_path().c_str(), W_OK) != 0;  // not so for the superuser
     }},
};

class UnopenableSave : public ::testing::TestWithParam<Unopenable> {
  protected:
    // Runs before the members are destroyed, so the folder is writable again by the time dir goes.
    // The form with an error code does not throw, which matters in a destructor.
    ~UnopenableSave() override {
        std::error_code ec;
        fs::permissions(file.parent_path(), fs::perms::owner_all, ec);
    }
    TempDir dir;
    fs::path file = dir / "partida" / "save.db";
};

TEST_P(UnopenableSave, PlaysOnInMemoryAndTellsItOnce) {
    // The folder has to be there before make runs, since creating a link does not create the
    // folders above it.
    fs::create_directories(file.parent_path());
    if (!GetParam().make(file)) GTEST_SKIP() << "cannot be shown on this system";
    Store store;
    std::vector<std::string> problems;
    std::vector<bool> keeping;
    store.onProblem = [&](const std::string& m) { problems.push_back(m); };
    store.onKeepingChanged = [&](bool k) { keeping.push_back(k); };
    const auto report = store.open(file);
    EXPECT_FALSE(report.ok);
    EXPECT_FALSE(store.isOpen());
    EXPECT_NE(report.message.find("Your progress cannot be saved"), std::string::npos)
        << report.message;
    EXPECT_NE(report.message.find("You can play, but this session will not be kept."),
              std::string::npos)
        << report.message;
    EXPECT_TRUE(report.movedAside.empty());
    // The open has already reported some problems. The three writes that follow, one alone and two
    // in a frame, may add just one between them.
    const size_t told = problems.size();

    EXPECT_FALSE(store.setBool("k", true));
    {
        Store::FrameHold frame(&store);
        store.setInts("arregloItems", {3});
        store.setString("escenaActual", "Casa_Salon");
    }
    EXPECT_TRUE(store.getBool("k", false));
    EXPECT_EQ(store.getInts("arregloItems"), std::vector<int32_t>{3});
    EXPECT_FALSE(store.keeping());
    EXPECT_EQ(keeping, std::vector<bool>{false});
    EXPECT_EQ(problems.size(), told + 1) << "the developer log is told once, not each write";
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // Restarting the game forgets the values and leaves what is at that path as it was.
    const auto before = fs::symlink_status(file).type();
    // Succeeds although there is no open file: the values in memory are all there is to forget.
    EXPECT_TRUE(store.deleteAll());
    EXPECT_TRUE(store.keys().empty());
    // symlink_status looks at the link itself and not at its target, so a link replaced by a plain
    // file would show.
    EXPECT_EQ(fs::symlink_status(file).type(), before);
    EXPECT_FALSE(store.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnopenableSave, ::testing::ValuesIn(kUnopenables),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
