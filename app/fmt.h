#pragma once
// `refugio fmt`: keeps the content's JSON files in their one canonical layout.

#include <filesystem>
#include <ostream>
#include <vector>

namespace refugio {

// Rewrites each file that is not in the canonical layout (every .json of the content folder
// when `files` is empty; the build's generated files are not content). With `check`, writes
// nothing and names each such file. 0 when every file was (or now is) in the layout, 1 when
// `check` found one that is not, 2 when a file cannot be read, parsed or written: that file
// is left as it was.
int formatContent(const std::filesystem::path& content,
                  const std::vector<std::filesystem::path>& files, bool check, std::ostream& out,
                  std::ostream& err);

}  // namespace refugio
