#pragma once
// An animation controller with named triggers. Each clip belongs to one trigger and is a list
// of keys: at a time after the trigger, a child (or the object itself) has a local position,
// rotation or scale, or is switched on or off. Positions and scales move in a straight line
// between two keys of the same child and property, rotations turn the shortest way; before
// its first key a property is left alone and after its last key it keeps that key's value.
// Switching keys take effect when their time is reached. Setting a trigger starts its clip
// from the beginning, cutting off whatever clip was playing.
//
//   { "type": "Animator", "clips": [ { "trigger": "anotar", "keys": [
//       { "target": "Lapiz", "property": "localPosition", "time": 0,   "value": [0, 0, 0] },
//       { "target": "Lapiz", "property": "localPosition", "time": 0.5, "value": [0, 12, 0] },
//       { "target": "Lapiz", "property": "localRotation", "time": 0.5, "value": [0, 0, 30] },
//       { "target": "Marca", "property": "active",        "time": 0.4, "value": true } ] } ] }
//
// "target" is a path below the animator's object ("" or absent: the object itself), or with a
// leading "/" a path from the scene's roots (a door the animation of its doorway swings); a
// target that is missing when the trigger fires is skipped. Rotations are local Euler degrees.
//
// A clip may also send named messages at given times, so that scene data can call an
// operation of a component when a moment of the animation comes (a tool at work that swaps
// the models it has cut through when its stroke ends):
//
//   { "trigger": "cortar", "keys": [...],
//     "events": [ { "time": 2.5, "message": "cambiaso", "target": "/Rejilla" } ] }
//
// An event's "target" is a path below the animator's object, "" (or absent) for the object
// itself, or, with a leading "/", a path from the scene's roots. Each event is sent once per
// playing of its clip, in time order, when the clip time reaches it. `playOnEnable` names a
// trigger set each time the animator becomes enabled on an active object (the object shown).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/enum_codec.h"

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale, Active };

struct AnimationKey {
    std::string target;  // below the animator's object; "" itself; "/A/B" from the scene roots
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    float time = 0;       // seconds after the trigger
    Vec3 value{0};        // position, Euler degrees or scale
    bool active = false;  // for "active" keys
};

// A named message sent to an object when the clip time reaches `time`.
struct AnimationEvent {
    float time = 0;
    std::string message;
    std::string target;  // below the animator's object; "" itself; "/A/B" from the scene roots
};

struct AnimationClip {
    std::string trigger;
    std::vector<AnimationKey> keys;
    std::vector<AnimationEvent> events{};  // by time or not; sent in time order
    float length() const;                  // the time of its last key or event
};

class Animator : public Component {
  public:
    std::vector<AnimationClip> clips;
    std::string playOnEnable;  // a trigger set whenever it is enabled; "" for none

    // Starts the clip of that trigger; an unknown trigger changes nothing and is logged.
    void setTrigger(const std::string& trigger);
    bool hasTrigger(std::string_view trigger) const;
    bool isPlaying() const { return playing_ >= 0; }
    // The trigger of the clip playing, "" when none plays.
    std::string playingTrigger() const;
    float clipTime() const { return time_; }

    void update() override;
    void onEnable() override;
    void onDisable() override;  // an animator switched off forgets its clip

  private:
    struct Track {
        Ref<Object> target;
        AnimatedProperty property;
        std::vector<AnimationKey> keys;  // by time
        size_t switchesDone = 0;         // "active" keys already applied
    };
    void evaluate();
    // Sends the events now due; false when one of them restarted or stopped the clip.
    bool sendEvents(unsigned generation);
    // A key's or an event's target: "" itself, a path below it, "/A/B" from the scene roots.
    Object* resolve(const std::string& target);

    int playing_ = -1;
    std::vector<AnimationEvent> events_;  // of the clip playing, by time
    size_t eventsSent_ = 0;
    unsigned generation_ = 0;  // changes whenever the clip is restarted or dropped
    float time_ = 0;
    std::vector<Track> tracks_;
};

template <>
struct FieldCodec<AnimatedProperty> : EnumCodec<FieldCodec<AnimatedProperty>, AnimatedProperty> {
    static constexpr const char* typeName = "animated property";
    static constexpr EnumWord<AnimatedProperty> words[] = {
        {AnimatedProperty::LocalPosition, "localPosition"},
        {AnimatedProperty::LocalRotation, "localRotation"},
        {AnimatedProperty::LocalScale, "localScale"},
        {AnimatedProperty::Active, "active"}};
};

template <>
struct FieldCodec<AnimationKey> {
    static const char* name() { return "animation key"; }
    static void read(AnimationKey& v, const Json& j, ReadContext& ctx);
    static Json write(const AnimationKey& v);
};

template <>
struct FieldCodec<AnimationEvent> {
    static const char* name() { return "animation event"; }
    static void read(AnimationEvent& v, const Json& j, ReadContext& ctx);
    static Json write(const AnimationEvent& v);
};

template <>
struct FieldCodec<AnimationClip> {
    static const char* name() { return "animation clip"; }
    static void read(AnimationClip& v, const Json& j, ReadContext& ctx);
    static Json write(const AnimationClip& v);
};

}  // namespace engine
