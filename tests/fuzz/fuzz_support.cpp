/*
 * Turns one fuzz input into files on disk for the code under test to read. sections() cuts the
 * input into named bodies and keeps those whose path the caller's predicate, such as
 * contentPath(), accepts; put() writes a body under the one folder that scratch() creates on first
 * use. That folder outlives a single input, so a target calls fresh() before it writes.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "game/register_game_types.h"

namespace fuzz {

namespace {

std::filesystem::path makeScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "refugio-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's inside the string itself, so afterwards pattern holds the real
    // folder name.
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(scratch(), ec);
    });
    return pattern;
}

bool nameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The 5 is the length of ".json", and NAME needs at least one character: "scenes/A.json" (13 > 12)
// passes, "scenes/.json" (12) does not. nameChar refuses '.' and '/', so a path cannot climb out
// with "..".
bool namedIn(std::string_view rel, std::string_view folder) {
    if (rel.substr(0, folder.size()) != folder || rel.size() <= folder.size() + 5) return false;
    std::string_view name = rel.substr(folder.size(), rel.size() - folder.size() - 5);
    if (rel.substr(rel.size() - 5) != ".json") return false;
    for (char c : name)
        if (!nameChar(c)) return false;
    return true;
}

}  // namespace

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = makeScratch();
    return dir;
}

void fresh() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratch(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

std::filesystem::path put(const std::string& rel, std::string_view bytes) {
    std::filesystem::path file = scratch() / rel;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the caller gets the path.
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return file;
}

// With `first` "scenes/Fuzz.json", the input "a\n@@ scenes/B.json\nb" gives "a\n" under
// scenes/Fuzz.json and "b" under scenes/B.json. A path named twice gives two entries, in input
// order.
std::vector<std::pair<std::string, std::string>> sections(std::string_view input,
                                                          const std::string& first,
                                                          bool (*allowed)(std::string_view)) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string name = first, body;
    auto keep = [&] {
        if (allowed(name)) out.emplace_back(name, body);
    };
    size_t at = 0;
    while (at < input.size()) {
        size_t end = input.find('\n', at);
        std::string_view line =
            input.substr(at, end == std::string_view::npos ? end : end - at + 1);
        at = end == std::string_view::npos ? input.size() : end + 1;
        if (line.substr(0, 3) == "@@ ") {
            keep();
            std::string_view path = line.substr(3);
            while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
                path.remove_suffix(1);
            name = std::string(path);
            body.clear();
        } else {
            body += line;
        }
    }
    // No header follows the last file, so it is kept here; an empty input still gives `first` with
    // an empty body.
    keep();
    return out;
}

bool contentPath(std::string_view rel) {
    for (std::string_view table : {"items.json", "materials.json", "sounds.json", "pictures.json"})
        if (rel == table) return true;
    return namedIn(rel, "scenes/") || namedIn(rel, "prefabs/");
}

void registerTypes() {
    static const bool once = (registerGameTypes(), true);
    (void)once;
}

}  // namespace fuzz
