#pragma once
// Marks the language the game is in among the options' language buttons: its object shows
// while the game's language is the one it names, each time it is shown.

#include <string>

#include "engine/core/component.h"
#include "engine/core/tracked.h"

namespace engine {
class Object;
}

class marcaIdioma : public engine::Component {
  public:
    std::string codigo;                 // "EN", "ES", "IT", "FR" or "DE"
    engine::Ref<engine::Object> marca;  // shown for the current language only

    void onEnable() override;
};
