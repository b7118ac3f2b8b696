// A frame's writes reach the save file together when the frame ends; what was reported saved
// survives the process being killed, at any moment; the file stays readable both by builds
// that kept a rollback journal and by this one.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/save_file.h"
#include "engine/store/store.h"
#include "store_test_support.h"

namespace {

using engine::Store;
using store_test::TempDir;
namespace fs = std::filesystem;

struct Settled {
    std::string key;
    bool saved;
    bool operator==(const Settled&) const = default;
};

class StoreFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store.onProblem = [this](const std::string& m) { problems.push_back(m); };
        store.onSettled = [this](const std::string& key, const engine::StoreValue&, bool saved) {
            settled.push_back({key, saved});
        };
        ASSERT_TRUE(store.open(file).ok);
    }

    // What another copy of the game would find in the file now.
    std::vector<std::string> keysOnDisk() {
        Store other;
        other.onProblem = [](const std::string&) {};
        EXPECT_TRUE(other.open(file).ok);
        return other.keys();
    }

    TempDir dir;
    fs::path file = dir / "save.db";
    Store store;
    std::vector<std::string> problems;
    std::vector<Settled> settled;
};

TEST_F(StoreFrameTest, AFramesWritesReachTheFileTogetherWhenItEnds) {
    ASSERT_TRUE(store.setBool("antes", true));
    {
        Store::FrameHold frame(&store);
        EXPECT_TRUE(store.holding());
        EXPECT_FALSE(store.setBool("cajaAbierta", true)) << "not on disk until the frame ends";
        EXPECT_FALSE(store.setInts("arregloItems", {4, 2}));
        EXPECT_FALSE(store.setBool("cajaAbierta", false));
        EXPECT_FALSE(store.getBool("cajaAbierta", true)) << "reads see the frame's writes at once";
        EXPECT_EQ(keysOnDisk(), std::vector<std::string>{"antes"});
        EXPECT_EQ(settled, (std::vector<Settled>{{"antes", true}}));
    }
    EXPECT_FALSE(store.holding());
    EXPECT_EQ(keysOnDisk(), (std::vector<std::string>{"antes", "arregloItems", "cajaAbierta"}));
    EXPECT_EQ(settled, (std::vector<Settled>{{"antes", true},
                                             {"cajaAbierta", true},
                                             {"arregloItems", true},
                                             {"cajaAbierta", true}}));
    Store reopened;
    ASSERT_TRUE(reopened.open(dir / "save.db").ok);
    EXPECT_FALSE(reopened.getBool("cajaAbierta", true)) << "the frame's last value is the one kept";
    EXPECT_TRUE(problems.empty());
}

TEST_F(StoreFrameTest, OnlyTheOutermostHoldWrites) {
    {
        Store::FrameHold outer(&store);
        {
            Store::FrameHold inner(&store);
            store.setBool("a", true);
        }
        EXPECT_TRUE(store.holding());
        EXPECT_TRUE(keysOnDisk().empty());
        EXPECT_TRUE(settled.empty());
    }
    EXPECT_EQ(keysOnDisk(), std::vector<std::string>{"a"});
    Store::FrameHold none(nullptr);  // a runtime without a store holds nothing
}

// A component that writes three keys in its update, as a frame in the game may.
class TresEscrituras : public engine::Component {
  public:
    bool setReturned = true;
    bool heldDuringUpdate = false;
    void update() override {
        auto& s = runtime().store();
        heldDuringUpdate = s.holding();
        const bool uno = s.setBool("uno", true), dos = s.setFloat("dos", 0.5f),
                   tres = s.setString("tres", "x");
        setReturned = uno || dos || tres;
    }
};

TEST_F(StoreFrameTest, TheRuntimeWritesOnceAtTheEndOfEachFrame) {
    engine::Runtime rt;
    rt.setStore(&store);
    TresEscrituras* c = nullptr;
    rt.loadSceneNow("Sala", [&](engine::Scene& scene) {
        c = &rt.createObject("Escritor", nullptr, &scene).addComponent<TresEscrituras>();
    });
    rt.frame();
    rt.frame();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->heldDuringUpdate);
    EXPECT_FALSE(c->setReturned);
    EXPECT_FALSE(store.holding());
    EXPECT_EQ(keysOnDisk(), (std::vector<std::string>{"dos", "tres", "uno"}));
    EXPECT_EQ(settled.size(), 6u) << "every write is told, each frame's at its end";
    for (const auto& s : settled) EXPECT_TRUE(s.saved) << s.key;
}

// Runs `child` in a forked copy of this process, which ends it however `child` returns.
pid_t forkChild(const std::function<void()>& child) {
    const pid_t pid = fork();
    if (pid == 0) {
        child();
        _exit(0);
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(StoreKill, AWriteCutOffBeforeItsFrameEndsIsNotThereAndTheSaveIsSound) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    const pid_t pid = forkChild([&] {
        Store store;
        store.onProblem = [](const std::string&) {};
        if (!store.open(file).ok) _exit(3);
        {
            Store::FrameHold frame(&store);
            store.setBool("guardado", true);
            store.setInts("arregloItems", {1, 2, 3});
        }
        Store::FrameHold frame(&store);
        store.setBool("perdido", true);
        store.setInts("arregloItems", {9});
        raise(SIGKILL);  // between the write and the end of its frame
    });
    const int status = waitFor(pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    Store after;
    std::vector<std::string> problems;
    after.onProblem = [&](const std::string& m) { problems.push_back(m); };
    const auto report = after.open(file);
    ASSERT_TRUE(report.ok) << report.message;
    EXPECT_TRUE(report.movedAside.empty()) << report.message;
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(after.getBool("guardado", false));
    EXPECT_EQ(after.getInts("arregloItems"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(after.has("perdido"));
}

// The child reports each frame it was told was saved; it is killed at some moment while it
// writes frame after frame. Every frame it reported must be in the file.
TEST(StoreKill, EveryFrameReportedSavedSurvivesAKillAtAnyMoment) {
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        TempDir dir;
        const fs::path file = dir / "save.db";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = forkChild([&] {
            close(fds[0]);
            Store store;
            store.onProblem = [](const std::string&) {};
            if (!store.open(file).ok) _exit(3);
            for (int32_t n = 1;; ++n) {
                bool saved = true;
                store.onSettled = [&](const std::string&, const engine::StoreValue&, bool ok) {
                    saved = saved && ok;
                };
                {
                    Store::FrameHold frame(&store);
                    store.setInts("ultimo", {n});
                    store.setBool("llave" + std::to_string(n), true);
                }
                if (saved && write(fds[1], &n, sizeof n) != ssize_t(sizeof n)) _exit(4);
            }
        });
        close(fds[1]);
        // Let it write a varying number of frames, then cut it off mid-stride.
        int32_t reported = 0, n = 0;
        while (reported < 20 + 15 * round && read(fds[0], &n, sizeof n) == ssize_t(sizeof n)) {
            reported = n;
        }
        kill(pid, SIGKILL);
        while (read(fds[0], &n, sizeof n) == ssize_t(sizeof n)) reported = n;
        close(fds[0]);
        const int status = waitFor(pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;
        ASSERT_GE(reported, 20);

        Store after;
        const auto report = after.open(file);
        ASSERT_TRUE(report.ok) << report.message;
        ASSERT_TRUE(report.movedAside.empty()) << report.message;
        const auto last = after.getInts("ultimo");
        ASSERT_EQ(last.size(), 1u);
        EXPECT_GE(last[0], reported);
        for (int32_t k = 1; k <= last[0]; ++k) {
            ASSERT_TRUE(after.getBool("llave" + std::to_string(k), false)) << k;
        }
        EXPECT_FALSE(after.has("llave" + std::to_string(last[0] + 1)))
            << "a frame is in the file whole or not at all";
    }
}

// The statements a build that kept a rollback journal ran on its save, in its own words.
constexpr const char* kJournalBuildSetup = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA;";

std::string rawExec(const fs::path& file, const char* sql, const char* query = nullptr) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::string out;
    if (query) {
        sqlite3_exec(
            db, query,
            [](void* to, int n, char** values, char**) {
                for (int i = 0; i < n; ++i) *static_cast<std::string*>(to) += values[i];
                *static_cast<std::string*>(to) += ';';
                return 0;
            },
            &out, nullptr);
    }
    sqlite3_close(db);
    return out;
}

TEST(StoreFormat, ASaveWithARollbackJournalLoadsAndGoesOn) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    // A save as the journal build left it: one file, journal mode in its header.
    rawExec(file,
            fmt::format("PRAGMA journal_mode=DELETE; CREATE TABLE entries(key TEXT PRIMARY KEY "
                        "NOT NULL, type INTEGER NOT NULL, value BLOB NOT NULL) WITHOUT ROWID; "
                        "PRAGMA application_id={}; PRAGMA user_version={}; "
                        "INSERT INTO entries VALUES('cofreAbierto', 0, x'01');",
                        engine::kSaveApplicationId, engine::kSaveFormatVersion)
                .c_str());
    Store store;
    const auto report = store.open(file);
    ASSERT_TRUE(report.ok) << report.message;
    EXPECT_TRUE(report.message.empty()) << report.message;
    EXPECT_TRUE(store.getBool("cofreAbierto", false));
    EXPECT_TRUE(store.setBool("despues", true));
}

TEST(StoreFormat, ASaveLeftWithItsLogByAKillIsReadByTheJournalBuild) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    const pid_t pid = forkChild([&] {
        Store store;
        if (!store.open(file).ok) _exit(3);
        store.setBool("cofreAbierto", true);
        store.setString("escenaActual", "Casa_Salon");
        raise(SIGKILL);  // no checkpoint: the progress is in the log alone
    });
    waitFor(pid);
    ASSERT_TRUE(fs::exists(engine::withSuffix(file, "-wal")));
    EXPECT_EQ(engine::checkSaveHeader(file), engine::SaveHeader::Ours);
    EXPECT_EQ(rawExec(file, kJournalBuildSetup, "SELECT key FROM entries ORDER BY key"),
              "cofreAbierto;escenaActual;");
    EXPECT_FALSE(fs::exists(engine::withSuffix(file, "-wal")))
        << "the journal build folds the log back into the one file";
    Store again;
    ASSERT_TRUE(again.open(file).ok);
    EXPECT_EQ(again.getString("escenaActual"), "Casa_Salon");
}

// Stands in for the default file layer and runs `beforeOpen` once, just before the store's
// SQLite opens the main file: the moment at which another copy of the game may make it.
struct OpenRace {
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_vfs* base = nullptr;
    static inline std::function<void()> beforeOpen;

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
        if ((flags & SQLITE_OPEN_MAIN_DB) && beforeOpen) std::exchange(beforeOpen, nullptr)();
        return base->xOpen(base, name, f, flags, out);
    }

    explicit OpenRace(std::function<void()> fn) {
        base = sqlite3_vfs_find(nullptr);
        vfs = *base;  // its own data too: the unix layer keeps its lock styles there
        vfs.zName = "refugio-open-race";
        vfs.xOpen = &OpenRace::open;
        beforeOpen = std::move(fn);
        sqlite3_vfs_register(&vfs, 1);
    }
    ~OpenRace() {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(base, 1);
        beforeOpen = nullptr;
    }
};

TEST(StoreCreate, TwoFirstStartsAtOnceOnANewSaveBothOpenIt) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    Store first;
    std::vector<std::string> problems;
    first.onProblem = [&](const std::string& m) { problems.push_back(m); };
    // The second game finds no file; the first makes it and saves before the second goes on.
    Store second;
    second.onProblem = [&](const std::string& m) { problems.push_back(m); };
    Store::OpenReport report;
    {
        OpenRace race([&] {
            ASSERT_TRUE(first.open(file).ok);
            ASSERT_TRUE(first.setString("IdiomaActual", "FR"));
        });
        report = second.open(file);
    }
    EXPECT_TRUE(report.ok) << report.message;
    EXPECT_TRUE(report.message.empty()) << report.message;
    EXPECT_TRUE(report.movedAside.empty());
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(second.getString("IdiomaActual"), "FR") << "the second loads what the first saved";
    EXPECT_TRUE(second.setBool("b", true));
    EXPECT_TRUE(first.setBool("a", true));
    Store third;
    ASSERT_TRUE(third.open(file).ok);
    EXPECT_EQ(third.keys(), (std::vector<std::string>{"IdiomaActual", "a", "b"}));
}

}  // namespace
