#pragma once
// `refugio monkey`: plays the game headless as a careless player would, with random clicks on
// what a scene offers and on random points of the screen, random keys and random waits,
// following the doors wherever they lead, and reports what broke: a component that threw, a
// scene that would not load, an error line in the developer log, objects that outlive their
// scenes and keep piling up, and resident memory that keeps growing.

#include <cstdint>
#include <ostream>
#include <string>

namespace refugio {

struct SessionOptions;

inline constexpr double kMonkeyMemoryBoundMb = 64;
// AddressSanitizer holds freed memory back (256 MB by default, ASAN_OPTIONS
// quarantine_size_mb) to catch late uses; that pool fills as a run goes and is resident
// memory no leak made. Its size in this build, 0 without AddressSanitizer.
double monkeySanitizerPoolMb();

struct MonkeyOptions {
    std::string scene;    // start here ("" with all: every scene of the content in turn)
    bool all = false;     // every scene of the content, each for `seconds`
    double seconds = 60;  // game time per start scene
    // Resident memory may grow this much past its highest in the run's first quarter (the
    // warm-up); more is reported as memory that keeps growing. Under AddressSanitizer its pool
    // of freed memory held back to catch late uses is allowed on top.
    double memoryBoundMb = kMonkeyMemoryBoundMb;
    double sanitizerPoolMb = monkeySanitizerPoolMb();  // allowed on top of the bound
};

// Exit status 0 when nothing broke, 1 with findings (one line each on `out`), 2 when the
// session cannot start or the options make no sense.
int runMonkey(const SessionOptions& session, const MonkeyOptions& options, std::ostream& out,
              std::ostream& err);

}  // namespace refugio
