#pragma once
// The data side of a sound source; playback goes through the audio service.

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
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    // Playback state lives in the audio service.
};

}  // namespace engine
