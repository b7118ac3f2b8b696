#pragma once
// The kinds of change a tween makes: a value through a getter and a setter, turns, looks,
// punches and shakes of a transform.

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace engine {

inline float mixValue(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 mixValue(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
inline Color mixValue(const Color& a, const Color& b, float t) {
    return lerp(a, b, t);
}
// The shortest way round.
inline Quat mixValue(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, t);
}

// A rotation whose local -Z looks along `direction` with its top towards `up`; straight up or
// down, another up is taken.
Quat lookRotation(const Vec3& direction, const Vec3& up);

// A value read and written through a getter and a setter, eased from its value at the start.
template <class T>
class ValueTrack : public Track {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    ValueTrack(Getter get, Setter set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void begin() override { from_ = get_(); }
    void apply(float e) override { set_(mixValue(from_, to_, e)); }
    void finish(bool atEnd) override { set_(atEnd ? to_ : from_); }

  private:
    Getter get_;
    Setter set_;
    T from_{};
    T to_;
};

// Turns by degrees about the object's own axes, added to its local rotation at the start.
class TurnTrack : public Track {
  public:
    TurnTrack(Object& o, Vec3 degrees) : o_(o), degrees_(degrees) {}
    void begin() override { from_ = o_.localRotation(); }
    void apply(float e) override { o_.setLocalRotation(from_ * quatFromEuler(degrees_ * e)); }

  private:
    Object& o_;
    Vec3 degrees_;
    Quat from_{1, 0, 0, 0};
};

// Turns the object's world rotation to look at a point, the shortest way.
class LookTrack : public Track {
  public:
    LookTrack(Object& o, Vec3 point, Vec3 up) : o_(o), point_(point), up_(up) {}
    void begin() override;
    void apply(float e) override { o_.setRotation(glm::slerp(from_, to_, e)); }
    void finish(bool atEnd) override { o_.setRotation(atEnd ? to_ : from_); }

  private:
    Object& o_;
    Vec3 point_, up_;
    Quat from_{1, 0, 0, 0}, to_{1, 0, 0, 0};
};

enum class TransformPart : unsigned char { Position, Rotation, Scale };

// An offset about the local position, rotation (degrees about the own axes) or scale the
// object had at the start; it ends exactly there.
class OffsetTrack : public Track {
  public:
    OffsetTrack(Object& o, TransformPart part) : o_(o), part_(part) {}
    void begin() override;
    void apply(float e) override { place(offset(e)); }
    void finish(bool) override { place(Vec3(0)); }

  protected:
    virtual Vec3 offset(float e) const = 0;

  private:
    void place(const Vec3& off);
    Object& o_;
    TransformPart part_;
    Vec3 startVec_{0};
    Quat startRot_{1, 0, 0, 0};
};

// A blow that swings back and forth, dying away: `vibrato` swings over the tween; elasticity
// 0 never swings past the start, 1 swings as far the other way.
class PunchTrack : public OffsetTrack {
  public:
    PunchTrack(Object& o, TransformPart part, Vec3 amount, int vibrato, float elasticity)
        : OffsetTrack(o, part), amount_(amount), vibrato_(vibrato), elasticity_(elasticity) {}

  protected:
    Vec3 offset(float e) const override;

  private:
    Vec3 amount_;
    int vibrato_;
    float elasticity_;
};

// Random jolts within `strength`: `vibrato` of them over the tween. randomness (degrees, 0 to
// 180) is how far each jolt strays from a plain back-and-forth; fadeOut makes them die away.
class ShakeTrack : public OffsetTrack {
  public:
    ShakeTrack(Object& o, TransformPart part, Vec3 strength, int vibrato, float randomness,
               bool fadeOut);
    void begin() override;

  protected:
    Vec3 offset(float e) const override;

  private:
    Vec3 strength_;
    float randomness_;
    bool fadeOut_;
    std::vector<Vec3> jolts_;  // from rest, through the jolts, back to rest
};

}  // namespace engine
