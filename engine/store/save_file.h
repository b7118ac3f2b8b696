#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {

// Marks in the SQLite header that tell a Refugio save from any other database.
inline constexpr int32_t kSaveApplicationId = 0x5246474F;  // "RFGO"
inline constexpr int32_t kSaveFormatVersion = 1;

enum class SaveHeader {
    Absent,            // no file: a new save
    Empty,             // a 0-byte file: also a new save
    Ours,              // a Refugio save of a format this build reads
    Damaged,           // not a database, or a header cut short or mangled
    OtherApplication,  // a database that some other program made
    NewerFormat,       // a Refugio save from a later version of the game
    Unusable,          // there but not readable as a file (no permission, a folder...)
};

// Reads only the first 100 bytes, so that nothing but our own saves is ever handed to
// SQLite, which could otherwise roll back a foreign program's journal into its file.
SaveHeader checkSaveHeader(const std::filesystem::path& file);

// Files SQLite may keep beside a database; they belong with it wherever it goes.
inline constexpr std::array<std::string_view, 3> kSaveCompanions{"-journal", "-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);

// "<file>.damaged-YYYYMMDD-HHMMSS" in local time, else the same with "-2", "-3"...: the first
// name that neither exists nor has a companion file.
std::filesystem::path freeAsideName(const std::filesystem::path& file, std::time_t when);

// Renames the file and its companions to freeAsideName(file, now); returns the new name of
// the file, or an empty path with ec set (everything then stays where it was, if possible).
std::filesystem::path moveSaveAside(const std::filesystem::path& file, std::error_code& ec);

// Removes the file and its companions; false with ec set when one of them stays.
bool removeSaveFiles(const std::filesystem::path& file, std::error_code& ec);

}  // namespace engine
