#include "app/window/font_files.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace refugio::window {

namespace {

bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

std::vector<std::filesystem::path> dejavuFolders(
    const std::function<const char*(const char*)>& getenv) {
    std::vector<std::filesystem::path> dirs;
    // The XDG data dirs in their order, then fonts-dejavu-core's own place in case they
    // leave /usr/share out.
    std::string xdg = getenv("XDG_DATA_DIRS") ? getenv("XDG_DATA_DIRS") : "";
    if (xdg.empty()) xdg = "/usr/local/share:/usr/share";
    size_t start = 0;
    while (start <= xdg.size()) {
        size_t end = xdg.find(':', start);
        if (end == std::string::npos) end = xdg.size();
        std::filesystem::path base = xdg.substr(start, end - start);
        if (base.is_absolute()) {
            dirs.push_back(base / "fonts/truetype/dejavu");
            dirs.push_back(base / "fonts/TTF");
        }
        start = end + 1;
    }
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    return dirs;
}

}  // namespace

std::optional<FontFiles> findFontFiles(const FontChoice& setting,
                                       const std::function<const char*(const char*)>& getenvFn) {
    auto getenv = getenvFn ? getenvFn : [](const char* n) -> const char* { return std::getenv(n); };
    auto env = [&](const char* name) {
        const char* v = getenv(name);
        return std::filesystem::path(v ? v : "");
    };
    FontFiles out;
    // A setting beats the environment, which beats the system's fonts; a named file that
    // does not exist falls through to the next, so a stale setting cannot leave the game
    // without letters.
    for (const auto& p : {setting.regular, env("REFUGIO_FONT")})
        if (out.regular.empty() && isFile(p)) out.regular = p;
    for (const auto& p : {setting.bold, env("REFUGIO_FONT_BOLD")})
        if (out.bold.empty() && isFile(p)) out.bold = p;
    bool customRegular = !out.regular.empty();
    for (const auto& dir : dejavuFolders(getenv)) {
        if (out.regular.empty() && isFile(dir / "DejaVuSans.ttf"))
            out.regular = dir / "DejaVuSans.ttf";
        // The system's bold only goes with the system's regular face.
        if (!customRegular && out.bold.empty() && isFile(dir / "DejaVuSans-Bold.ttf"))
            out.bold = dir / "DejaVuSans-Bold.ttf";
    }
    if (out.regular.empty()) return std::nullopt;
    return out;
}

}  // namespace refugio::window
