/*
 * Checks a store's single writes, made with no frame held: what it returns at once and what a
 * second store finds in the same file. Each test gets a new save in its own temporary directory.
 * The usual path is to write through the fixture's store, open another store on the same path
 * while the first is still open, and compare, so a value kept only in the writer's memory would
 * fail. Stores opened through the shared helper report problems to one list, which some tests
 * expect to stay empty at the end.
 */
#include "engine/store/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/store/save_file.h"
#include "store_test_support.h"

namespace {

using engine::Store;
using engine::StoreType;
using engine::StoreValue;
using store_test::sameValue;
using store_test::TempDir;
namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
  protected:
    // A fatal failure in here keeps the test body from running, so a test never starts on a save
    // that failed to open.
    void SetUp() override { openStore(store, file); }

    // Sets the callback before opening, so problems met during the open are collected too. An
    // opening message counts as a failure even when the open succeeds. An ASSERT in here ends this
    // helper alone; a calling test body goes on.
    void openStore(Store& s, const fs::path& at) {
        s.onProblem = [this](const std::string& m) { problems.push_back(m); };
        const auto report = s.open(at);
        ASSERT_TRUE(report.ok) << report.message;
        ASSERT_TRUE(report.message.empty()) << report.message;
    }

    // Must stay ahead of the path and the store: the path is built from it, and members are
    // destroyed in reverse order, so the store goes before the directory does.
    TempDir dir;
    fs::path file = dir / "save.db";
    Store store;
    std::vector<std::string> problems;
};

struct RoundTrip {
    const char* key;
    StoreValue value;
};

// Gives n consecutive integers from -n / 2 upwards, so both signs occur: 5000 gives -2500 to 2499,
// and 5 gives -2 to 2. Zero gives an empty list.
std::vector<int32_t> countingInts(int n) {
    std::vector<int32_t> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), -n / 2);
    return v;
}

const std::vector<RoundTrip>& roundTrips() {
    using L = std::numeric_limits<float>;
    // Built once and handed out by reference, so the writing and the checking loops walk the same
    // values. NaN is unequal to itself and -0.0f equals 0.0f under ==, which is why callers
    // compare with sameValue. The string holding a zero byte needs its explicit length 3; without
    // it the constructor would stop at "a".
    static const std::vector<RoundTrip> cases = {
        {"boolTrue", true},
        {"boolFalse", false},
        {"floatZero", 0.0f},
        {"floatNegativeZero", -0.0f},
        {"floatThird", 1.0f / 3.0f},
        {"floatMusic", 0.7f},
        {"floatSmallestSubnormal", L::denorm_min()},
        {"floatMax", L::max()},
        {"floatLowest", L::lowest()},
        {"floatInfinity", L::infinity()},
        {"floatMinusInfinity", -L::infinity()},
        {"floatNaN", L::quiet_NaN()},
        {"stringEmpty", std::string()},
        {"stringScene", std::string("Bunker02_PasilloDistribuidor")},
        {"stringUnicode", std::string("Sótano — 地下室 🔑")},
        {"stringWithZero", std::string("a\0b", 3)},
        {"stringQuotes", std::string("it's \"quoted\"; --")},
        {"stringLong", std::string(100000, 'x')},
        {"intsEmpty", std::vector<int32_t>{}},
        {"intsOne", std::vector<int32_t>{7}},
        {"intsExtremes", std::vector<int32_t>{std::numeric_limits<int32_t>::min(), -1, 0, 1,
                                              std::numeric_limits<int32_t>::max()}},
        {"intsMany", countingInts(5000)},
        {"vecZero", glm::vec3(0.0f)},
        {"vecPosition", glm::vec3(-12.5f, 1.75f, 3.0e-5f)},
        {"vecOdd", glm::vec3(-0.0f, L::infinity(), L::denorm_min())},
    };
    return cases;
}

TEST_F(StoreTest, EveryTypeRoundTripsThroughTheFile) {
    // All values are written before any is read back, so a write that disturbed an earlier key
    // would show up too.
    for (const auto& c : roundTrips()) ASSERT_TRUE(store.set(c.key, c.value)) << c.key;

    Store reopened;
    openStore(reopened, file);
    for (const auto& c : roundTrips()) {
        SCOPED_TRACE(c.key);
        // The first check asks the store that wrote the value, the second the one that loaded it
        // from the file; together they show on which side a value went wrong.
        EXPECT_TRUE(sameValue(store.get(c.key), c.value));
        EXPECT_TRUE(sameValue(reopened.get(c.key), c.value));
        EXPECT_EQ(reopened.typeOf(c.key), engine::storeTypeOf(c.value));
    }
    EXPECT_TRUE(problems.empty());
}

TEST_F(StoreTest, TypedGettersReturnWhatWasSet) {
    ASSERT_TRUE(store.setBool("cajaAbierta", true));
    ASSERT_TRUE(store.setFloat("vSonido", 0.25f));
    ASSERT_TRUE(store.setString("escenaActual", "Casa_Entrada"));
    ASSERT_TRUE(store.setInts("arregloItems", {3, 1, 4}));
    ASSERT_TRUE(store.setVec3("posActual", {1.0f, 2.0f, 3.0f}));

    EXPECT_TRUE(store.getBool("cajaAbierta", false));
    EXPECT_EQ(store.getFloat("vSonido", 1.0f), 0.25f);
    EXPECT_EQ(store.getString("escenaActual"), "Casa_Entrada");
    EXPECT_EQ(store.getInts("arregloItems"), (std::vector<int32_t>{3, 1, 4}));
    EXPECT_EQ(store.getVec3("posActual"), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(StoreTest, AbsentKeysGiveTheDefaults) {
    EXPECT_FALSE(store.has("nunca"));
    EXPECT_FALSE(store.typeOf("nunca"));
    EXPECT_FALSE(store.get("nunca"));
    // Defaults such as true, 0.7f and "EN" differ from a plain zero value, so these checks prove
    // that the caller's default comes back.
    EXPECT_TRUE(store.getBool("mostrarHotspots", true));
    EXPECT_FALSE(store.getBool("nunca", false));
    EXPECT_EQ(store.getFloat("vMusica", 0.7f), 0.7f);
    EXPECT_EQ(store.getString("nunca"), "");
    EXPECT_EQ(store.getString("nunca", "EN"), "EN");
    EXPECT_TRUE(store.getInts("nunca").empty());
    EXPECT_EQ(store.getVec3("nunca"), glm::vec3(0.0f));
    EXPECT_EQ(store.getVec3("nunca", {1, 2, 3}), glm::vec3(1, 2, 3));
    // Asking for absent keys must not create them.
    EXPECT_TRUE(store.keys().empty());
}

TEST_F(StoreTest, ReadingUnderAnotherTypeGivesTheDefault) {
    // Chosen so that a conversion would show: 2.5f or "1" read as a bool could give true, while
    // the default asked for is false.
    const StoreValue stored[] = {true, 2.5f, std::string("1"), std::vector<int32_t>{1},
                                 glm::vec3(1.0f)};
    for (const auto& value : stored) {
        const StoreType type = engine::storeTypeOf(value);
        SCOPED_TRACE(store_test::describe(value));
        // The same key is reused, so each round after the first also changes the type of an
        // existing entry.
        ASSERT_TRUE(store.set("k", value));
        EXPECT_TRUE(store.has("k"));
        EXPECT_EQ(store.typeOf("k"), type);
        // Each getter is skipped for its own type, leaving four mismatched reads for each of the
        // five values.
        if (type != StoreType::Bool) {
            EXPECT_FALSE(store.getBool("k", false));
        }
        if (type != StoreType::Float) {
            EXPECT_EQ(store.getFloat("k", -7.0f), -7.0f);
        }
        if (type != StoreType::String) {
            EXPECT_EQ(store.getString("k", "def"), "def");
        }
        if (type != StoreType::Ints) {
            EXPECT_TRUE(store.getInts("k").empty());
        }
        if (type != StoreType::Vector3) {
            EXPECT_EQ(store.getVec3("k", glm::vec3(9.0f)), glm::vec3(9.0f));
        }
    }
}

TEST_F(StoreTest, RewritingAKeyReplacesItsValueAndType) {
    ASSERT_TRUE(store.setBool("k", true));
    ASSERT_TRUE(store.setString("k", "ahora texto"));
    Store reopened;
    openStore(reopened, file);
    EXPECT_EQ(reopened.typeOf("k"), StoreType::String);
    EXPECT_EQ(reopened.getString("k"), "ahora texto");
    EXPECT_FALSE(reopened.getBool("k", false));
    // One key in the list shows that the second write replaced the first entry and did not add
    // another beside it.
    EXPECT_EQ(reopened.keys(), std::vector<std::string>{"k"});
}

TEST_F(StoreTest, KeysAreExactStringsAndListSorted) {
    const std::vector<std::string> keys = {
        "",
        "PianoResuelto",
        "pianoResuleto",
        "pianoresuleto",
        "x'); DROP TABLE entries; --",
        std::string("nul\0inside", 10),
        "ñandú",
    };
    // Each key stores its own index, so two keys taken for one, such as those differing only in
    // case, would give the wrong number. The -1.0f default used below matches no index.
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store.setFloat(keys[i], float(i)));

    Store reopened;
    openStore(reopened, file);
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reopened.getFloat(keys[i], -1.0f), float(i));
    }
    EXPECT_FALSE(reopened.has("PIANORESULETO"));
    // Would be found if the key "nul\0inside" were cut at its zero byte.
    EXPECT_FALSE(reopened.has("nul"));
    auto sorted = keys;
    // std::string orders by unsigned byte value: the empty key comes first, capitals precede small
    // letters, and the UTF-8 "ñandú" comes last.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(reopened.keys(), sorted);
}

TEST_F(StoreTest, AWriteIsInTheFileBeforeSetReturns) {
    // A second store opened while the first is still open reads the file, not our memory.
    ASSERT_TRUE(store.setBool("hornoAbierto", true));
    Store other;
    openStore(other, file);
    EXPECT_TRUE(other.getBool("hornoAbierto", false));

    // Now the second store writes while the first is still open; the third must find both keys, so
    // neither writer's entry displaces the other's.
    ASSERT_TRUE(other.setInts("arregloItems", {5}));
    Store third;
    openStore(third, file);
    EXPECT_TRUE(third.getBool("hornoAbierto", false));
    EXPECT_EQ(third.getInts("arregloItems"), std::vector<int32_t>{5});
}

TEST_F(StoreTest, ValuesSurviveCloseAndReopen) {
    ASSERT_TRUE(store.setBool("a", true));
    ASSERT_TRUE(store.setString("IdiomaActual", "IT"));
    store.close();
    EXPECT_FALSE(store.isOpen());
    // A closed store answers as if empty, so the values read after reopening must have come from
    // the file.
    EXPECT_FALSE(store.has("a"));

    openStore(store, file);
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(store.path(), file);
    EXPECT_TRUE(store.getBool("a", false));
    EXPECT_EQ(store.getString("IdiomaActual"), "IT");
}

TEST_F(StoreTest, OpenMakesMissingFolders) {
    const fs::path deep = dir / "a" / "b" / "c" / "save.db";
    Store s;
    openStore(s, deep);
    ASSERT_TRUE(s.setBool("k", true));
    EXPECT_TRUE(fs::is_regular_file(deep));
}

TEST_F(StoreTest, AnEmptyFileIsANewSave) {
    const fs::path empty = dir / "empty.db";
    store_test::writeBytes(empty, "");
    Store s;
    openStore(s, empty);  // no message, nothing moved aside
    ASSERT_TRUE(s.setBool("k", true));
    Store reopened;
    openStore(reopened, empty);
    EXPECT_TRUE(reopened.getBool("k", false));
    std::vector<std::string> names;  // the saves, beside their logs
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // The stores are still open, so their logs may be present and are left out. Any other
        // extra file, such as a damaged save moved aside, would stay in the list and fail the
        // comparison.
        if (!name.ends_with("-wal") && !name.ends_with("-shm")) names.push_back(name);
    }
    // Directory iteration has no set order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"empty.db", "save.db"}));
}

TEST_F(StoreTest, DeleteAllRemovesTheFileAndStartsEmpty) {
    ASSERT_TRUE(store.setBool("cajaAbierta", true));
    ASSERT_TRUE(store.setInts("arregloItems", {1, 2}));
    // A second name for the old file shows it was unlinked, not emptied in place.
    const fs::path old = dir / "old.db";
    // The link covers the main file alone; the log beside save.db gets no second name.
    fs::create_hard_link(file, old);
    // The open save's log and its index are live; a rollback journal beside it is stale.
    ASSERT_TRUE(fs::exists(engine::withSuffix(file, "-wal")));
    // Planted by hand to check that deletion clears this companion as well.
    store_test::writeBytes(engine::withSuffix(file, "-journal"), "stale");

    ASSERT_TRUE(store.deleteAll());
    EXPECT_TRUE(store.isOpen());
    EXPECT_FALSE(store.has("cajaAbierta"));
    EXPECT_FALSE(store.has("arregloItems"));
    EXPECT_TRUE(store.keys().empty());
    EXPECT_FALSE(fs::exists(engine::withSuffix(file, "-journal")));
    for (const char* suffix : {"-wal", "-shm"}) {
        // The new save's own, if any: nothing of the old progress.
        const fs::path companion = engine::withSuffix(file, suffix);
        if (fs::exists(companion)) {
            // Keys are looked for as raw bytes, so old progress left in a log is noticed even if
            // no store would load it.
            EXPECT_EQ(store_test::readBytes(companion).find("cajaAbierta"), std::string::npos)
                << suffix;
        }
    }
    // The link raised the count to 2; removing the name save.db brings it to 1. A file emptied in
    // place would still count 2.
    EXPECT_EQ(fs::hard_link_count(old), 1u);

    Store fresh;
    openStore(fresh, file);
    EXPECT_TRUE(fresh.keys().empty());
    Store before;
    openStore(before, old);
    // SQLite looks for a log named after the file it opens, and old.db has none, so this value
    // must have been moved from the log into the main file before save.db was unlinked.
    EXPECT_TRUE(before.getBool("cajaAbierta", false));

    // The store must go on working after the deletion without being opened again, and its writes
    // must land in the new file.
    ASSERT_TRUE(store.setBool("despues", true));
    Store after;
    openStore(after, file);
    EXPECT_EQ(after.keys(), std::vector<std::string>{"despues"});
    EXPECT_TRUE(problems.empty());
}

TEST_F(StoreTest, OnWriteSeesEveryWriteOnceWithItsValue) {
    std::vector<std::pair<std::string, StoreValue>> seen;
    // The callback's arguments are copied into the list, to be compared after all the writes are
    // done.
    store.onWrite = [&](const std::string& key, const StoreValue& value) {
        seen.emplace_back(key, value);
    };
    const std::vector<std::pair<std::string, StoreValue>> writes = {
        {"b", true},
        {"f", 0.5f},
        {"s", std::string("EMENU")},
        {"i", std::vector<int32_t>{4, 2}},
        {"v", glm::vec3(1, 2, 3)},
        {"b", false},
    };
    store.setBool("b", true);
    store.setFloat("f", 0.5f);
    store.setString("s", "EMENU");
    store.setInts("i", {4, 2});
    store.setVec3("v", {1, 2, 3});
    // Goes through the untyped setter and repeats the key "b": six writes to five keys must give
    // six calls, in order.
    store.set("b", false);
    // Reads and the key test are not writes.
    store.getBool("b", true);
    store.has("f");
    store.get("s");
    // Fatal on purpose, since the loop below indexes both lists by the same i.
    ASSERT_EQ(seen.size(), writes.size());
    for (size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].first, writes[i].first);
        EXPECT_TRUE(sameValue(seen[i].second, writes[i].second));
    }
}

}  // namespace
