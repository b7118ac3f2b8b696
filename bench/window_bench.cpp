// The window's costs, under a display (xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 for the software
// renderer):
//   first_frame/SCENE   from nothing to the first frame of a scene of the bundled content on
//                       screen: the session (content, save), the scene load, the window and
//                       its renderer, the first frame drawn;
//   steady_frame/SCENE  a frame of that scene once it is steady, with the heap allocations
//                       the frame makes (the aim is none).
// Allocations are counted by bench/allocation_count.h (C++ allocations only).
// REFUGIO_ALLOC_TRACE=1 prints where each allocation of
// one steady frame comes from.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/session.h"
#include "app/window/window_app.h"
#include "bench/allocation_count.h"
#include "engine/core/runtime.h"
#include "game/register_game_types.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct Game {
    explicit Game(const std::string& scene) {
        refugio::SessionOptions so;
        so.content = refugio::defaultContentDir();
        session = std::make_unique<refugio::Session>(so);
        if (!session->ready()) {
            error = session->error();
            return;
        }
        if (!session->runtime().loadSceneNow(scene)) {
            error = session->runtime().lastLoadError;
            return;
        }
        refugio::window::WindowOptions o;
        o.sound = false;
        o.fixedFps = 60;
        app = std::make_unique<refugio::window::WindowApp>(session->runtime(), o);
        if (!app->open(error)) app.reset();
    }
    std::unique_ptr<refugio::Session> session;
    std::unique_ptr<refugio::window::WindowApp> app;
    std::string error;
};

void firstFrame(benchmark::State& state, const std::string& scene) {
    double opened = 0, drawn = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        Game g(scene);
        if (!g.app) {
            state.SkipWithError(g.error.c_str());
            return;
        }
        const double toWindow = msSince(start);
        Clock::time_point before = Clock::now();
        g.app->step();
        const double step = msSince(before);
        opened += toWindow;
        drawn += step;
        state.SetIterationTime((toWindow + step) / 1000);
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["to_window_ms"] = opened / n;
    state.counters["first_step_ms"] = drawn / n;
}

void steadyFrame(benchmark::State& state, const std::string& scene) {
    Game g(scene);
    if (!g.app) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) g.app->step();  // the scene's entrance, pictures, glyphs
    if (std::getenv("REFUGIO_ALLOC_TRACE")) {
        bench::startCounting(true);
        g.app->step();
        bench::stopCounting();
    }
    bench::startCounting();
    for (auto _ : state) g.app->step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::stopCounting()) / static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    registerGameTypes();
    for (const char* scene : {"TITULO", "Casa_Entrada", "Casa_Piscina"}) {
        benchmark::RegisterBenchmark((std::string("first_frame/") + scene).c_str(), firstFrame,
                                     std::string(scene))
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
        benchmark::RegisterBenchmark((std::string("steady_frame/") + scene).c_str(), steadyFrame,
                                     std::string(scene))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(200);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
