#pragma once
// The terminals' screens. A new screen clears what was shown and types its text letter by
// letter at an even pace, markup tags whole; with `cifras`, the letters still to come show as
// changing digits. A screen typed on from what it shows keeps it and types over it.

#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

engine::Tween escribirPantalla(engine::Text& pantalla, const std::string& texto, float duracion,
                               bool cifras = false);
engine::Tween escribirSobrePantalla(engine::Text& pantalla, const std::string& texto,
                                    float duracion, bool cifras = false);
