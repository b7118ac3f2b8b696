#include "game/exploration/botonMenu.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/scene_fade/scene_fade.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(botonMenu, t) {
    t.op("irMenu", &botonMenu::irMenu);
    t.op("viajar", &botonMenu::viajar);
}

void botonMenu::irMenu() {
    engine::Runtime& rt = runtime();
    if (engine::Object* sistema = rt.find("Sistema"))
        if (auto* musica = sistema->getComponent<engine::AudioSource>()) musica->stop();
    if (engine::Object* titulos = rt.findWithTag("musicaTitulos"))
        if (auto* musica = titulos->getComponent<engine::AudioSource>()) {
            musica->play();
            engine::tween::volume(*musica, 1, kSubidaMusica);
        }
    invoke(&botonMenu::viajar, kRetrasoViaje);
}

void botonMenu::viajar() {
    runtime().service<engine::SceneFade>().fade("EMENU", engine::Color::black(), kVelocidad);
}

void botonMenu::update() {
    if (runtime().service<engine::Input>().getKeyDown("Escape")) irMenu();
}
