/*
 * Judges a save by its header, and moves or deletes it together with its companion files. Moving
 * first finds a name that is free for the save and its companions, then renames them one by one
 * and undoes the renames if one fails. The order matters: a move takes the companions first, a
 * removal takes the save first.
 */
#include "engine/store/save_file.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr size_t kHeaderSize = 100;
constexpr char kSqliteMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
constexpr size_t kUserVersionAt = 60;
constexpr size_t kApplicationIdAt = 68;

// SQLite stores header integers with the highest byte first, so bytes 52 46 47 4F give 0x5246474F
// on any host. Widening to uint32_t keeps the shift by 24 from overflowing a signed int.
int32_t bigEndian32(const unsigned char* p) {
    return int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}

// Anything at that name, even a dangling link, counts.
bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

SaveHeader checkSaveHeader(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    // Tested before ec, because a missing file may set ec too and would then count as Unusable.
    if (status.type() == fs::file_type::not_found) return SaveHeader::Absent;
    if (ec || status.type() != fs::file_type::regular) return SaveHeader::Unusable;

    std::ifstream in(file, std::ios::binary);
    if (!in) return SaveHeader::Unusable;
    unsigned char header[kHeaderSize];
    in.read(reinterpret_cast<char*>(header), kHeaderSize);
    const auto got = size_t(in.gcount());
    // A short read sets eof without bad, so zero bytes means an empty file, while 1 to 99 bytes go
    // on to be Damaged.
    if (got == 0 && in.eof()) return SaveHeader::Empty;
    if (in.bad()) return SaveHeader::Unusable;
    if (got < kHeaderSize || std::memcmp(header, kSqliteMagic, sizeof kSqliteMagic) != 0) {
        return SaveHeader::Damaged;
    }
    // The application mark is checked before the version, since another program's version number
    // means nothing here.
    if (bigEndian32(header + kApplicationIdAt) != kSaveApplicationId) {
        return SaveHeader::OtherApplication;
    }
    const int32_t version = bigEndian32(header + kUserVersionAt);
    if (version > kSaveFormatVersion) return SaveHeader::NewerFormat;
    // Our files get their mark and version in the same transaction, so a marked file
    // without a version never came out of the game whole.
    return version < 1 ? SaveHeader::Damaged : SaveHeader::Ours;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

fs::path freeAsideName(const fs::path& file, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, ".damaged-%Y%m%d-%H%M%S", &local);
    const fs::path base = withSuffix(file, stamp);

    auto taken = [](const fs::path& candidate) {
        if (present(candidate)) return true;
        for (auto suffix : kSaveCompanions) {
            if (present(withSuffix(candidate, suffix))) return true;
        }
        return false;
    };
    fs::path candidate = base;
    // Each suffix is added to base, not to the last candidate, so the names run base, base-2,
    // base-3.
    for (int n = 2; taken(candidate); ++n) candidate = withSuffix(base, fmt::format("-{}", n));
    return candidate;
}

fs::path moveSaveAside(const fs::path& file, std::error_code& ec) {
    ec.clear();
    const fs::path aside = freeAsideName(file, std::time(nullptr));
    // Companions go first: a journal left behind would be replayed into the fresh save.
    std::vector<std::string_view> moved;
    for (auto suffix : kSaveCompanions) {
        const fs::path from = withSuffix(file, suffix);
        if (!present(from)) continue;
        // Each companion keeps its suffix after the new name, so it still belongs to the moved
        // save.
        fs::rename(from, withSuffix(aside, suffix), ec);
        if (ec) break;
        moved.push_back(suffix);
    }
    // If this last rename fails, the loop below puts the companions back beside the save.
    if (!ec) fs::rename(file, aside, ec);
    if (!ec) return aside;
    for (auto suffix : moved) {
        // A separate code, so that a failed undo does not overwrite the error the caller gets in
        // ec.
        std::error_code undo;
        fs::rename(withSuffix(aside, suffix), withSuffix(file, suffix), undo);
    }
    return {};
}

bool removeSaveFiles(const fs::path& file, std::error_code& ec) {
    // The save goes first: should it stay, its journal must stay with it.
    fs::remove(file, ec);
    if (ec) return false;
    for (auto suffix : kSaveCompanions) {
        std::error_code one;
        // Removing a file that does not exist is no error, so absent companions do not count as
        // failures.
        fs::remove(withSuffix(file, suffix), one);
        // Keeps the first error but goes on, so one stuck companion does not leave the others
        // behind.
        if (one && !ec) ec = one;
    }
    return !ec;
}

}  // namespace engine
