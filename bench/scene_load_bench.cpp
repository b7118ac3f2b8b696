// What a scene load costs for a big scene: 10,000 root objects, each with a component whose
// field names another object of the scene, beside the same scene with the field left empty.
// The difference is the cost of binding the references.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content_loader.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/register_types.h"

namespace {

struct BenchPointer : engine::Component {
    engine::Ref<engine::Object> target;
};

}  // namespace

REFUGIO_TEST_COMPONENT(BenchPointer, t) {
    t.field("target", &BenchPointer::target);
}

namespace {

namespace fs = std::filesystem;

// A content folder with the scene "Referencias" (every object names the one after it) and
// the scene "Vacias" (the same objects, no reference).
fs::path writeContent(int objects) {
    fs::path dir = fs::temp_directory_path() / ("refugio-scene-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "scenes");
    for (bool refs : {true, false}) {
        const char* name = refs ? "Referencias" : "Vacias";
        std::ofstream out(dir / "scenes" / (std::string(name) + ".json"));
        out << R"({"name": ")" << name << R"(", "objects": [)"
            << "\n";
        for (int i = 0; i < objects; ++i) {
            out << (i ? ",\n" : "") << R"({"name": "Objeto)" << i << R"(", "components": [)"
                << R"({"type": "BenchPointer")";
            if (refs) out << R"(, "target": {"ref": "Objeto)" << (i + 1) % objects << R"("})";
            out << "}]}";
        }
        out << "\n]}\n";
    }
    return dir;
}

void loadScene(benchmark::State& state, const char* scene) {
    engine::registerEngineTypes();
    const int n = static_cast<int>(state.range(0));
    fs::path dir = writeContent(n);
    {
        engine::ContentLoader loader(dir);
        engine::Runtime rt;
        loader.attach(rt);
        for (auto _ : state)
            if (!rt.loadSceneNow(scene)) state.SkipWithError(rt.lastLoadError.c_str());
    }
    fs::remove_all(dir);
    state.counters["objects"] = n;
}

}  // namespace

BENCHMARK_CAPTURE(loadScene, one_reference_each, "Referencias")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadScene, no_reference, "Vacias")->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
