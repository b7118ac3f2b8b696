/*
 * Picks a free file name for a picture and writes it as PNG. saveScreenshot asks screenshotTarget
 * for the path first, then creates the folder, then writes. Each step that fails leaves its reason
 * in `error` and ends the save with no path.
 */
#include "app/window/screenshot_files.h"

#include <system_error>

#include "engine/platform/device.h"
#include "engine/platform/paths.h"

namespace refugio::window {

std::filesystem::path screenshotFolder() {
    return engine::userDataDir() / "screenshots";
}

std::optional<std::filesystem::path> screenshotTarget(const std::filesystem::path& folder,
                                                      std::string_view name, std::string& error) {
    // The device service refuses such names already; the writer checks again because it is
    // the one that touches the disk, whoever asks.
    if (std::string why = engine::screenshotNameProblem(name); !why.empty()) {
        error = why;
        return std::nullopt;
    }
    // A name such as "a/b.png" has a parent path and is refused, so joining it to the folder adds
    // exactly one component.
    std::filesystem::path plain(name);
    if (plain.is_absolute() || plain.has_parent_path() || plain.filename() != plain) {
        error = "the name is not a plain file name";
        return std::nullopt;
    }
    std::string stem = plain.stem().string(), ext = plain.extension().string();
    std::filesystem::path target = folder / plain;
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as taken. With "a.png"
    // and "a (2).png" present, the result is "a (3).png"; the last number tried is 9999.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n) {
        if (n > 9999) {
            error = "too many screenshots named " + std::string(name);
            return std::nullopt;
        }
        target = folder / (stem + " (" + std::to_string(n) + ")" + ext);
    }
    return target;
}

std::optional<std::filesystem::path> saveScreenshot(const std::filesystem::path& folder,
                                                    std::string_view name, const RgbaImage& image,
                                                    std::string& error) {
    auto target = screenshotTarget(folder, name, error);
    if (!target) return std::nullopt;
    std::error_code ec;
    // An existing folder is no error here. On a first save the folder was still absent during the
    // name search, so the plain name was free.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    if (!writePng(*target, image, error)) return std::nullopt;
    return target;
}

}  // namespace refugio::window
