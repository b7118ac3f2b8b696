#pragma once
// A small random sequence for tweens: the same seed gives the same shake or the same
// scrambled digits on every machine.

#include <cstdint>

namespace engine {

class TweenRandom {
  public:
    explicit TweenRandom(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    uint32_t next() {
        // xorshift32; the state is never zero.
        if (state_ == 0) state_ = 0x6d2b79f5u;
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // In [-1, 1].
    float signedUnit() { return static_cast<float>(next() >> 8) / 8388607.5f - 1.0f; }
    char digit() { return static_cast<char>('0' + next() % 10); }

  private:
    uint32_t state_;
};

}  // namespace engine
