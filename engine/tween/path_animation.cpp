/*
 * Exposes a designer's path settings as component fields and runs them as a single followPath
 * tween. play() either resumes the run it holds or builds a new one from the current fields;
 * pause() and stop() act on that same handle.
 */
#include "engine/tween/path_animation.h"

#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

namespace engine {

REFUGIO_COMPONENT(PathAnimation, t) {
    t.field("waypoints", &PathAnimation::waypoints);
    t.field("points", &PathAnimation::points);
    t.field("duration", &PathAnimation::duration);
    t.field("delay", &PathAnimation::delay);
    t.field("ease", &PathAnimation::ease);
    t.field("smooth", &PathAnimation::smooth);
    t.field("closed", &PathAnimation::closed);
    t.field("orient", &PathAnimation::orient);
    t.field("loops", &PathAnimation::loops);
    t.field("loopType", &PathAnimation::loopType);
    t.field("playOnStart", &PathAnimation::playOnStart);
    t.op("play", &PathAnimation::play);
    t.op("pause", &PathAnimation::pause);
    t.op("stop", &PathAnimation::stop);
}

void PathAnimation::start() {
    if (playOnStart) play();
}

std::vector<Vec3> PathAnimation::route() const {
    std::vector<Vec3> out;
    // Positions are copied now, so a marker that moves later does not bend a run under way.
    for (const Ref<Object>& w : waypoints)
        if (Object* o = w.get()) out.push_back(o->position());
    // Markers the scene names but that are gone leave the plain points to stand in.
    if (out.empty()) out = points;
    return out;
}

void PathAnimation::play() {
    // While a run is active, changed fields have no effect; they are read when the next run is
    // built.
    if (run_.active()) {
        run_.play();
        return;
    }
    run_ = tween::followPath(object(), route(), duration, PathOptions{smooth, closed, orient})
               .setEase(ease)
               .setDelay(delay)
               .setLoops(loops, loopType)
               .setOwner(*this);
}

void PathAnimation::pause() {
    run_.pause();
}

void PathAnimation::stop() {
    run_.kill();
}

}  // namespace engine
