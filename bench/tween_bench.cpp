// Cost of the tween service's frame with 10,000 tweens running at once, and how many heap
// allocations that frame makes (the aim is none: a frame of a busy scene must not churn the
// heap). Allocations are counted by bench/allocation_count.h.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60;

// A scene of objects, each with endless tweens so that every frame is a steady one.
struct Playground {
    explicit Playground(int objects) {
        for (int i = 0; i < objects; ++i) {
            Object& o = rt.createObject("Pieza" + std::to_string(i));
            o.setLocalPosition({float(i % 100), 0, float(i / 100)});
            objects_.push_back(&o);
        }
    }
    Runtime rt;
    std::vector<Object*> objects_;
};

void report(benchmark::State& state, long allocations) {
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["tweens"] = kTweens;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // Seconds per tween, a rate inverted: printed as "26n" for 26 ns.
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One update of the service, as the Tweens stage runs it.
void measure(benchmark::State& state, Runtime& rt) {
    Tweens& tw = tween::service(rt);
    for (int i = 0; i < 3; ++i) tw.update(kFrame);  // every tween started, storage settled
    bench::startCounting();
    for (auto _ : state) {
        tw.update(kFrame);
        benchmark::ClobberMemory();
    }
    report(state, bench::stopCounting());
}

// 10,000 local moves, yo-yo for ever: the commonest tween of the game.
void BM_Moves(benchmark::State& state) {
    Playground s(kTweens);
    for (Object* o : s.objects_)
        tween::moveLocalY(*o, 1, 1.5f).setEase(Ease::InOutQuad).setLoops(-1, LoopType::Yoyo);
    measure(state, s.rt);
}
BENCHMARK(BM_Moves)->Unit(benchmark::kMicrosecond);

// 10,000 tweens of every kind on 2,000 objects: turns, looks, punches, shakes, scale, colour
// of a value, a path.
void BM_Mixed(benchmark::State& state) {
    Playground s(kTweens / 5);
    std::vector<Color> colours(s.objects_.size());
    for (size_t i = 0; i < s.objects_.size(); ++i) {
        Object& o = *s.objects_[i];
        Color* c = &colours[i];
        tween::turnBy(o, {0, 360, 0}, 4).setEase(Ease::Linear).setLoops(-1);
        tween::punchPosition(o, {0, 0, 0.05f}, 1).setLoops(-1);
        tween::scale(o, 1.2f, 0.8f).setEase(Ease::OutBack).setLoops(-1, LoopType::Yoyo);
        tween::to<Color>(
            o, [c] { return *c; }, [c](const Color& x) { *c = x; }, Color(1, 0, 0, 1), 0.25f)
            .setLoops(-1, LoopType::Yoyo);
        tween::followPath(o, {{0, 0, 5}, {5, 0, 5}, {5, 0, 0}}, 5, {.smooth = true, .closed = true})
            .setEase(Ease::Linear)
            .setLoops(-1);
    }
    measure(state, s.rt);
}
BENCHMARK(BM_Mixed)->Unit(benchmark::kMicrosecond);

// The whole runtime frame around the same 10,000 moves, for comparison: what the other
// stages cost and allocate is theirs, not the tweens'.
void BM_RuntimeFrame(benchmark::State& state) {
    Playground s(kTweens);
    for (Object* o : s.objects_)
        tween::moveLocalY(*o, 1, 1.5f).setEase(Ease::InOutQuad).setLoops(-1, LoopType::Yoyo);
    for (int i = 0; i < 3; ++i) s.rt.frame(kFrame);
    bench::startCounting();
    for (auto _ : state) s.rt.frame(kFrame);
    report(state, bench::stopCounting());
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

// Churn: every frame 100 short tweens end and 100 new ones begin beside 10,000 running ones.
// Starting a tween allocates (its track); the frame itself should not add to that.
void BM_Churn(benchmark::State& state) {
    Playground s(kTweens);
    for (Object* o : s.objects_)
        tween::moveLocalY(*o, 1, 1.5f).setEase(Ease::InOutQuad).setLoops(-1, LoopType::Yoyo);
    Tweens& tw = tween::service(s.rt);
    size_t next = 0;
    auto spawn = [&] {
        for (int k = 0; k < 100; ++k) {
            Object& o = *s.objects_[next++ % s.objects_.size()];
            tween::moveLocalX(o, 1, kFrame * 0.5f);
        }
    };
    for (int i = 0; i < 3; ++i) {
        spawn();
        tw.update(kFrame);
    }
    long frameAllocs = 0;
    for (auto _ : state) {
        spawn();
        bench::startCounting();
        tw.update(kFrame);
        frameAllocs += bench::stopCounting();
    }
    report(state, frameAllocs);
}
BENCHMARK(BM_Churn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
