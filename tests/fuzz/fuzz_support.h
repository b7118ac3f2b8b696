#pragma once
// What the fuzz targets share: a scratch folder of their own for the files an input becomes,
// and the split of one input into the several files of a content folder.
//
// Each target defines LLVMFuzzerTestOneInput. The fuzz preset links it with libFuzzer; the
// ordinary build links it with replay_main.cpp, which plays every file of the target's corpus
// once, so that every input ever kept (each crash found among them) is a test of the suite.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

// A folder under the temporary folder, made once per process and removed at its exit;
// fresh() empties it for the next input.
const std::filesystem::path& scratch();
void fresh();
// Writes `bytes` to `rel` under the scratch folder, making its folders.
std::filesystem::path put(const std::string& rel, std::string_view bytes);

// One input as several files: the text before the first line "@@ PATH" goes to `first`, each
// such line starts the file PATH. Only the paths `allowed` accepts are kept, so that an input
// can never write outside the scratch folder.
std::vector<std::pair<std::string, std::string>> sections(std::string_view input,
                                                          const std::string& first,
                                                          bool (*allowed)(std::string_view));

// True for "scenes/NAME.json" and "prefabs/NAME.json" with NAME of letters, digits and '_',
// and for the content's single tables (items.json, materials.json, sounds.json, pictures.json).
bool contentPath(std::string_view rel);

// The component types of the engine and the game, registered once.
void registerTypes();

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
