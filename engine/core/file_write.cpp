/*
 * Fills a hidden file in the target's own directory and renames it over the target, so the rename
 * need not cross filesystems.
 */
#include "engine/core/file_write.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

bool writeFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& why) {
    namespace fs = std::filesystem;
    static std::atomic<unsigned> counter{0};
    fs::path part =
        file.parent_path() / ("." + file.filename().string() + ".part-" + std::to_string(getpid()) +
                              "-" + std::to_string(counter++));
    std::error_code ec;
    {
        // Cleared so that the message below does not quote an error left by an earlier call.
        errno = 0;
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk shows up in the check below, before the old
        // file is replaced.
        out.close();
        if (!out) {
            why = "cannot write " + part.string() +
                  (errno ? std::string(": ") + std::strerror(errno) : "");
            fs::remove(part, ec);
            return false;
        }
    }
    fs::rename(part, file, ec);
    if (ec) {
        why = "cannot write " + file.string() + ": " + ec.message();
        std::error_code ignored;
        fs::remove(part, ignored);
        return false;
    }
    return true;
}

}  // namespace engine
