#pragma once
// Sound through SDL2_mixer. Each source's clip and one-shots play on mixer channels; clips
// come from the files the content names (WAV or OGG). A clip that is missing or cannot be
// read is logged once and plays as silence.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace refugio::window {

class MixerAudioBackend : public engine::AudioBackend {
  public:
    using FileOf = std::function<std::filesystem::path(const std::string& clipName)>;
    using LogFn = std::function<void(const std::string&)>;

    // Opens the sound device; null, with the reason, when there is none (then the game runs
    // silent). One mixer backend at a time.
    static std::unique_ptr<MixerAudioBackend> open(FileOf files, LogFn log, std::string& error);
    ~MixerAudioBackend() override;

    void play(engine::SoundSourceId source, const std::string& label, const engine::AudioClip& clip,
              float volume, bool loop, float delay) override;
    void playOneShot(engine::SoundSourceId source, const std::string& label,
                     const engine::AudioClip& clip, float volume) override;
    void stop(engine::SoundSourceId source) override;
    void setVolume(engine::SoundSourceId source, float volume) override;
    void setMasterVolume(float volume) override;

    // Starts the delayed plays that are due; the window calls it every frame.
    void update();
    // Delays count on this clock (the steady clock unless a test sets one).
    using Now = std::function<std::chrono::steady_clock::time_point()>;
    void setClock(Now now) { now_ = std::move(now); }

    // --- what is sounding, for the window's own checks and tests ---
    int soundingChannels(engine::SoundSourceId source) const;
    bool waiting(engine::SoundSourceId source) const;  // a delayed play not started yet
    int channelVolume(int channel) const;              // 0..128 as the mixer has it
    std::vector<int> channelsOf(engine::SoundSourceId source) const;

  private:
    MixerAudioBackend(FileOf files, LogFn log);
    struct ChannelUse {
        engine::SoundSourceId source;
        float scale;  // one-shot volume scale over the source's volume; 1 for the clip
        bool oneShot;
    };
    struct Pending {
        engine::SoundSourceId source;
        std::string clip;
        bool loop;
        std::chrono::steady_clock::time_point due;
    };
    Mix_Chunk* chunk(const engine::AudioClip& clip);
    int start(engine::SoundSourceId source, Mix_Chunk* c, bool loop, float scale, bool oneShot);
    void applyVolume(int channel);
    void stopClip(engine::SoundSourceId source);

    FileOf files_;
    LogFn log_;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: silent, already logged
    std::map<int, ChannelUse> channels_;
    std::map<engine::SoundSourceId, float> volumes_;
    std::vector<Pending> pending_;
    float master_ = 1;
    Now now_ = [] { return std::chrono::steady_clock::now(); };
};

}  // namespace refugio::window
