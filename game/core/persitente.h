#pragma once
// Keeps the system object "Sistema" (it carries the game music) alive across scene loads.
// The first one of a run stays for the whole run; the copy each later scene brings along
// removes itself, so the music of the first plays on untouched.

#include "engine/core/component.h"

class persitente : public engine::Component {
  public:
    static constexpr const char* kEtiqueta = "Sistema";
    void awake() override;
};
