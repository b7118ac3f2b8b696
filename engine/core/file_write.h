#pragma once
// Writing a file whole or not at all.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `file` through a temporary file beside it, moved over it at the end: a
// reader never finds half a file, and a failed write leaves the old file as it was. The
// temporary file's name is unique per process and call, so two programs writing the same file
// at once do not mix their bytes. False, with `why`, when it cannot be written.
bool writeFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& why);

}  // namespace engine
