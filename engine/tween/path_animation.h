#pragma once
// A path the designer lays out for an object (a toy car on its track): markers or world
// points, walked from wherever the object stands when it is played.

#include <vector>

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace engine {

class PathAnimation : public Component {
  public:
    std::vector<Ref<Object>> waypoints;  // markers: their world positions when it starts
    std::vector<Vec3> points;            // world points, used when there are no markers
    float duration = 5;                  // seconds for one pass
    float delay = 0;
    Ease ease = Ease::Linear;
    bool smooth = false;  // a curve through the points instead of straight lines
    bool closed = false;  // back to the start at the end of each pass
    bool orient = false;  // the object faces the way it goes
    int loops = 1;        // passes; -1 endless
    LoopType loopType = LoopType::Restart;
    bool playOnStart = false;

    void start() override;
    // Starts a new run from where the object stands, or goes on after a pause.
    void play();
    // Holds it where it is, to go on at the next play.
    void pause();
    // Ends the run where it is; the next play starts over from there.
    void stop();
    bool playing() const { return run_.active() && !run_.paused(); }
    bool paused() const { return run_.paused(); }

  private:
    std::vector<Vec3> route() const;
    Tween run_;
};

}  // namespace engine
