/*
 * Appends each audio request to a list as an event, then hands that event to the optional
 * listener. Stop, volume and end requests carry only a source id, so their label is the one
 * remembered from that id's latest play or one-shot.
 */
#include "engine/audio/recording_audio_backend.h"

namespace engine {

const char* audioEventKindName(AudioEvent::Kind k) {
    switch (k) {
        case AudioEvent::Kind::Play:
            return "play";
        case AudioEvent::Kind::OneShot:
            return "oneShot";
        case AudioEvent::Kind::Stop:
            return "stop";
        case AudioEvent::Kind::Volume:
            return "volume";
        case AudioEvent::Kind::MasterVolume:
            return "masterVolume";
        case AudioEvent::Kind::End:
            return "end";
    }
    return "?";
}

void RecordingAudioBackend::record(AudioEvent e) {
    events_.push_back(std::move(e));
    // The listener gets a reference into the vector, which a later record or clear can invalidate,
    // so it must copy what it wants to keep.
    if (onEvent) onEvent(events_.back());
}

void RecordingAudioBackend::play(SoundSourceId source, const std::string& label,
                                 const AudioClip& clip, float volume, bool loop, float delay) {
    labels_[source] = label;
    record({AudioEvent::Kind::Play, source, label, clip.name, volume, loop, delay});
}

void RecordingAudioBackend::playOneShot(SoundSourceId source, const std::string& label,
                                        const AudioClip& clip, float volume) {
    labels_[source] = label;
    record({AudioEvent::Kind::OneShot, source, label, clip.name, volume, false, 0});
}

void RecordingAudioBackend::stop(SoundSourceId source) {
    // For an id that has not played yet, operator[] inserts an empty label, so the event is still
    // recorded, with "" as its label.
    record({AudioEvent::Kind::Stop, source, labels_[source], "", 0, false, 0});
}

void RecordingAudioBackend::setVolume(SoundSourceId source, float volume) {
    record({AudioEvent::Kind::Volume, source, labels_[source], "", volume, false, 0});
}

void RecordingAudioBackend::ended(SoundSourceId source) {
    record({AudioEvent::Kind::End, source, labels_[source], "", 0, false, 0});
}

void RecordingAudioBackend::setMasterVolume(float volume) {
    record({AudioEvent::Kind::MasterVolume, 0, "", "", volume, false, 0});
}

}  // namespace engine
