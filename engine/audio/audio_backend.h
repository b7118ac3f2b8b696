#pragma once
// What the audio service asks of whatever makes the sound. Sources are numbered by the
// service; a backend never sees components.

#include <cstdint>
#include <string>

#include "engine/audio/audio_source.h"

namespace engine {

using SoundSourceId = uint64_t;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // `source` plays `clip` after `delay` seconds, replacing the clip it played before.
    // `label` names the source for people (its object's path).
    virtual void play(SoundSourceId source, const std::string& label, const AudioClip& clip,
                      float volume, bool loop, float delay) = 0;
    // `clip` once on `source`, over what it plays; volume is the source's volume × the scale.
    virtual void playOneShot(SoundSourceId source, const std::string& label, const AudioClip& clip,
                             float volume) = 0;
    // Everything `source` plays ends.
    virtual void stop(SoundSourceId source) = 0;
    // The source's volume changed (its one-shots keep their own scale on top of it).
    virtual void setVolume(SoundSourceId source, float volume) = 0;
    virtual void setMasterVolume(float volume) = 0;
    // The clip `source` played (not looping) came to its end by itself, as its length says.
    // A backend that mixes real sound knows it already; the others may mark it.
    virtual void ended(SoundSourceId /*source*/) {}
};

// Makes no sound and keeps nothing: what plays until a front end installs its backend.
class SilentAudioBackend : public AudioBackend {
  public:
    void play(SoundSourceId, const std::string&, const AudioClip&, float, bool, float) override {}
    void playOneShot(SoundSourceId, const std::string&, const AudioClip&, float) override {}
    void stop(SoundSourceId) override {}
    void setVolume(SoundSourceId, float) override {}
    void setMasterVolume(float) override {}
};

}  // namespace engine
