#include "engine/store/store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdio>
#include <span>

#include "engine/platform/paths.h"
#include "engine/store/save_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value BLOB NOT NULL) WITHOUT ROWID";

// A write-ahead log synced in full: a commit appends to save.db-wal and syncs that one file
// (SQLite syncs the folder once, when it makes the log), which survives a kill and a power
// cut as the rollback journal synced with its folder did, at a fifth of the syncs. Until a
// checkpoint (every 1000 pages, and when the game closes the save) the latest progress is in
// the -wal file, which goes with its save wherever the save goes. The log's header mark is
// all the file format changes: a build that used the rollback journal reads such a save and
// switches it back, and this one switches an old save over.
// Normal locking, not exclusive: a second copy of the game on the same save still reads and
// writes it between this one's transactions. Exclusive locking would spare the log's index
// file (-shm), and its gain does not show beside the one sync a frame costs.
constexpr const char* kLockingSetup = "PRAGMA locking_mode=NORMAL";
constexpr const char* kLogMode = "PRAGMA journal_mode=WAL";
// Where the log cannot be had (a read-only save), the rollback journal needs its folder synced.
constexpr const char* kLogSync = "PRAGMA synchronous=FULL";
constexpr const char* kJournalSync = "PRAGMA synchronous=EXTRA";

constexpr const char* kUpsert =
    "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Another game instance may hold the file for the length of one write.
constexpr int kBusyTimeoutMs = 2000;

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || rc == SQLITE_IOERR_SHORT_READ;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              size_t(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// The messages the player reads when the old save cannot be used.
std::string asideMessage(SaveHeader header, const fs::path& file, const fs::path& aside) {
    switch (header) {
        case SaveHeader::OtherApplication:
            return fmt::format(
                "The file {} was not a Refugio saved game, so a new game begins. That file was "
                "kept, renamed to {}.",
                file.string(), aside.string());
        case SaveHeader::NewerFormat:
            return fmt::format(
                "Your saved game comes from a newer version of Refugio, so a new game begins. "
                "The saved game was kept as {}; update the game to go on with it.",
                aside.string());
        default:
            return fmt::format(
                "Your saved game was damaged and could not be loaded, so a new game begins. The "
                "old file was kept as {}.",
                aside.string());
    }
}

const char* headerProblem(SaveHeader header) {
    switch (header) {
        case SaveHeader::OtherApplication:
            return "a database of another program";
        case SaveHeader::NewerFormat:
            return "a save of a newer format";
        default:
            return "not a save database";
    }
}

constexpr const char* kMovedText = "the save file was removed or replaced while the game ran";

// SQLite's own words, except where they would mislead whoever reads the log.
std::string errorText(sqlite3* db) {
    const int rc = sqlite3_extended_errcode(db);
    if (rc == SQLITE_READONLY_DBMOVED) return kMovedText;
    if ((rc & 0xff) == SQLITE_BUSY) return "another copy of the game is using the save file";
    return sqlite3_errmsg(db);
}

// `"a", "b" and 3 more`: which writes a failed transaction held.
std::string keyList(const std::set<std::string, std::less<>>& keys) {
    constexpr size_t kNamed = 4;
    std::string out;
    size_t n = 0;
    for (const auto& key : keys) {
        if (n == kNamed) break;
        if (n++ > 0) out += ", ";
        out += fmt::format("\"{}\"", key);
    }
    if (keys.size() > kNamed) out += fmt::format(" and {} more", keys.size() - kNamed);
    return out;
}

std::string unsavedMessage(const std::string& reason) {
    return fmt::format(
        "Your progress cannot be saved ({}). You can play, but this session will not be kept.",
        reason);
}

}  // namespace

Store::~Store() {
    disconnect();
}

fs::path Store::defaultPath() {
    return userDataDir() / "save.db";
}

Store::OpenReport Store::open(const fs::path& file) {
    close();
    path_ = file;
    inMemory_ = false;
    OpenReport report;
    auto refuse = [&](const std::string& reason) {
        values_.clear();
        inMemory_ = true;
        if (!report.message.empty()) report.message += ' ';
        report.message += unsavedMessage(reason);
        problem(report.message);
        return report;
    };

    if (const fs::path dir = file.parent_path(); !dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            return refuse(
                fmt::format("the folder {} cannot be made: {}", dir.string(), ec.message()));
        }
    }

    const SaveHeader header = checkSaveHeader(file);
    Attempt attempt;
    switch (header) {
        case SaveHeader::Absent:
        case SaveHeader::Empty:
            attempt = createNew();
            break;
        case SaveHeader::Ours:
            attempt = openExisting();
            break;
        case SaveHeader::Unusable:
            attempt = {Verdict::Unavailable, fmt::format("{} cannot be read", file.string())};
            break;
        case SaveHeader::Damaged:
        case SaveHeader::OtherApplication:
        case SaveHeader::NewerFormat:
            attempt = {Verdict::Unfit, headerProblem(header)};
            break;
    }

    if (attempt.verdict == Verdict::Unfit) {
        values_.clear();
        problem(fmt::format("progress store: {} is unusable: {}", file.string(), attempt.reason));
        std::error_code ec;
        const fs::path aside = moveSaveAside(file, ec);
        if (aside.empty()) {
            return refuse(fmt::format(
                "the old save could not be set aside and was left as it is: {}", ec.message()));
        }
        report.movedAside = aside;
        report.message = asideMessage(header, file, aside);
        attempt = createNew();
    }
    if (attempt.verdict != Verdict::Fine) return refuse(attempt.reason);

    if (sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) !=
        SQLITE_OK) {
        return refuse(fail("prepare").reason);
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        if (!report.message.empty()) report.message += ' ';
        report.message +=
            "Your saved game was loaded, but the file is read-only: progress made "
            "from now on will not be kept.";
    } else {
        report.ok = true;
    }
    if (!report.message.empty()) problem(report.message);
    return report;
}

Store::Attempt Store::connect(int flags) {
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) return fail("open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return {};
}

Store::Attempt Store::setUp() {
    if (sqlite3_exec(db_, kLockingSetup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail("set up");
    }
    bool log = false;
    {
        Statement mode;
        int rc = sqlite3_prepare_v2(db_, kLogMode, -1, &mode.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(mode.stmt);
        if (rc == SQLITE_ROW) {
            log = columnText(mode.stmt, 0) == "wal";
        } else if (isDamage(sqlite3_extended_errcode(db_))) {
            return fail("set up");
        }
    }
    if (sqlite3_exec(db_, log ? kLogSync : kJournalSync, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail("set up");
    }
    return {};
}

Store::Attempt Store::openExisting() {
    if (auto attempt = connect(SQLITE_OPEN_READWRITE); attempt.verdict != Verdict::Fine) {
        return attempt;
    }
    if (auto attempt = setUp(); attempt.verdict != Verdict::Fine) return attempt;
    return verify();
}

Store::Attempt Store::verify() {
    {
        Statement check;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.stmt, nullptr) != SQLITE_OK ||
            sqlite3_step(check.stmt) != SQLITE_ROW) {
            return fail("check");
        }
        if (const std::string verdict = columnText(check.stmt, 0); verdict != "ok") {
            disconnect();
            return {Verdict::Unfit, "integrity check: " + verdict};
        }
    }
    {
        // Exactly our one table, as we create it: anything else was not written by the game.
        Statement schema;
        if (sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_schema", -1, &schema.stmt,
                               nullptr) != SQLITE_OK) {
            return fail("read layout");
        }
        int rows = 0;
        bool ours = true;
        int rc;
        while ((rc = sqlite3_step(schema.stmt)) == SQLITE_ROW) {
            ++rows;
            ours = ours && columnText(schema.stmt, 0) == "table" &&
                   columnText(schema.stmt, 1) == "entries" && columnText(schema.stmt, 2) == kSchema;
        }
        if (rc != SQLITE_DONE) return fail("read layout");
        if (rows != 1 || !ours) {
            disconnect();
            return {Verdict::Unfit, "the tables are not those of a Refugio save"};
        }
    }
    return loadAll();
}

Store::Attempt Store::loadAll() {
    Statement rows;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM entries", -1, &rows.stmt, nullptr) !=
        SQLITE_OK) {
        return fail("read");
    }
    int rc;
    while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
        std::string key = columnText(rows.stmt, 0);
        const int64_t tag = sqlite3_column_type(rows.stmt, 1) == SQLITE_INTEGER
                                ? sqlite3_column_int64(rows.stmt, 1)
                                : -1;
        std::optional<StoreValue> value;
        if (sqlite3_column_type(rows.stmt, 2) == SQLITE_BLOB) {
            const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(rows.stmt, 2));
            value =
                decodeStoreValue(tag, std::span(data, size_t(sqlite3_column_bytes(rows.stmt, 2))));
        }
        if (!value) {
            // One bad row costs that one value, not the whole save.
            problem(
                fmt::format("progress store: ignoring \"{}\" in {}: its value does not fit "
                            "type tag {}",
                            key, path_.string(), tag));
            continue;
        }
        values_.insert_or_assign(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) return fail("read");
    return {};
}

Store::Attempt Store::createNew() {
    if (auto attempt = connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        attempt.verdict != Verdict::Fine) {
        return attempt;
    }
    // Mark, version and table in one transaction: a file is either all of ours or empty. Made
    // only if not there: a second game started at the same moment on the same new save may
    // have made it first, and then this one opens what that one made. The log is switched on
    // afterwards, so that the marks are in the file's own header from the start.
    const std::string create = fmt::format(
        "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS {}; PRAGMA application_id={}; "
        "PRAGMA user_version={}; COMMIT;",
        std::string_view(kSchema).substr(std::string_view("CREATE TABLE ").size()),
        kSaveApplicationId, kSaveFormatVersion);
    if (sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        Attempt attempt = fail("create");
        attempt.verdict = Verdict::Unavailable;  // a new file cannot be damaged; never move it
        return attempt;
    }
    if (auto attempt = setUp(); attempt.verdict != Verdict::Fine) return attempt;
    return verify();
}

Store::Attempt Store::fail(const char* what) {
    Attempt attempt;
    if (db_ == nullptr) {
        attempt = {Verdict::Unavailable, fmt::format("{}: out of memory", what)};
    } else {
        const int rc = sqlite3_extended_errcode(db_);
        attempt = {isDamage(rc) ? Verdict::Unfit : Verdict::Unavailable,
                   fmt::format("{}: {}", what, errorText(db_))};
    }
    disconnect();
    return attempt;
}

void Store::disconnect() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Store::close() {
    flush();  // a last try for what waits
    disconnect();
    values_.clear();
    unsaved_.clear();
    settling_.clear();
}

void Store::problem(const std::string& message) const {
    if (onProblem) {
        onProblem(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

template <class T>
const T* Store::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool Store::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<StoreType> Store::typeOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return storeTypeOf(it->second);
}

std::optional<StoreValue> Store::get(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool Store::getBool(std::string_view key, bool def) const {
    const auto* v = find<bool>(key);
    return v ? *v : def;
}

float Store::getFloat(std::string_view key, float def) const {
    const auto* v = find<float>(key);
    return v ? *v : def;
}

std::string Store::getString(std::string_view key, std::string_view def) const {
    const auto* v = find<std::string>(key);
    return v ? *v : std::string(def);
}

std::vector<int32_t> Store::getInts(std::string_view key) const {
    const auto* v = find<std::vector<int32_t>>(key);
    return v ? *v : std::vector<int32_t>();
}

glm::vec3 Store::getVec3(std::string_view key, glm::vec3 def) const {
    const auto* v = find<glm::vec3>(key);
    return v ? *v : def;
}

bool Store::set(std::string_view key, StoreValue value) {
    const auto [it, inserted] = values_.insert_or_assign(std::string(key), std::move(value));
    unsaved_.insert(it->first);
    if (onSettled) settling_.emplace_back(it->first, it->second);
    if (onWrite) onWrite(it->first, it->second);
    return holds_ == 0 && flush();
}

Store::FrameHold::FrameHold(Store* store) : store_(store) {
    if (store_) ++store_->holds_;
}

Store::FrameHold::~FrameHold() {
    if (store_ && --store_->holds_ == 0) store_->flush();
}

bool Store::flush() {
    if (unsaved_.empty() && settling_.empty()) return true;
    const bool saved = writeUnsaved();
    settle(saved);
    return saved;
}

bool Store::writeUnsaved() {
    if (unsaved_.empty()) return true;
    if (db_ == nullptr || upsert_ == nullptr) {
        if (!toldNoFile_) {
            problem("progress store: no save file is open: progress stays in memory");
            toldNoFile_ = true;
        }
        return false;
    }
    std::string why;
    int moved = 0;
    // SQLite itself notices a vanished file only on some paths; the log would take the writes.
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
        why = kMovedText;
    } else if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = errorText(db_);
    } else {
        bool ok = true;
        for (const auto& key : unsaved_) {
            if (!(ok = writeRow(key, values_.at(key), why))) break;
        }
        if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            unsaved_.clear();
            return true;
        }
        if (ok) why = errorText(db_);
        if (sqlite3_get_autocommit(db_) == 0) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    problem(fmt::format("progress store: {} not saved to {}: {}", keyList(unsaved_), path_.string(),
                        why));
    return false;
}

bool Store::writeRow(const std::string& key, const StoreValue& value, std::string& why) {
    const auto bytes = encodeStoreValue(value);
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert_, 2, int(storeTypeOf(value)));
    if (bytes.empty()) {
        sqlite3_bind_zeroblob(upsert_, 3, 0);  // an empty list is an empty blob, not NULL
    } else {
        sqlite3_bind_blob64(upsert_, 3, bytes.data(), bytes.size(), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) why = errorText(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

void Store::settle(bool saved) {
    const auto settled = std::move(settling_);
    settling_.clear();
    if (onSettled) {
        for (const auto& [key, value] : settled) onSettled(key, value, saved);
    }
    if (saved == keeping_) return;
    keeping_ = saved;
    if (saved)
        problem(fmt::format("progress store: progress is saved to {} again", path_.string()));
    if (onKeepingChanged) onKeepingChanged(saved);
}

bool Store::deleteAll() {
    if (inMemory_) {
        // Whatever is at that path was never the game's: it is left alone.
        values_.clear();
        unsaved_.clear();
        settling_.clear();
        return true;
    }
    const fs::path file = path_;
    close();
    if (file.empty()) {
        problem("progress store: nothing to delete, no save file was ever opened");
        return false;
    }
    std::error_code ec;
    bool emptied = removeSaveFiles(file, ec);
    if (!emptied) {
        problem(
            fmt::format("progress store: could not delete {}: {}", file.string(), ec.message()));
    }
    const OpenReport report = open(file);
    if (!emptied && report.ok) {
        // The file stayed where it was: emptying it is the next best thing.
        emptied = sqlite3_exec(db_, "DELETE FROM entries", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!emptied) problem(fmt::format("progress store: could not empty {}", file.string()));
    }
    // The game restarts from nothing whatever the disk did.
    values_.clear();
    unsaved_.clear();
    return emptied && report.ok;
}

std::vector<std::string> Store::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

}  // namespace engine
