/*
 * Polls the F key each frame and, on the press, asks the Device service for a screenshot.
 */
#include "game/core/screenshotMaker.h"

#include <string>

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"

REFUGIO_COMPONENT(screenshotMaker, t) {
    t.field("contador", &screenshotMaker::contador);
}

void screenshotMaker::update() {
    engine::Runtime& rt = runtime();
    if (!rt.service<engine::Input>().getKeyDown("F")) return;
    // Raised before use, so from 0 the first file is numbered 1.
    ++contador;
    // With no active scene the file is named by the number alone.
    const std::string escena = rt.activeScene() ? rt.activeScene()->name() : std::string();
    rt.service<engine::Device>().screenshot(escena + std::to_string(contador) + ".png");
    log("Toamda!");
}
