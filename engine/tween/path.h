#pragma once
// Moving along a designer-made path: straight lines between the points or a smooth curve
// through them, walked at an even speed whatever the spacing of the points.

#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace engine {

struct PathOptions {
    bool smooth = false;  // a curve through the points instead of straight lines
    bool closed = false;  // back to the start at the end
    bool orient = false;  // the object looks along the way it goes (local -Z ahead, world up)
};

// A world-space path through points.
class PathCurve {
  public:
    // Keeps the storage of earlier builds.
    void build(const std::vector<Vec3>& points, bool smooth, bool closed);
    float length() const { return lengths_.empty() ? 0 : lengths_.back(); }
    // The point at `fraction` (0 to 1) of the length, and the direction of travel there.
    Vec3 at(float fraction) const;
    Vec3 direction(float fraction) const;

  private:
    Vec3 point(size_t segment, float u) const;  // u from 0 to 1 along the segment
    Vec3 control(long i) const;
    void locate(float fraction, size_t& segment, float& u) const;

    std::vector<Vec3> points_;
    bool smooth_ = false, closed_ = false;
    size_t segments_ = 0, samples_ = 1;  // samples per segment for the length table
    std::vector<float> lengths_;         // length from the start to each sample
};

// Follows points from where the object stands when the tween starts.
class PathTrack : public Track {
  public:
    PathTrack(Object& o, std::vector<Vec3> points, PathOptions options);
    void begin() override;
    void apply(float e) override;
    void finish(bool atEnd) override { apply(atEnd ? 1.0f : 0.0f); }

  private:
    Object& o_;
    std::vector<Vec3> waypoints_;
    std::vector<Vec3> route_;  // where it stood, then the waypoints
    PathOptions options_;
    PathCurve curve_;
};

}  // namespace engine
