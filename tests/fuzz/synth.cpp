// The synth's recipes: a recipe read, and when short enough to keep the fuzzer quick (two
// seconds; the game's longest is the music), rendered and written as a WAV file in memory.

#include "engine/audio/synth.h"

#include "engine/content/json_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::content::Parsed p = engine::content::parseJson(fuzz::text(data, size), "recipe");
    if (!p.doc) return 0;
    engine::audio::Recipe recipe;
    try {
        recipe = engine::audio::parseRecipe(*p.doc);
    } catch (const engine::audio::RecipeError&) {
        return 0;
    }
    if (recipe.sampleCount() <= 2 * engine::audio::kSampleRate)
        engine::audio::wavBytes(engine::audio::render(recipe));
    return 0;
}
