#pragma once
// A backend that keeps a list of what it was asked to do: tests read it and the headless
// runner turns it into "sound" events.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct AudioEvent {
    enum class Kind { Play, OneShot, Stop, Volume, MasterVolume, End };
    Kind kind = Kind::Play;
    SoundSourceId source = 0;  // 0 for the master volume
    std::string label;         // the source's object path ("" for the master volume)
    std::string clip;          // Play and OneShot
    float volume = 0;          // Play, OneShot, Volume, MasterVolume
    bool loop = false;         // Play
    float delay = 0;           // Play
};

const char* audioEventKindName(AudioEvent::Kind k);

class RecordingAudioBackend : public AudioBackend {
  public:
    void play(SoundSourceId source, const std::string& label, const AudioClip& clip, float volume,
              bool loop, float delay) override;
    void playOneShot(SoundSourceId source, const std::string& label, const AudioClip& clip,
                     float volume) override;
    void stop(SoundSourceId source) override;
    void setVolume(SoundSourceId source, float volume) override;
    void setMasterVolume(float volume) override;
    void ended(SoundSourceId source) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void clear() { events_.clear(); }
    // Called with each event as it is recorded.
    std::function<void(const AudioEvent&)> onEvent;

  private:
    void record(AudioEvent e);
    std::map<SoundSourceId, std::string> labels_;
    std::vector<AudioEvent> events_;
};

}  // namespace engine
