#pragma once
// Where frame times come from: the real clock in the window, fixed steps when headless so that
// every run of a script is the same run.

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the previous frame.
    virtual float nextDelta() = 0;
};

class FixedClock : public Clock {
  public:
    explicit FixedClock(double fps = 60) : fps_(fps) {}
    float nextDelta() override { return static_cast<float>(1.0 / fps_); }
    void setFps(double fps) { fps_ = fps; }
    double fps() const { return fps_; }

  private:
    double fps_;
};

class RealClock : public Clock {
  public:
    float nextDelta() override;

  private:
    std::chrono::steady_clock::time_point last_{};
    bool first_ = true;
};

// The frame's view of time.
struct Time {
    float delta = 0;       // seconds this frame covers
    double time = 0;       // seconds since the runtime started
    double sceneTime = 0;  // seconds since the active scene was loaded
    uint64_t frame = 0;    // frames run
};

}  // namespace engine
