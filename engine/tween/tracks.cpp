/*
 * Computes the rotations and offsets behind looking, punching and shaking. Each track records its
 * starting transform in begin(), and later steps are worked out from that record rather than from
 * the last frame, so errors do not build up. Punch and shake supply only offset(); OffsetTrack
 * adds it to the start.
 */
#include "engine/tween/tracks.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/random.h"

namespace engine {

Quat lookRotation(const Vec3& direction, const Vec3& up) {
    Vec3 d = glm::normalize(direction);
    Vec3 u = glm::length(up) > 0 ? glm::normalize(up) : Vec3(0, 1, 0);
    // A direction along the up vector leaves the sideways axis undefined. Looking straight up with
    // up (0, 1, 0) switches to (0, 0, 1); looking along z switches to x.
    if (std::abs(glm::dot(d, u)) > 0.9999f)
        u = std::abs(d.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    return glm::normalize(glm::quatLookAtRH(d, u));
}

void LookTrack::begin() {
    from_ = o_.rotation();
    Vec3 dir = point_ - o_.position();
    // Standing on the point there is nowhere to look: it keeps its rotation.
    to_ = glm::length(dir) > 1e-6f ? lookRotation(dir, up_) : from_;
}

void OffsetTrack::begin() {
    startVec_ = part_ == TransformPart::Position ? o_.localPosition() : o_.localScale();
    startRot_ = o_.localRotation();
}

void OffsetTrack::place(const Vec3& off) {
    switch (part_) {
        case TransformPart::Position:
            o_.setLocalPosition(startVec_ + off);
            break;
        case TransformPart::Scale:
            o_.setLocalScale(startVec_ + off);
            break;
        case TransformPart::Rotation:
            // A zero offset puts back the stored rotation itself, with no rounding from a
            // multiplication.
            o_.setLocalRotation(off == Vec3(0) ? startRot_ : startRot_ * quatFromEuler(off));
            break;
    }
}

Vec3 PunchTrack::offset(float e) const {
    constexpr float kTwoPi = 6.28318530718f;
    float u = std::clamp(e, 0.0f, 1.0f);
    float wave = std::sin(kTwoPi * static_cast<float>(std::max(1, vibrato_)) * u);
    if (wave < 0) wave *= std::clamp(elasticity_, 0.0f, 1.0f);
    // With vibrato 2 and u = 0.125 the sine peaks at 1, and the fade leaves 0.875 of the amount.
    return amount_ * wave * (1 - u);
}

ShakeTrack::ShakeTrack(Object& o, TransformPart part, Vec3 strength, int vibrato, float randomness,
                       bool fadeOut)
    : OffsetTrack(o, part),
      strength_(strength),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut),
      jolts_(static_cast<size_t>(std::max(1, vibrato)) + 2, Vec3(0)) {}

void ShakeTrack::begin() {
    OffsetTrack::begin();
    TweenRandom rng(seed);
    const size_t n = jolts_.size() - 1;  // the first and the last stay at rest
    const float wild = randomness_ / 180.0f;
    for (size_t k = 1; k < n; ++k) {
        float side = k % 2 ? 1.0f : -1.0f;
        // For vibrato 10, n is 11: the first jolt keeps its full strength and the tenth keeps 0.1.
        float strengthLeft =
            fadeOut_ ? 1.0f - static_cast<float>(k - 1) / static_cast<float>(n - 1) : 1.0f;
        Vec3 dir;
        for (int a = 0; a < 3; ++a) dir[a] = (1 - wild) * side + wild * rng.signedUnit();
        jolts_[k] = strength_ * dir * strengthLeft;
    }
}

Vec3 ShakeTrack::offset(float e) const {
    const size_t n = jolts_.size() - 1;
    float pos = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(n);
    // At e = 1 pos equals n; the limit keeps k + 1 on the last entry, which is rest.
    size_t k = std::min(static_cast<size_t>(pos), n - 1);
    return mixValue(jolts_[k], jolts_[k + 1], pos - static_cast<float>(k));
}

}  // namespace engine
