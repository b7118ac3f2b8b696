/*
 * Finds the content folder by searching the disk outward from the running program. The steps feed
 * one another: the program's folder from /proc, the folders to try, then the first of those with
 * scenes in it. Failure travels as an empty path: no program folder gives no candidates, and no
 * candidates give an empty result, for which the caller prints noContentMessage().
 * notAContentFolder() stands apart and judges a folder that has already been chosen.
 */
#include "app/content_paths.h"

#include <algorithm>
#include <system_error>

#include "engine/content/json_files.h"

// The installed content relative to the installed program; the build sets it from its
// install folders.
#ifndef REFUGIO_CONTENT_FROM_PROGRAM
#define REFUGIO_CONTENT_FROM_PROGRAM "../share/refugio/content"
#endif

namespace refugio {

namespace fs = std::filesystem;

std::vector<fs::path> contentCandidates(const fs::path& programDir, const fs::path& installed) {
    std::vector<fs::path> out;
    auto add = [&](const fs::path& p) {
        // Normalised first, so one folder spelled two ways is listed once: from /usr/bin,
        // "../share/refugio/content" becomes /usr/share/refugio/content, which the walk below
        // meets again at /usr and skips.
        fs::path n = p.lexically_normal();
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    };
    if (programDir.empty()) return out;
    add(installed.is_absolute() ? installed : programDir / installed);
    for (fs::path dir = programDir.lexically_normal();; dir = dir.parent_path()) {
        add(dir / "share" / "refugio" / "content");
        // The root is its own parent, so it is tried too before the loop ends.
        if (dir == dir.parent_path()) break;
    }
    return out;
}

fs::path firstContent(const std::vector<fs::path>& candidates) {
    for (const fs::path& dir : candidates) {
        // With an error code a folder that cannot be looked at counts as a miss and the search
        // goes on, where the other overload would throw.
        std::error_code ec;
        if (fs::is_directory(dir / "scenes", ec)) return dir;
    }
    return {};
}

fs::path programDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path defaultContentDir() {
    return firstContent(contentCandidates(programDir(), REFUGIO_CONTENT_FROM_PROGRAM));
}

std::string noContentMessage() {
    fs::path dir = programDir();
    if (dir.empty()) return "cannot tell where the program is (no /proc?); give --content DIR";
    return "no content found for the program in " + dir.string() + ": looked in " +
           (dir / REFUGIO_CONTENT_FROM_PROGRAM).lexically_normal().string() +
           " and in share/refugio/content above it; give --content DIR";
}

// Why `content` is no content folder at all ("" when it is one): missing, not a folder, or
// without a single table, scene, prefab or text file.
std::string notAContentFolder(const std::filesystem::path& content) {
    std::error_code ec;
    const std::string shown = "\"" + content.string() + "\"";
    if (!std::filesystem::exists(content, ec)) return "no content folder at " + shown;
    if (!std::filesystem::is_directory(content, ec)) return shown + " is not a folder";
    engine::content::JsonFiles files(content);
    if (!files.list("", false).empty()) return "";
    for (const char* folder : {"scenes", "prefabs", "texts"})
        if (!files.list(folder, true).empty()) return "";
    return shown + " holds no content: no tables, scenes, prefabs or texts";
}

}  // namespace refugio
