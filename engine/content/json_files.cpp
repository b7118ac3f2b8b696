/*
 * Finds, reads and parses the JSON files of a content folder, giving back a document or an error
 * line instead of throwing on bad input. `JsonFiles::get` checks the path, then `readJsonFile`
 * checks the size and `parseJson` the syntax and depth; the outcome, good or bad, is cached by
 * relative path.
 */
#include "engine/content/json_files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/core/json_text.h"

namespace engine::content {

namespace {

// The deepest nesting of `doc`, walked without recursion (stopping once past `limit`).
size_t depthOf(const Json& doc, size_t limit) {
    size_t deepest = 0;
    std::vector<std::pair<const Json*, size_t>> stack{{&doc, 1}};
    while (!stack.empty()) {
        // Copied out, since pop_back destroys the entry.
        auto [j, d] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, d);
        if (deepest > limit) return deepest;
        if (j->is_structured())
            for (const Json& child : *j) stack.emplace_back(&child, d + 1);
    }
    return deepest;
}

std::string lineColumn(std::string_view text, size_t byte) {
    // The parser counts bytes from 1 and points at the last one it read.
    size_t idx = byte == 0 ? 0 : std::min(byte - 1, text.size());
    auto line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + idx, '\n'));
    // At index 0 there is nothing before to search, and idx - 1 would wrap around.
    size_t nl = idx == 0 ? std::string_view::npos : text.rfind('\n', idx - 1);
    size_t column = nl == std::string_view::npos ? idx + 1 : idx - nl;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's message without its own prefix and position. It quotes the bytes it last
// read, as they are: a broken letter there must not break the line that reports it.
std::string reason(const std::string& what) {
    // Cuts after "column N: ", or after the closing "] " of the prefix when there is no column;
    // with neither, the whole message is used.
    size_t at = what.find("column ");
    if (at != std::string::npos) at = what.find(": ", at);
    if (at == std::string::npos) at = what.find("] ");
    return validUtf8(at == std::string::npos ? what : what.substr(at + 2));
}

}  // namespace

// Judges the text of the path and does not look at the disk. `why` is set only on failure.
bool safeRelative(std::string_view rel, std::string& why) {
    if (rel.empty()) {
        why = "an empty path";
        return false;
    }
    if (rel.find('\\') != std::string_view::npos || rel.find('\0') != std::string_view::npos) {
        why = "\"" + std::string(rel) + "\" has a character paths may not hold";
        return false;
    }
    std::filesystem::path p(rel);
    // A Windows path such as "C:a.json" has a root name without being absolute, so both are
    // tested.
    if (p.is_absolute() || p.has_root_name()) {
        why = "\"" + std::string(rel) + "\" must be relative to the content folder";
        return false;
    }
    // Compared part by part: "a..b.json" passes, while "a/../b.json" is refused even though it
    // would stay inside.
    for (auto& part : p)
        if (part == "..") {
            why = "\"" + std::string(rel) + "\" leaves the content folder";
            return false;
        }
    return true;
}

Parsed parseJson(std::string_view text, std::string_view file) {
    Parsed out;
    try {
        Json doc = Json::parse(text.begin(), text.end());
        if (depthOf(doc, kMaxJsonDepth) > kMaxJsonDepth) {
            out.error = std::string(file) + ": nested deeper than " +
                        std::to_string(kMaxJsonDepth) + " levels";
            return out;
        }
        // Reached only within the depth limit, so a caller that gets a document can rely on that
        // bound.
        out.doc = std::make_shared<const Json>(std::move(doc));
    } catch (const Json::parse_error& e) {
        out.error = std::string(file) + ": " + lineColumn(text, e.byte) + ": " + reason(e.what());
    } catch (const std::exception& e) {
        out.error = std::string(file) + ": cannot be read: " + e.what();
    }
    return out;
}

Parsed readJsonFile(const std::filesystem::path& path, std::string_view shown) {
    Parsed out;
    const std::string name(shown);
    std::error_code ec;
    // A folder of that name counts as missing too. The failures below leave `missing` false, since
    // something is there.
    if (!std::filesystem::is_regular_file(path, ec)) {
        out.missing = true;
        out.error = name + ": no such file";
        return out;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        out.error = name + (ec ? ": cannot be read: " + ec.message()
                               : ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // Fails when the file cannot be opened or is now shorter than the size just taken. An empty
    // file passes and becomes a parse error.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        out.error = name + ": cannot be read";
        return out;
    }
    return parseJson(text, shown);
}

// A broken file stays cached as broken until the cache is cleared, even if it is mended on disk.
const Parsed& JsonFiles::get(const std::string& rel) {
    auto it = cache_.find(rel);
    // A file found missing is looked for again: it may have been made since.
    if (it != cache_.end() && !(it->second.missing && exists(rel))) return it->second;
    Parsed& out = cache_[rel];
    out = Parsed{};
    std::string why;
    if (!safeRelative(rel, why)) {
        out.missing = true;
        out.error = rel + ": " + why;
        return out;
    }
    out = readJsonFile(root_ / rel, rel);
    return out;
}

// Disk errors go into `ec` and count as false instead of throwing.
bool JsonFiles::exists(const std::string& rel) const {
    std::string why;
    std::error_code ec;
    return safeRelative(rel, why) && std::filesystem::is_regular_file(root_ / rel, ec);
}

std::vector<std::string> JsonFiles::list(const std::string& folder, bool recursive) const {
    std::vector<std::string> out;
    std::error_code ec;
    std::filesystem::path dir = root_ / folder;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    auto take = [&](const std::filesystem::directory_entry& e) {
        std::error_code fec;
        // Lexically: the folders may be links (the build's content links to the sources).
        if (e.is_regular_file(fec) && e.path().extension() == ".json")
            out.push_back(e.path().lexically_relative(root_).generic_string());
    };
    // `ec` covers opening the folder; stepping to the next entry in a range-for can still throw.
    try {
        if (recursive) {
            for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) take(e);
        } else {
            for (auto& e : std::filesystem::directory_iterator(dir, ec)) take(e);
        }
    } catch (const std::filesystem::filesystem_error&) {
        // An unreadable folder lists what could be read before it.
    }
    // Directory order is unspecified; sorting keeps scene lists and reports in the same order from
    // run to run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine::content
