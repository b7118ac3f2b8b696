#pragma once
// Counts the heap allocations a piece of code makes, for the benchmarks whose aim is none. It
// replaces the program's global operator new, so a benchmark that links this file counts every
// C++ allocation; the drivers' own (C) allocations are not counted.

namespace bench {

// Starts counting; with `trace`, each counted allocation also prints where it comes from.
void startCounting(bool trace = false);
// Stops counting and returns the allocations since the last start.
long stopCounting();

}  // namespace bench
