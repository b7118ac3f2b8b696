/*
 * Plays clips of keys and timed messages on an object and its surroundings, and reads and writes
 * them as JSON. setTrigger() sorts the clip's keys into one track per object and property, then
 * update() advances the clock and evaluate() applies the tracks, sends the due events and ends the
 * clip. Both switching objects and sending messages can call back into the same animator.
 * generation_ guards against that: it changes at each restart, stop and evaluation, and a pass
 * that finds it changed gives up without storing its tracks.
 */
#include "engine/render/animator.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

REFUGIO_COMPONENT(Animator, t) {
    t.field("clips", &Animator::clips);
    t.field("playOnEnable", &Animator::playOnEnable);
    t.op("setTrigger", &Animator::setTrigger);
}

// Looks at every entry because the lists need not be in time order. An empty clip has length 0 and
// ends inside the setTrigger() call that starts it.
float AnimationClip::length() const {
    float end = 0;
    for (const auto& k : keys) end = std::max(end, k.time);
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

bool Animator::hasTrigger(std::string_view trigger) const {
    return std::any_of(clips.begin(), clips.end(), [&](auto& c) { return c.trigger == trigger; });
}

// playing_ is an index into the public `clips`, so that list must not be shortened or reordered
// while a clip plays.
std::string Animator::playingTrigger() const {
    return playing_ >= 0 ? clips[static_cast<size_t>(playing_)].trigger : std::string();
}

void Animator::setTrigger(const std::string& trigger) {
    // With two clips of the same trigger, the first in the list is played.
    auto it =
        std::find_if(clips.begin(), clips.end(), [&](auto& c) { return c.trigger == trigger; });
    if (it == clips.end()) {
        log("Animator on '" + object().path() + "' has no trigger \"" + trigger + "\"");
        return;
    }
    playing_ = static_cast<int>(it - clips.begin());
    time_ = 0;
    ++generation_;
    tracks_.clear();
    // A copy, so that sorting leaves the clip's own list in its written order. The stable sort
    // keeps events of equal time in that order too.
    events_ = it->events;
    std::stable_sort(
        events_.begin(), events_.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    eventsSent_ = 0;
    for (const AnimationKey& k : it->keys) {
        // Key targets are looked up once, here; an object created later under that path is not
        // picked up until the next trigger. Event targets are looked up when sent.
        Object* target = resolve(k.target);
        if (!target) continue;
        // Compares the objects found, not the path texts, so two spellings that lead to the same
        // object share one track.
        auto tr = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) {
            return t.target.get() == target && t.property == k.property;
        });
        if (tr == tracks_.end()) {
            tracks_.push_back(Track{Ref<Object>(target), k.property, {}, 0});
            // push_back may move the storage, so the iterator is taken afresh.
            tr = tracks_.end() - 1;
        }
        tr->keys.push_back(k);
    }
    for (Track& t : tracks_)
        std::stable_sort(
            t.keys.begin(), t.keys.end(),
            [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    // Applies keys and sends events at time 0 now, without waiting for the next update().
    evaluate();
}

void Animator::update() {
    if (playing_ < 0) return;
    time_ += runtime().time().delta;
    evaluate();
}

void Animator::onEnable() {
    if (!playOnEnable.empty()) setTrigger(playOnEnable);
}

void Animator::onDisable() {
    playing_ = -1;
    // Tells an evaluate() still running further up the call stack to stop, as when one of its keys
    // switched this object off.
    ++generation_;
    tracks_.clear();
    events_.clear();
}

Object* Animator::resolve(const std::string& target) {
    if (target.empty()) return &object();
    if (target.front() == '/') return runtime().findPath(std::string_view(target).substr(1));
    return object().child(target);
}

bool Animator::sendEvents(unsigned generation) {
    while (eventsSent_ < events_.size() && events_[eventsSent_].time <= time_) {
        // The index moves on before the message goes, so the event cannot be sent twice. After a
        // slow frame the loop sends all the events passed, in order.
        const AnimationEvent e = events_[eventsSent_++];  // the receiver may restart the clip
        if (Object* target = resolve(e.target))
            target->send(e.message);
        else
            log("Animator on '" + object().path() + "': no object \"" + e.target +
                "\" for the event \"" + e.message + "\"");
        // A restart has replaced events_ and reset eventsSent_, so this loop must not go on with
        // them.
        if (generation != generation_ || playing_ < 0) return false;
    }
    return true;
}

void Animator::evaluate() {
    // Switching a child on or off runs its hooks, which may set a trigger here or switch this
    // animator off: the tracks are worked on aside and kept only if nothing restarted them.
    std::vector<Track> tracks = std::move(tracks_);
    tracks_.clear();
    const unsigned generation = ++generation_;
    for (Track& tr : tracks) {
        if (generation != generation_) return;
        Object* o = tr.target.get();
        if (!o) continue;
        const auto& keys = tr.keys;
        if (tr.property == AnimatedProperty::Active) {
            // Applies each switch once. If a slow frame passes several, they run in order and the
            // last one stands; between keys, other code may switch the object without being
            // overruled.
            while (tr.switchesDone < keys.size() && keys[tr.switchesDone].time <= time_)
                o->setActive(keys[tr.switchesDone++].active);
            continue;
        }
        // Leaves the property alone before its first key, and also guarantees b is at least 1
        // below, so that keys[b - 1] exists.
        if (keys.empty() || time_ < keys.front().time) continue;
        // The pair of keys around the clip time; past the last key, the last one alone.
        size_t b = 0;
        while (b < keys.size() && keys[b].time <= time_) ++b;
        // With keys at 0 and 0.5 and the time at 0.2, b is 1 and f is 0.4, so a height going from
        // 0 to 12 stands at 4.8. Past the last key both ends are the same key, the span is 0 and f
        // is 1. Of two keys at the same time, the later in the list wins once it is reached.
        const AnimationKey& from = keys[b - 1];
        const AnimationKey& to = b < keys.size() ? keys[b] : from;
        float span = to.time - from.time;
        float f = span > 0 ? (time_ - from.time) / span : 1.0f;
        switch (tr.property) {
            case AnimatedProperty::LocalPosition:
                o->setLocalPosition(glm::mix(from.value, to.value, f));
                break;
            case AnimatedProperty::LocalScale:
                o->setLocalScale(glm::mix(from.value, to.value, f));
                break;
            case AnimatedProperty::LocalRotation:
                o->setLocalRotation(
                    glm::slerp(quatFromEuler(from.value), quatFromEuler(to.value), f));
                break;
            // Handled before the switch; listed so that every property has a case.
            case AnimatedProperty::Active:
                break;
        }
    }
    // Checked again for the last track, whose hooks run after the loop's own test. Events follow
    // the keys, so receivers find the objects already in this moment's pose.
    if (generation != generation_ || playing_ < 0) return;
    // The tracks are set aside while the messages go: a receiver may set a trigger here.
    if (!sendEvents(generation)) return;
    // Tested after the sending, so an event at the very end still goes out. The tracks are then
    // dropped, and the objects keep their last values.
    if (time_ >= clips[static_cast<size_t>(playing_)].length())
        playing_ = -1;
    else
        tracks_ = std::move(tracks);
}

void FieldCodec<AnimationKey>::read(AnimationKey& v, const Json& j, ReadContext& ctx) {
    // Starting from defaults means a failed read leaves no remains of an earlier key.
    v = AnimationKey{};
    if (!j.is_object()) {
        ctx.error("expected an animation key {\"property\", \"time\", \"value\"}, found " +
                  detail::describe(j));
        return;
    }
    if (auto it = j.find("target"); it != j.end())
        FieldCodec<std::string>::read(v.target, *it, ctx);
    auto prop = j.find("property");
    auto time = j.find("time");
    auto value = j.find("value");
    if (prop == j.end() || time == j.end() || value == j.end()) {
        ctx.error("an animation key needs \"property\", \"time\" and \"value\"");
        return;
    }
    if (!FieldCodec<AnimatedProperty>::parse(v.property, *prop)) {
        FieldCodec<AnimatedProperty>::read(v.property, *prop, ctx);  // reports it
        return;  // the value cannot be read without knowing what it is
    }
    FieldCodec<float>::read(v.time, *time, ctx);
    if (v.time < 0) {
        ctx.error("an animation key's time cannot be negative");
        v.time = 0;
    }
    // The property decides the type of "value": true or false for "active", three numbers for the
    // others. It therefore has to be read first.
    if (v.property == AnimatedProperty::Active)
        FieldCodec<bool>::read(v.active, *value, ctx);
    else
        FieldCodec<Vec3>::read(v.value, *value, ctx);
}

Json FieldCodec<AnimationKey>::write(const AnimationKey& v) {
    Json out{{"target", v.target},
             {"property", FieldCodec<AnimatedProperty>::write(v.property)},
             {"time", v.time}};
    out["value"] =
        v.property == AnimatedProperty::Active ? Json(v.active) : FieldCodec<Vec3>::write(v.value);
    return out;
}

void FieldCodec<AnimationClip>::read(AnimationClip& v, const Json& j, ReadContext& ctx) {
    v = AnimationClip{};
    // Only "trigger" is required; a clip without "keys" may consist of events alone.
    if (!j.is_object() || !j.contains("trigger")) {
        ctx.error("expected an animation clip {\"trigger\", \"keys\"}, found " +
                  detail::describe(j));
        return;
    }
    FieldCodec<std::string>::read(v.trigger, j["trigger"], ctx);
    if (auto it = j.find("keys"); it != j.end())
        FieldCodec<std::vector<AnimationKey>>::read(v.keys, *it, ctx);
    if (auto it = j.find("events"); it != j.end())
        FieldCodec<std::vector<AnimationEvent>>::read(v.events, *it, ctx);
}

Json FieldCodec<AnimationClip>::write(const AnimationClip& v) {
    Json out{{"trigger", v.trigger},
             {"keys", FieldCodec<std::vector<AnimationKey>>::write(v.keys)}};
    // Left out when empty, which reads back as the same empty list.
    if (!v.events.empty()) out["events"] = FieldCodec<std::vector<AnimationEvent>>::write(v.events);
    return out;
}

void FieldCodec<AnimationEvent>::read(AnimationEvent& v, const Json& j, ReadContext& ctx) {
    v = AnimationEvent{};
    if (!j.is_object() || !j.contains("time") || !j.contains("message")) {
        ctx.error("expected an animation event {\"time\", \"message\"}, found " +
                  detail::describe(j));
        return;
    }
    FieldCodec<float>::read(v.time, j["time"], ctx);
    if (v.time < 0) {
        ctx.error("an animation event's time cannot be negative");
        v.time = 0;
    }
    FieldCodec<std::string>::read(v.message, j["message"], ctx);
    // Covers just the empty string; a value of another type is left to the string reader above.
    if (j["message"].is_string() && v.message.empty())
        ctx.error("an animation event needs the name of a message");
    if (auto it = j.find("target"); it != j.end())
        FieldCodec<std::string>::read(v.target, *it, ctx);
    // Unknown names are reported here, so a misspelt "target" does not quietly send the message to
    // the animator's own object.
    for (auto& [k, _] : j.items())
        if (k != "time" && k != "message" && k != "target")
            ctx.error("an animation event has no \"" + k + "\" (it has time, message, target)");
}

Json FieldCodec<AnimationEvent>::write(const AnimationEvent& v) {
    Json out{{"time", v.time}, {"message", v.message}};
    // An absent target reads back as "", the animator's own object.
    if (!v.target.empty()) out["target"] = v.target;
    return out;
}

}  // namespace engine
