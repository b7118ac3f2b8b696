/*
 * Keeps one volume in step between the store, a slider and two audio sources. Start finds the
 * sources, reads the stored value and shows it on the slider; SetVolume takes a new value and
 * stores it. Both end by writing the volume to the sources that were found, and update repeats
 * this every frame, so a volume set elsewhere does not last.
 */
#include "game/core/cambiarVolumen.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(cambiarVolumen, t) {
    t.field("audioSrc", &cambiarVolumen::audioSrc);
    t.field("audioSrcB", &cambiarVolumen::audioSrcB);
    t.field("llaveSalvado", &cambiarVolumen::llaveSalvado);
    t.field("volumen", &cambiarVolumen::volumen);
    t.field("musicVolume", &cambiarVolumen::musicVolume);
    t.saveKey("llaveSalvado", /*reads*/ true, /*writes*/ true);
    t.op("SetVolume", &cambiarVolumen::SetVolume);
}

engine::AudioSource* cambiarVolumen::musicaTitulos(engine::Runtime& rt) {
    engine::Object* o = rt.findWithTag("musicaTitulos");
    return o ? o->getComponent<engine::AudioSource>() : nullptr;
}

void cambiarVolumen::start() {
    engine::Runtime& rt = runtime();
    audioSrc = musicaTitulos(rt);
    // audioSrcB keeps its earlier value when no object has the tag, whereas audioSrc is replaced
    // even by null.
    if (engine::Object* sistema = rt.findWithTag("Sistema"))
        audioSrcB = sistema->getComponent<engine::AudioSource>();
    musicVolume = rt.store().getFloat(llaveSalvado, kPorDefecto);
    volumen = object().getComponent<engine::Slider>();
    // Silently: the slider's listener would only store the value it was just read from.
    if (volumen) volumen->setValueWithoutNotify(musicVolume);
    aplicar();
}

void cambiarVolumen::update() {
    aplicar();
}

void cambiarVolumen::SetVolume(float vol) {
    // Clamped before it is stored or played: 1.4 becomes 1.0 and -0.2 becomes 0.0.
    musicVolume = std::clamp(vol, 0.0f, 1.0f);
    runtime().store().setFloat(llaveSalvado, musicVolume);
    // Heard in the frame the slider moved, whatever runs before this frame's update.
    aplicar();
}

void cambiarVolumen::aplicar() {
    if (audioSrc) audioSrc->volume = musicVolume;
    if (audioSrcB) audioSrcB->volume = musicVolume;
}
