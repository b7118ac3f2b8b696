#pragma once
// Pictures in memory and on disk (PNG through stb_image and stb_image_write).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace refugio::window {

// 8-bit RGBA, rows from the top.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    const uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// Any format stb_image reads (PNG, JPEG, ...), as RGBA. None, with a reason, on failure.
std::optional<RgbaImage> loadImage(const std::filesystem::path& file, std::string& error);

// Writes a PNG through a temporary file beside it, renamed into place when complete, so a
// failed or interrupted write never leaves half a picture under the final name.
bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);

// GL reads the framebuffer bottom row first.
void flipRows(RgbaImage& image);

}  // namespace refugio::window
