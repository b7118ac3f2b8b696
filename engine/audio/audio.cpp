/*
 * Keeps a voice for each source that has played, holding the game times at which its clip and
 * one-shots end, and forwards plays, stops and volumes to the backend. Plays create or reuse the
 * voice; the Render stage then drops voices whose source is gone, reports ended clips and sends
 * changed volumes. Ends come from clip lengths, never from the backend.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
float clampVolume(float v) {
    // std::clamp would hand NaN back, so it is turned into silence first.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

Audio::Audio(Runtime& rt) : Service(rt), backend_(std::make_shared<SilentAudioBackend>()) {}

void Audio::setBackend(std::shared_ptr<AudioBackend> backend) {
    // Null becomes a silent backend, so backend_ can be called without a check.
    backend_ = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
    backend_->setMasterVolume(master_);
}

void Audio::setMasterVolume(float volume) {
    if (std::isnan(volume)) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == master_) return;
    master_ = volume;
    backend_->setMasterVolume(master_);
}

double Audio::now() const {
    return runtime().time().time;
}

Audio::Voice& Audio::voiceOf(AudioSource& s) {
    for (Voice& v : voices_)
        if (v.source.get() == &s) return v;
    Voice v;
    v.source.reset(&s);
    v.id = nextId_++;
    voices_.push_back(std::move(v));
    return voices_.back();
}

const Audio::Voice* Audio::findVoice(const AudioSource& s) const {
    for (const Voice& v : voices_)
        if (v.source.get() == &s) return &v;
    return nullptr;
}

void Audio::play(AudioSource& s, float delay) {
    if (!s.clip) return;
    delay = std::isnan(delay) ? 0.0f : std::max(0.0f, delay);
    Voice& v = voiceOf(s);
    // At time 10, a delay of 0.5 and a 2-second clip give 12.5; isPlaying() is already true during
    // the delay.
    v.clipEnd = s.loop ? kForever : now() + delay + std::max(0.0f, s.clip->length);
    v.sentVolume = clampVolume(s.volume);
    v.started = true;
    v.endTold = s.loop;
    backend_->play(v.id, s.object().path(), *s.clip, v.sentVolume, s.loop, delay);
}

void Audio::playOneShot(AudioSource& s, const AudioClip& clip, float volumeScale) {
    Voice& v = voiceOf(s);
    v.oneShotEnds.push_back(now() + std::max(0.0f, clip.length));
    // Stored without the scale, because onStage() compares it with the source's own volume: 0.5 at
    // scale 0.4 sends 0.2 but stores 0.5.
    v.sentVolume = clampVolume(s.volume);
    v.started = true;
    backend_->playOneShot(v.id, s.object().path(), clip, clampVolume(s.volume * volumeScale));
}

void Audio::stop(AudioSource& s) {
    for (Voice& v : voices_) {
        if (v.source.get() != &s) continue;
        v.clipEnd = -1;
        // Keeps onStage() from reporting a stopped clip as one that ended by itself.
        v.endTold = true;
        v.oneShotEnds.clear();
        if (v.started) backend_->stop(v.id);
        v.started = false;
    }
}

bool Audio::isPlaying(const AudioSource& s) const {
    const Voice* v = findVoice(s);
    return v && now() < v->clipEnd;
}

bool Audio::sounding(const Voice& v) const {
    double t = now();
    return t < v.clipEnd || std::any_of(v.oneShotEnds.begin(), v.oneShotEnds.end(),
                                        [t](double end) { return t < end; });
}

bool Audio::isSounding(const AudioSource& s) const {
    const Voice* v = findVoice(s);
    return v && sounding(*v);
}

void Audio::onStage(Stage stage) {
    if (stage != Stage::Render) return;
    double t = now();
    // Must come first: the loop below dereferences each voice's source.
    std::erase_if(voices_, [](const Voice& v) { return !v.source; });
    for (Voice& v : voices_) {
        std::erase_if(v.oneShotEnds, [t](double end) { return end <= t; });
        if (!v.endTold && t >= v.clipEnd) {
            v.endTold = true;
            backend_->ended(v.id);
        }
        // A silent voice sends no volume changes; its next play passes the current volume.
        if (!sounding(v)) continue;
        float vol = clampVolume(v.source->volume);
        if (vol != v.sentVolume) {
            v.sentVolume = vol;
            backend_->setVolume(v.id, vol);
        }
    }
}

void Audio::onObjectDestroyed(Object& o) {
    // Sources stop as they are switched off; this only forgets them.
    std::erase_if(voices_, [&](const Voice& v) { return !v.source || &v.source->object() == &o; });
}

}  // namespace engine
