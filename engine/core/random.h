#pragma once
// The game's source of random choices (the book shuffle, shakes). Seeded, so that a headless
// run with a given seed makes the same choices every time.

#include <cstdint>
#include <random>

#include "engine/core/service.h"

namespace engine {

class Random : public Service {
  public:
    explicit Random(Runtime& rt) : Service(rt), gen_(1) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // A whole number in [lo, hi].
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    // A number in [lo, hi).
    float value(float lo = 0, float hi = 1) {
        return std::uniform_real_distribution<float>(lo, hi)(gen_);
    }
    std::mt19937_64& generator() { return gen_; }

  private:
    std::mt19937_64 gen_;
};

}  // namespace engine
