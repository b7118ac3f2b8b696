#include "engine/platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    // Services and some launchers start without HOME; the account database still knows it.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};  // last resort: relative to the working folder
}

}  // namespace

std::filesystem::path xdgDataHome() {
    // A relative XDG path is invalid by the base-directory rules and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        std::filesystem::path dir(xdg);
        if (dir.is_absolute()) return dir;
    }
    return homeDir() / ".local" / "share";
}

std::filesystem::path userDataDir() {
    return xdgDataHome() / "refugio";
}

}  // namespace engine
