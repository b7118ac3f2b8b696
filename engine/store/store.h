#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/store_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The progress store: typed values under case-sensitive keys in one SQLite save file.
// Reads come from a copy in memory. A write reaches the disk before set() returns, or, while
// a frame holds the store (FrameHold), together with the rest of that frame's writes in one
// transaction when the frame ends. A write the disk refuses still holds in memory for the
// rest of the run, so the game goes on; it is retried with the next write that gets through.
// A store whose file cannot be opened keeps the values in memory alone.
class Store {
  public:
    struct OpenReport {
        bool ok = false;                   // open, and writes can reach the file
        std::filesystem::path movedAside;  // where an unusable old save was put, if any
        std::string message;               // for the player; empty when all went well
    };

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    static std::filesystem::path defaultPath();

    // Creates the folders and the file when needed. A file that is not a save this build
    // can use is renamed aside, never overwritten, and a new save starts in its place.
    OpenReport open(const std::filesystem::path& file);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    bool has(std::string_view key) const;
    std::optional<StoreType> typeOf(std::string_view key) const;
    std::optional<StoreValue> get(std::string_view key) const;
    // A value saved under another type reads as the default.
    bool getBool(std::string_view key, bool def) const;
    float getFloat(std::string_view key, float def) const;
    std::string getString(std::string_view key, std::string_view def = "") const;
    std::vector<int32_t> getInts(std::string_view key) const;
    glm::vec3 getVec3(std::string_view key, glm::vec3 def = {}) const;

    // True only when the value is durable in the save file on return: always false while a
    // frame holds the store, whose end writes it (onSettled says how that went).
    bool set(std::string_view key, StoreValue value);
    bool setBool(std::string_view key, bool value) { return set(key, value); }
    bool setFloat(std::string_view key, float value) { return set(key, value); }
    bool setString(std::string_view key, std::string_view value) {
        return set(key, std::string(value));
    }
    bool setInts(std::string_view key, std::vector<int32_t> value) {
        return set(key, std::move(value));
    }
    bool setVec3(std::string_view key, glm::vec3 value) { return set(key, value); }

    // Removes the save file and its journals and starts an empty one at the same path. A store
    // whose file could not be opened only forgets its values: the disk is not touched.
    bool deleteAll();

    std::vector<std::string> keys() const;  // in byte order

    // While one is alive, writes wait for the end of the outermost one and go to the disk in
    // one transaction. A null store holds nothing.
    class FrameHold {
      public:
        explicit FrameHold(Store* store);
        FrameHold(const FrameHold&) = delete;
        FrameHold& operator=(const FrameHold&) = delete;
        ~FrameHold();

      private:
        Store* store_;
    };
    bool holding() const { return holds_ > 0; }
    // Writes now what waits for the disk; true when nothing is left unsaved.
    bool flush();

    // False from a write that did not reach the disk until one that does.
    bool keeping() const { return keeping_; }

    // Every write, as it is made.
    std::function<void(const std::string& key, const StoreValue& value)> onWrite;
    // Every write, in order, once it is known whether it reached the disk.
    std::function<void(const std::string& key, const StoreValue& value, bool saved)> onSettled;
    // keeping() changed: told once when progress stops being kept, once when it is kept again.
    std::function<void(bool keeping)> onKeepingChanged;
    std::function<void(const std::string& message)> onProblem;

  private:
    enum class Verdict { Fine, Unfit, Unavailable };
    struct Attempt {
        Verdict verdict = Verdict::Fine;
        std::string reason;
    };

    Attempt openExisting();
    Attempt createNew();
    Attempt connect(int flags);
    Attempt loadAll();
    Attempt fail(const char* what);
    Attempt setUp();
    Attempt verify();
    bool writeRow(const std::string& key, const StoreValue& value, std::string& why);
    bool writeUnsaved();
    void settle(bool saved);
    void disconnect();
    void problem(const std::string& message) const;
    template <class T>
    const T* find(std::string_view key) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::filesystem::path path_;
    std::map<std::string, StoreValue, std::less<>> values_;
    std::set<std::string, std::less<>> unsaved_;  // keys whose last write is not in the file
    std::vector<std::pair<std::string, StoreValue>> settling_;  // writes not yet settled
    int holds_ = 0;
    bool keeping_ = true;
    bool toldNoFile_ = false;
    bool inMemory_ = false;  // the file could not be opened: progress lives in memory alone
};

}  // namespace engine
