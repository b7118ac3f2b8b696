#pragma once
// Reading the content folder's JSON files: parsed once, kept, and refused with one clear line
// when they are missing, malformed, absurdly large or nested too deep to walk safely.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/registry.h"

namespace engine::content {

// Limits that keep hostile or runaway content from exhausting the stack or the memory.
inline constexpr size_t kMaxFileBytes = 64u << 20;
inline constexpr size_t kMaxJsonDepth = 400;

// True for a path that stays inside the content folder ("texts/EN.json"); otherwise `why`.
bool safeRelative(std::string_view rel, std::string& why);

struct Parsed {
    std::shared_ptr<const Json> doc;  // null on failure
    bool missing = false;             // no such file (as opposed to a broken one)
    std::string error;                // "FILE: line L, column C: message"
};

// Parses `text`; `file` names it in the error line.
Parsed parseJson(std::string_view text, std::string_view file);
// Reads and parses the file at `path` within the limits above; `shown` names it in the error
// line. The content folder reads through it, and so do the build's tools.
Parsed readJsonFile(const std::filesystem::path& path, std::string_view shown);

class JsonFiles {
  public:
    explicit JsonFiles(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    // The document at `rel` (relative to the root), read on first use and kept.
    const Parsed& get(const std::string& rel);
    bool exists(const std::string& rel) const;
    // Relative paths of the .json files under `folder`, sorted; `recursive` descends.
    std::vector<std::string> list(const std::string& folder, bool recursive) const;
    void clear() { cache_.clear(); }

  private:
    std::filesystem::path root_;
    std::map<std::string, Parsed, std::less<>> cache_;
};

}  // namespace engine::content
