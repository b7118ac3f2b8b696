/*
 * Carries the master volume between the store, its slider and the audio service. Start reads the
 * stored value, or 1 when there is none, and moves the slider to it; SetVolume clamps a new value
 * to 0 to 1 and stores it. Neither calls the audio service itself: update hands it the value every
 * frame.
 */
#include "game/core/sonidoGeneral.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(sonidoGeneral, t) {
    t.field("volumenGeneral", &sonidoGeneral::volumenGeneral);
    t.field("control", &sonidoGeneral::control);
    t.readsKey(sonidoGeneral::kLlave);
    t.writesKey(sonidoGeneral::kLlave);
    t.op("SetVolume", &sonidoGeneral::SetVolume);
}

void sonidoGeneral::start() {
    volumenGeneral = runtime().store().getFloat(kLlave, 1.0f);
    control = object().getComponent<engine::Slider>();
    // As a user change would: the slider's listener may store the same value again.
    if (control) control->setValue(volumenGeneral);
}

void sonidoGeneral::update() {
    runtime().service<engine::Audio>().setMasterVolume(volumenGeneral);
}

void sonidoGeneral::SetVolume(float vol) {
    volumenGeneral = std::clamp(vol, 0.0f, 1.0f);
    runtime().store().setFloat(kLlave, volumenGeneral);
}
