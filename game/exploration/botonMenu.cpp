#include "game/exploration/botonMenu.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/scene_fade/scene_fade.h"
#include "engine/tween/tween.h"
#include "game/core/cargarSonido.h"

REFUGIO_COMPONENT(botonMenu, t) {
    t.op("irMenu", &botonMenu::irMenu);
    t.op("viajar", &botonMenu::viajar);
}

void botonMenu::irMenu() {
    engine::Runtime& rt = runtime();
    // The title music rises to the music volume the player chose, which the system object
    // loaded when the scene started; full volume only where there is no such object.
    float volumen = 1;
    if (engine::Object* sistema = rt.find("Sistema")) {
        if (auto* musica = sistema->getComponent<engine::AudioSource>()) musica->stop();
        if (auto* cargado = sistema->getComponent<cargarSonido>()) volumen = cargado->musicVolume;
    }
    if (engine::Object* titulos = rt.findWithTag("musicaTitulos"))
        if (auto* musica = titulos->getComponent<engine::AudioSource>()) {
            musica->play();
            engine::tween::volume(*musica, volumen, kSubidaMusica);
        }
    invoke(&botonMenu::viajar, kRetrasoViaje);
}

void botonMenu::viajar() {
    runtime().service<engine::SceneFade>().fade("EMENU", engine::Color::black(), kVelocidad);
}

void botonMenu::update() {
    if (runtime().service<engine::Input>().getKeyDown("Escape")) irMenu();
}
