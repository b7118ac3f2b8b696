// What a frame costs for objects that have nothing to do: a scene of idle objects, bare or
// with one component each that does not override update(), beside the same scene with a few
// components that do. The frame's update step visits only the latter.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace {

using namespace engine;

class Quiet : public Component {
  public:
    void awake() override {}
};

class Busy : public Component {
  public:
    int ticks = 0;
    void update() override { ++ticks; }
};

enum class Fill { Bare, QuietComponent, QuietAndHundredBusy };

void idleFrame(benchmark::State& state, Fill fill) {
    const int n = static_cast<int>(state.range(0));
    Runtime rt;
    rt.loadSceneNow("Idle", [&](Scene& s) {
        for (int i = 0; i < n; ++i) {
            Object& o = rt.createObject("Objeto" + std::to_string(i), nullptr, &s);
            if (fill != Fill::Bare) o.addComponent<Quiet>();
            if (fill == Fill::QuietAndHundredBusy && i % (n / 100) == 0) o.addComponent<Busy>();
        }
    });
    rt.frame(1 / 60.f);  // the starts
    for (auto _ : state) rt.frame(1 / 60.f);
    state.counters["objects"] = n;
}

}  // namespace

BENCHMARK_CAPTURE(idleFrame, bare, Fill::Bare)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(idleFrame, one_quiet_component, Fill::QuietComponent)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(idleFrame, quiet_and_100_updating, Fill::QuietAndHundredBusy)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
