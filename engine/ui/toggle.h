#pragma once
// An on/off switch: a click flips it. Its bindings hear the new state whenever it changes
// through setIsOn (or a click), never when it is set to what it already is.

#include <vector>

#include "engine/core/tracked.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_binding.h"

namespace engine {

class Toggle : public Selectable {
  public:
    bool isOn = false;     // the scene's starting state; change it with setIsOn
    Ref<Graphic> graphic;  // the check mark, shown while on
    std::vector<UiBinding> onValueChanged;

    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void pointerClick() override { setIsOn(!isOn); }
    void awake() override { showState(); }

  private:
    void showState();
};

}  // namespace engine
