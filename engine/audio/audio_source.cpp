/*
 * Passes play and stop requests from a component to the runtime's audio service, handing over the
 * source itself. Starting is refused with a log line while the source is not active and enabled.
 * Enabling may start the clip, and disabling stops the source.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/content/assets.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

REFUGIO_COMPONENT(AudioSource, t) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.op("play", &AudioSource::play);
    t.op("playDelayed", &AudioSource::playDelayed);
    t.op("stop", &AudioSource::stop);
}

void AudioSource::play() {
    playDelayed(0);
}

void AudioSource::playDelayed(float seconds) {
    if (!isActiveAndEnabled()) {
        log("Audio source on '" + object().path() + "' is switched off and cannot play");
        return;
    }
    runtime().service<Audio>().play(*this, seconds);
}

void AudioSource::playOneShot(const ClipPtr& oneShot, float volumeScale) {
    // A null clip is dropped before the enabled check, so it leaves no log line even on a disabled
    // source.
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        log("Audio source on '" + object().path() + "' is switched off and cannot play");
        return;
    }
    runtime().service<Audio>().playOneShot(*this, *oneShot, volumeScale);
}

void AudioSource::stop() {
    // The lookup can give null, in which case stopping does nothing; isPlaying answers false the
    // same way.
    if (Audio* a = runtime().findService<Audio>()) a->stop(*this);
}

bool AudioSource::isPlaying() const {
    const Audio* a = runtime().findService<Audio>();
    return a && a->isPlaying(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace engine
