// Cost of durable progress-store writes, beside the floor any durable write has on the same
// disk: rewriting 16 or 64 bytes of a file and syncing it. A frame's writes go to the disk
// together at its end; a write outside a frame goes at once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

// One folder per benchmark, in $REFUGIO_BENCH_TMP (to measure another disk) or the system's
// temp folder, removed afterwards.
class BenchDir {
  public:
    BenchDir() {
        const char* root = std::getenv("REFUGIO_BENCH_TMP");
        const fs::path base = root && *root ? fs::path(root) : fs::temp_directory_path();
        fs::create_directories(base);
        std::string pattern = (base / "store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A store holding about what a save holds mid-game.
bool openTypicalSave(engine::Store& store, const fs::path& file) {
    store.onProblem = [](const std::string&) {};
    if (!store.open(file).ok) return false;
    for (int i = 0; i < 150; ++i) {
        if (!store.setBool("resuelto" + std::to_string(i), true)) return false;
    }
    return store.setInts("arregloItems", {3, 7, 12}) && store.setString("escenaActual", "Sotano");
}

template <class Write>
void durableStoreWrite(benchmark::State& state, Write write) {
    BenchDir dir;
    engine::Store store;
    if (dir.path().empty() || !openTypicalSave(store, dir.path() / "save.db")) {
        state.SkipWithError("cannot make the save file");
        return;
    }
    int64_t i = 0;
    for (auto _ : state) {
        if (!write(store, i++)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetLabel(dir.path().string());
}

void BM_StoreSetBool(benchmark::State& state) {
    durableStoreWrite(state, [](engine::Store& s, int64_t i) {
        return s.setBool("puertaAbierta", (i & 1) == 0);
    });
}
BENCHMARK(BM_StoreSetBool)->UseRealTime();

void BM_StoreSetFloat(benchmark::State& state) {
    durableStoreWrite(state, [](engine::Store& s, int64_t i) {
        return s.setFloat("vSonido", float(i % 100) / 100.0f);
    });
}
BENCHMARK(BM_StoreSetFloat)->UseRealTime();

// Three keys written in one frame (a pick-up: the item list, the pick-up's key, the room).
void BM_StoreFrameOfThreeWrites(benchmark::State& state) {
    durableStoreWrite(state, [](engine::Store& s, int64_t i) {
        bool saved = true;
        s.onSettled = [&](const std::string&, const engine::StoreValue&, bool ok) {
            saved = saved && ok;
        };
        {
            engine::Store::FrameHold frame(&s);
            const bool on = (i & 1) == 0;
            s.setBool("puertaAbierta", on);
            s.setInts("arregloItems", {3, 7, int32_t(i % 50)});
            s.setString("escenaActual", on ? "Sotano" : "Cocina");
        }
        s.onSettled = nullptr;
        return saved;
    });
}
BENCHMARK(BM_StoreFrameOfThreeWrites)->UseRealTime();

void plainWriteAndFsync(benchmark::State& state, size_t size) {
    BenchDir dir;
    const fs::path file = dir.path() / "plain.bin";
    const int fd = dir.path().empty() ? -1 : ::open(file.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot make the file");
        return;
    }
    char bytes[64] = {};
    for (auto _ : state) {
        ++bytes[0];
        if (pwrite(fd, bytes, size, 0) != ssize_t(size) || fsync(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
    }
    ::close(fd);
    state.SetLabel(dir.path().string());
}

void BM_Write16BytesAndFsync(benchmark::State& state) {
    plainWriteAndFsync(state, 16);
}
BENCHMARK(BM_Write16BytesAndFsync)->UseRealTime();

void BM_Write64BytesAndFsync(benchmark::State& state) {
    plainWriteAndFsync(state, 64);
}
BENCHMARK(BM_Write64BytesAndFsync)->UseRealTime();

// Reads never touch the disk: every component reads its keys when it is created.
void BM_StoreGetBool(benchmark::State& state) {
    BenchDir dir;
    engine::Store store;
    if (dir.path().empty() || !openTypicalSave(store, dir.path() / "save.db")) {
        state.SkipWithError("cannot make the save file");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(store.getBool("resuelto75", false));
}
BENCHMARK(BM_StoreGetBool);

// Start of a run: integrity check and loading every value.
void BM_StoreOpenTypicalSave(benchmark::State& state) {
    BenchDir dir;
    const fs::path file = dir.path() / "save.db";
    {
        engine::Store maker;
        if (dir.path().empty() || !openTypicalSave(maker, file)) {
            state.SkipWithError("cannot make the save file");
            return;
        }
    }
    for (auto _ : state) {
        engine::Store store;
        if (!store.open(file).ok) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(store.keys().size());
    }
}
BENCHMARK(BM_StoreOpenTypicalSave)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
