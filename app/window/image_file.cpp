/*
 * Reads pictures into RGBA memory, writes them out as PNG and turns them upside down. Loading
 * pulls the whole file into memory before decoding it, and writing encodes the whole PNG in memory
 * before any of it goes to disk. Failures come back as an empty result or false, with the reason
 * in the error string.
 */
#include "app/window/image_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/core/file_write.h"

namespace refugio::window {

std::optional<RgbaImage> loadImage(const std::filesystem::path& file, std::string& error) {
    // In one read of the file's size: a character at a time costs more than the decoding.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);  // fails for a folder too
    std::ifstream in(file, std::ios::binary);
    // This check must come before the size is used: on failure file_size returns the largest
    // possible value, not 0.
    if (ec || !in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    // The last argument, 4, makes the decoder deliver four channels whatever the file holds; n
    // receives the file's own channel count and is not used.
    int w = 0, h = 0, n = 0;
    unsigned char* data =
        bytes.empty()
            ? nullptr
            : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        error = "not a picture: " + file.string() +
                (bytes.empty() ? std::string(" (empty)")
                               : " (" + std::string(stbi_failure_reason()) + ")");
        return std::nullopt;
    }
    RgbaImage img;
    img.width = w;
    img.height = h;
    // The pixels are copied so that the decoder's buffer can be released here with its own free
    // function.
    img.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
}

namespace {
// The encoder's output callback; it appends, so the output may arrive in one piece or several.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* p = static_cast<unsigned char*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

// The pixel count must match the dimensions exactly, because the encoder reads width * height * 4
// bytes without knowing the vector's size.
bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = "no picture to write";
        return false;
    }
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 4,
                                image.pixels.data(), image.width * 4)) {
        error = "cannot encode PNG";
        return false;
    }
    return engine::writeFileWhole(
        file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
}

// Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 trade places, and row 2
// stays.
void flipRows(RgbaImage& image) {
    size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(image.pixels.begin() + static_cast<long>(y * row),
                         image.pixels.begin() + static_cast<long>((y + 1) * row),
                         image.pixels.begin() + static_cast<long>((image.height - 1 - y) * row));
}

}  // namespace refugio::window
