#pragma once
// One game session: the runtime with its services, the bundled (or given) content, the save
// file and the start-up settings. Shared by the window, the headless runner and the checker.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/content_paths.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

namespace engine {
class ContentLoader;
}

namespace refugio {

struct SessionOptions {
    std::filesystem::path content;              // content folder; none: defaultContentDir()
    std::optional<std::filesystem::path> save;  // save file; none: a fresh temporary one
    uint64_t seed = 1;
    std::optional<std::string> systemLanguage;  // stands in for the process locale
    bool logToStderr = false;
};

// A folder made for one session alone, removed with all it holds when the session ends however
// it ends: a constructor that throws halfway takes it down too.
class TempFolder {
  public:
    TempFolder() = default;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();
    // A new empty folder in the system's temporary folder; false, with `why`, when none can be
    // made.
    bool make(const std::string& prefix, std::string& why);
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class Session {
  public:
    explicit Session(const SessionOptions& options);
    ~Session();

    // False, with a message, when the content cannot be read. A save file that cannot be
    // opened is not a reason: the store then keeps the progress in memory, and notice() says so.
    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Said to the player at start-up (a damaged save moved aside, a save that cannot be opened).
    const std::string& notice() const { return notice_; }

    engine::Runtime& runtime() { return *rt_; }
    // The program started again on the same save: the running game ends (its scenes go, and
    // what they write on the way lands in the store), and a new runtime starts from nothing,
    // with the same content, seed and system language. False, with error(), when the content
    // cannot be attached again.
    bool relaunch();
    engine::Store& store() { return store_; }
    engine::ContentLoader& content() { return *content_; }
    const SessionOptions& options() const { return options_; }

    static constexpr const char* kTitleScene = "TITULO";

  private:
    // The runtime's services and settings for this session, on a fresh runtime.
    void setUpRuntime();

    SessionOptions options_;
    TempFolder temp_;  // the fresh save's, when no save file is given; outlasts the store
    engine::Store store_;
    std::unique_ptr<engine::ContentLoader> content_;
    std::unique_ptr<engine::Runtime> rt_;  // goes first: its scenes may still write the store
    std::string error_, notice_;
};

}  // namespace refugio
