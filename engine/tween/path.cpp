/*
 * Turns a list of points into a path walked at even speed and moves an object along it. build()
 * measures the path into a table of running lengths; at() has locate() search that table for the
 * place at a given share of the length, and point() evaluates the line or curve there. PathTrack
 * builds its curve in begin(), from where the object then stands, so begin() has to come before
 * apply().
 */
#include "engine/tween/path.h"

#include <algorithm>

#include "engine/tween/tracks.h"

namespace engine {

namespace {
constexpr size_t kCurveSamples = 24;
}

void PathCurve::build(const std::vector<Vec3>& points, bool smooth, bool closed) {
    points_.assign(points.begin(), points.end());
    smooth_ = smooth;
    closed_ = closed && points_.size() > 1;
    segments_ = points_.empty() ? 0 : closed_ ? points_.size() : points_.size() - 1;
    samples_ = smooth_ ? kCurveSamples : 1;
    // The table holds a leading 0 and one entry per sample: three open points make 2 segments, so
    // 3 entries when straight and 49 when smooth. On a curve these are chord lengths between
    // samples, a close estimate of the true length.
    lengths_.assign(1, 0.0f);
    Vec3 prev = points_.empty() ? Vec3(0) : points_[0];
    for (size_t s = 0; s < segments_; ++s)
        for (size_t k = 1; k <= samples_; ++k) {
            Vec3 p = point(s, static_cast<float>(k) / static_cast<float>(samples_));
            lengths_.push_back(lengths_.back() + glm::length(p - prev));
            prev = p;
        }
}

// An open path needs at least two points here; at() returns early when there are no segments.
Vec3 PathCurve::control(long i) const {
    const long n = static_cast<long>(points_.size());
    // The remainder of a negative number is negative or zero, so n is added back: with 4 points,
    // index -1 gives point 3.
    if (closed_) return points_[static_cast<size_t>(((i % n) + n) % n)];
    // Past the ends the path goes on straight.
    if (i < 0) return 2.0f * points_[0] - points_[1];
    if (i >= n)
        return 2.0f * points_[static_cast<size_t>(n - 1)] - points_[static_cast<size_t>(n - 2)];
    return points_[static_cast<size_t>(i)];
}

Vec3 PathCurve::point(size_t segment, float u) const {
    const long i = static_cast<long>(segment);
    Vec3 p1 = control(i), p2 = control(i + 1);
    if (!smooth_) return p1 + (p2 - p1) * u;
    // Catmull-Rom through p1 and p2.
    Vec3 p0 = control(i - 1), p3 = control(i + 2);
    float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

void PathCurve::locate(float fraction, size_t& segment, float& u) const {
    const float want = std::clamp(fraction, 0.0f, 1.0f) * length();
    // The first sample at or past the distance wanted.
    size_t k = static_cast<size_t>(std::lower_bound(lengths_.begin(), lengths_.end(), want) -
                                   lengths_.begin());
    k = std::clamp<size_t>(k, 1, lengths_.size() - 1);
    float a = lengths_[k - 1], b = lengths_[k];
    // With straight lengths 0, 1, 2 and fraction 0.75, want is 1.5 and k is 2, so within is 0.5 of
    // sample 1: segment 1, u 0.5.
    float within = b > a ? (want - a) / (b - a) : 1.0f;
    size_t sample = k - 1;  // samples count from the start of the path
    segment = sample / samples_;
    u = (static_cast<float>(sample % samples_) + within) / static_cast<float>(samples_);
}

Vec3 PathCurve::at(float fraction) const {
    if (points_.empty()) return Vec3(0);
    if (segments_ == 0 || length() <= 0) return points_[0];
    if (fraction >= 1) return closed_ ? points_[0] : points_.back();
    if (fraction <= 0) return points_[0];
    size_t s;
    float u;
    locate(fraction, s, u);
    return point(s, u);
}

Vec3 PathCurve::direction(float fraction) const {
    if (segments_ == 0 || length() <= 0) return Vec3(0);
    // A little ahead, or a little behind at the very end.
    float step = std::min(0.01f, 0.05f / std::max(length(), 1e-3f) + 0.001f);
    float f = std::clamp(fraction, 0.0f, 1.0f);
    // The difference is not normalized; callers get a direction whose length depends on the step.
    Vec3 d = f + step <= 1 ? at(f + step) - at(f) : at(f) - at(f - step);
    return d;
}

PathTrack::PathTrack(Object& o, std::vector<Vec3> points, PathOptions options)
    : o_(o), waypoints_(std::move(points)), options_(options) {
    route_.reserve(waypoints_.size() + 1);
}

void PathTrack::begin() {
    route_.clear();
    Vec3 here = o_.position();
    route_.push_back(here);
    // A point on top of the one before it is dropped, since it would add a segment of no length.
    for (const Vec3& p : waypoints_)
        if (glm::length(p - route_.back()) > 1e-5f) route_.push_back(p);
    curve_.build(route_, options_.smooth, options_.closed);
}

void PathTrack::apply(float e) {
    // at() holds values outside 0 to 1 at the ends, so an easing that overshoots waits there.
    o_.setPosition(curve_.at(e));
    if (!options_.orient) return;
    Vec3 d = curve_.direction(e);
    if (glm::length(d) > 1e-6f) o_.setRotation(lookRotation(d, Vec3(0, 1, 0)));
}

}  // namespace engine
