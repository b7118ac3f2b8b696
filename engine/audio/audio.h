#pragma once
// The audio service: what every source is playing, the master volume, and the backend that
// makes the sound. Components use AudioSource; front ends install a backend.
//
// Headless, a clip plays for its length in game time (AudioClip::length); a looping clip
// until stopped. A source's volume is followed once per frame, after the tweens, so a volume
// that a tween or a slider changes every frame reaches the backend at most once a frame and
// only when it changed.

#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/service.h"
#include "engine/core/tracked.h"

namespace engine {

class Audio : public Service {
  public:
    explicit Audio(Runtime& rt);

    // Null for silence. The new backend hears the current master volume at once.
    void setBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // One volume over all sound, 0..1; full until set. Reaches the backend when it changes.
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }

    // --- used by AudioSource ---
    void play(AudioSource& s, float delay);
    void playOneShot(AudioSource& s, const AudioClip& clip, float volumeScale);
    void stop(AudioSource& s);
    bool isPlaying(const AudioSource& s) const;
    // The clip or any one-shot still sounds.
    bool isSounding(const AudioSource& s) const;

    void onStage(Stage s) override;
    void onObjectDestroyed(Object& o) override;

  private:
    static constexpr double kForever = std::numeric_limits<double>::infinity();
    struct Voice {
        Ref<AudioSource> source;
        SoundSourceId id = 0;
        double clipEnd = -1;  // when the clip stops sounding (kForever when looping)
        std::vector<double> oneShotEnds;
        float sentVolume = 0;
        bool started = false;  // the backend has heard a play since the last stop
        bool endTold = true;   // the backend has heard that the clip came to its end
    };
    Voice& voiceOf(AudioSource& s);
    const Voice* findVoice(const AudioSource& s) const;
    double now() const;
    bool sounding(const Voice& v) const;

    std::shared_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    SoundSourceId nextId_ = 1;
    float master_ = 1;
};

}  // namespace engine
