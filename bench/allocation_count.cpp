/*
 * Replaces the global operator new and delete. The allocating forms go through counted(), which
 * takes memory from malloc, so the delete forms can hand it straight to free. A counter and two
 * flags, shared by all threads, decide whether an allocation is counted and printed.
 */
#include "bench/allocation_count.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};
std::atomic<bool> gTracing{false};

void* counted(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        // The exchange claims the flag, so an allocation made during the printing below is still
        // counted but not traced; the flag is set again afterwards.
        if (gTracing.exchange(false)) {  // no allocation may trace itself
            void* frames[12];
            int depth = backtrace(frames, 12);
            std::fprintf(stderr, "--- allocation of %zu bytes\n", n);
            backtrace_symbols_fd(frames, depth, STDERR_FILENO);
            gTracing = true;
        }
    }
    // malloc(0) may return null, which would look like a failure here.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace bench {

void startCounting(bool trace) {
    gAllocations = 0;
    gTracing = trace;
    gCounting = true;
}

long stopCounting() {
    gCounting = false;
    gTracing = false;
    return gAllocations.load();
}

}  // namespace bench

void* operator new(std::size_t n) {
    return counted(n);
}
void* operator new[](std::size_t n) {
    return counted(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
