/*
 * Plays the engine's sounds on SDL_mixer channels. Opening sets up the audio subsystem and device,
 * and the destructor takes them down again. A play call loads or reuses the clip, then either
 * starts it on a free channel or queues it until update() finds it due. A map records which source
 * last used each channel, and volume changes and stops go through that map. A channel's loudness
 * is the source volume times the sound's own scale times the master volume.
 */
#include "app/window/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace refugio::window {

namespace {
bool gOpen = false;  // the mixer is one per process
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// NaN is caught first because clamp would pass it through, and it would then reach the integer
// conversion in applyVolume().
float clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

MixerAudioBackend::MixerAudioBackend(FileOf files, LogFn log)
    : files_(std::move(files)), log_(std::move(log)) {}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(FileOf files, LogFn log,
                                                           std::string& error) {
    if (gOpen) {
        error = "the mixer is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound system: ") + SDL_GetError();
        return nullptr;
    }
    // Without the OGG decoder WAV still plays; an OGG clip is then logged as unreadable.
    Mix_Init(MIX_INIT_OGG);
    // A failed open undoes the steps already taken, in reverse order, and leaves gOpen false so
    // that a later attempt can succeed.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kFirstChannels);
    gOpen = true;
    return std::unique_ptr<MixerAudioBackend>(
        new MixerAudioBackend(std::move(files), std::move(log)));
}

// Channels are halted before their chunks are freed, and the chunks are freed while the mixer is
// still open.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

// A failed load is stored as null, so the file is tried and the message logged only once per clip
// name.
Mix_Chunk* MixerAudioBackend::chunk(const engine::AudioClip& clip) {
    auto it = chunks_.find(clip.name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    std::filesystem::path file = files_ ? files_(clip.name) : std::filesystem::path{};
    std::string why;
    if (file.empty()) {
        why = "it has no sound file";
    } else {
        c = Mix_LoadWAV(file.string().c_str());
        if (!c) why = file.string() + ": " + Mix_GetError();
    }
    if (!c && log_) log_("Sound '" + clip.name + "' is silent: " + why);
    chunks_.emplace(clip.name, c);
    return c;
}

void MixerAudioBackend::applyVolume(int channel) {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    // With source volume 0.5, scale 1 and master 0.5 this gives 0.25, which is 32 of the mixer's
    // 128.
    float v = clamp01(volumes_[it->second.source] * it->second.scale * master_);
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

int MixerAudioBackend::start(engine::SoundSourceId source, Mix_Chunk* c, bool loop, float scale,
                             bool oneShot) {
    if (!c) return -1;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // Passing -1 to Mix_AllocateChannels only asks for the count. When no channel is free the pool
    // doubles, 32 to 64 to 128 to 256, and the play is tried once more.
    if (ch < 0 && Mix_AllocateChannels(-1) < kMostChannels) {
        Mix_AllocateChannels(std::min(Mix_AllocateChannels(-1) * 2, kMostChannels));
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch < 0) return -1;  // every channel busy: this sound is dropped
    // The channel may have been another source's before it finished; it is this one's now.
    channels_[ch] = ChannelUse{source, scale, oneShot};
    applyVolume(ch);
    return ch;
}

// Cancels the source's queued plays and halts its clip but leaves its one-shots sounding, so that
// play() can replace a clip without cutting them off.
void MixerAudioBackend::stopClip(engine::SoundSourceId source) {
    std::erase_if(pending_, [&](const Pending& p) { return p.source == source; });
    for (auto it = channels_.begin(); it != channels_.end();) {
        if (it->second.source == source && !it->second.oneShot) {
            Mix_HaltChannel(it->first);
            it = channels_.erase(it);
        } else {
            ++it;
        }
    }
}

void MixerAudioBackend::play(engine::SoundSourceId source, const std::string&,
                             const engine::AudioClip& clip, float volume, bool loop, float delay) {
    stopClip(source);
    // Stored before starting, because applyVolume() reads the source volume from this map. A
    // delayed play therefore starts at whatever volume the source has by then.
    volumes_[source] = clamp01(volume);
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    // The clip is already loaded at this point, so update() only has to look it up by name.
    if (delay > 0) {
        auto due = now_() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(delay));
        pending_.push_back(Pending{source, clip.name, loop, due});
        return;
    }
    start(source, c, loop, 1, false);
}

void MixerAudioBackend::playOneShot(engine::SoundSourceId source, const std::string&,
                                    const engine::AudioClip& clip, float volume) {
    // The service hands the one-shot's own volume (source volume times its scale); keep the
    // scale so later source volume changes carry over.
    float base = volumes_.count(source) ? volumes_[source] : 1.0f;
    // With source volume 0.5 and a one-shot volume of 0.25 the scale is 0.5; raising the source to
    // 1 later brings the one-shot to 0.5. A base of 0 gives scale 0 instead of a division by zero.
    float scale = base > 0 ? clamp01(volume) / base : 0.0f;
    // Without an entry, applyVolume() would create one holding 0 and the one-shot would be silent.
    if (!volumes_.count(source)) volumes_[source] = 1;
    start(source, chunk(clip), false, scale, true);
}

void MixerAudioBackend::stop(engine::SoundSourceId source) {
    stopClip(source);
    // stopClip() has dealt with queued plays and the clip; this pass halts the one-shots that
    // remain.
    for (auto it = channels_.begin(); it != channels_.end();) {
        if (it->second.source == source) {
            Mix_HaltChannel(it->first);
            it = channels_.erase(it);
        } else {
            ++it;
        }
    }
}

void MixerAudioBackend::setVolume(engine::SoundSourceId source, float volume) {
    volumes_[source] = clamp01(volume);
    for (auto& [ch, use] : channels_)
        if (use.source == source) applyVolume(ch);
}

void MixerAudioBackend::setMasterVolume(float volume) {
    master_ = clamp01(volume);
    for (auto& [ch, use] : channels_) applyVolume(ch);
}

void MixerAudioBackend::update() {
    auto now = now_();
    std::vector<Pending> due;
    // Due plays are taken out of the queue first and started afterwards, so each starts only once.
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.due > now) return false;
        due.push_back(p);
        return true;
    });
    for (const Pending& p : due) start(p.source, chunks_[p.clip], p.loop, 1, false);
}

std::vector<int> MixerAudioBackend::channelsOf(engine::SoundSourceId source) const {
    std::vector<int> out;
    // Entries stay in the map after a sound ends, until the channel is reused or the source
    // stopped, so the mixer is asked whether the channel is still playing.
    for (auto& [ch, use] : channels_)
        if (use.source == source && Mix_Playing(ch)) out.push_back(ch);
    return out;
}

int MixerAudioBackend::soundingChannels(engine::SoundSourceId source) const {
    return static_cast<int>(channelsOf(source).size());
}

bool MixerAudioBackend::waiting(engine::SoundSourceId source) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const Pending& p) { return p.source == source; });
}

int MixerAudioBackend::channelVolume(int channel) const {
    // A volume of -1 reads the current value without changing it.
    return Mix_Volume(channel, -1);
}

}  // namespace refugio::window
