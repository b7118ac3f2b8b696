#include "engine/core/clock.h"

#include <algorithm>

namespace engine {

float RealClock::nextDelta() {
    auto now = std::chrono::steady_clock::now();
    if (first_) {
        first_ = false;
        last_ = now;
        return 1.0f / 60.0f;
    }
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // A stall (a dragged window, a debugger) must not turn into one giant step.
    return std::clamp(dt, 0.0f, 1.0f / 3.0f);
}

}  // namespace engine
