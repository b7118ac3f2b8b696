#pragma once
// Where the program finds the game's content when it is not told (--content DIR).
//
// An installed game keeps it under its prefix, in share/refugio/content beside bin/; a build
// tree keeps the content it has made in the same layout under the build folder (the sources
// linked, the generated sounds and pictures for real), so a program anywhere in the build
// tree, tests included, finds it by looking up from its own folder. Nothing points back into
// the source tree: a build moved or copied elsewhere, or an installed game, runs the same.

#include <filesystem>
#include <string>
#include <vector>

namespace refugio {

// The folders a program in `programDir` tries, in order: `installed` (relative to the
// program's folder, as installed), then share/refugio/content in the program's folder and in
// each folder above it.
std::vector<std::filesystem::path> contentCandidates(const std::filesystem::path& programDir,
                                                     const std::filesystem::path& installed);

// The first of `candidates` that holds content (a scenes/ folder); empty when none does.
std::filesystem::path firstContent(const std::vector<std::filesystem::path>& candidates);

// The folder of the running program (from /proc/self/exe); empty when it cannot be read.
std::filesystem::path programDir();

// The content of the running program; empty when none is found.
std::filesystem::path defaultContentDir();

// Says where the content was looked for, for when defaultContentDir() found none.
std::string noContentMessage();

// Why `content` is no content folder at all ("" when it is one): missing, not a folder, or
// without a single table, scene, prefab or text file.
std::string notAContentFolder(const std::filesystem::path& content);

}  // namespace refugio
