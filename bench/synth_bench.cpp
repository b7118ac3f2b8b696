// What the build pays to synthesize the game's sounds: each shipped recipe rendered from its
// parsed form, reported per clip with the seconds of sound made per second of work.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/synth.h"

namespace {

nlohmann::json shippedSounds() {
    std::ifstream in(std::string(REFUGIO_SOURCE_DIR) + "/content/sounds.json");
    return nlohmann::json::parse(in);
}

void renderClip(benchmark::State& state, const std::string& name, engine::audio::Recipe recipe) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::audio::render(recipe));
    state.counters["sound_s_per_s"] = benchmark::Counter(
        recipe.length() * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(name);
}

}  // namespace

int main(int argc, char** argv) {
    const nlohmann::json table = shippedSounds();
    for (const auto& [name, entry] : table.items())
        if (entry.is_object() && entry.contains("recipe"))
            benchmark::RegisterBenchmark(("render/" + name).c_str(), renderClip, name,
                                         engine::audio::parseClipRecipe(name, entry))
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
