/*
 * Applies the display settings once at start, through the run's Device service.
 */
#include "game/core/configurator.h"

#include "engine/core/runtime.h"
#include "engine/platform/device.h"

REFUGIO_COMPONENT(configurator, t) {}

bool configurator::esConsolaConSincronia(const std::string& plataforma) {
    // Names must match exactly, case included; on other platforms start leaves the sync count
    // alone.
    return plataforma == "PS4" || plataforma == "XboxOne" || plataforma == "GameCoreXboxOne";
}

void configurator::start() {
    engine::Device& device = runtime().service<engine::Device>();
    if (esConsolaConSincronia(device.platform())) device.setVSyncCount(1);
    const engine::DisplayMode pantalla = device.currentResolution();
    device.setResolution(pantalla.width, pantalla.height, true, kRefresco);
}
