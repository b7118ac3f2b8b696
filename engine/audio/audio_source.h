#pragma once
// A sound source on an object. It keeps what to play and how loud; the audio service keeps
// what is playing and speaks to the backend (the mixer in the window, a recorder headless).

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};
using ClipPtr = std::shared_ptr<AudioClip>;

class AudioSource : public Component {
  public:
    ClipPtr clip;
    float volume = 1;  // 0..1; may change every frame (tweens, sliders): the service follows it
    bool loop = false;
    bool playOnAwake = false;  // plays each time it becomes enabled

    // Plays `clip` from its start, cutting off what this source played before. A source that
    // is switched off (or on an inactive object) does not play; that is logged.
    void play();
    void playDelayed(float seconds);
    // `oneShot` once at volume × volumeScale, over whatever else this source plays; it stops
    // with the source.
    void playOneShot(const ClipPtr& oneShot, float volumeScale = 1);
    void stop();
    // The clip is playing or waiting for its delay. Headless: until its length has passed in
    // game time; a looping clip until stopped. One-shots do not count.
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;  // a source switched off, deactivated or destroyed stops
};

}  // namespace engine
