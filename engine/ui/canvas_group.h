#pragma once
// Switches a whole branch of the UI at once: its opacity, and whether it takes pointer input.

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1;             // multiplies the opacity of everything below
    bool interactable = true;    // false: buttons, toggles and sliders below do not react
    bool blocksRaycasts = true;  // false: nothing below takes pointer hits (clicks go through)
};

// What the enabled groups on `o` and above it allow.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState groupStateAt(const Object& o);
// The groups of one object applied on top of the state of its parent.
GroupState applyGroups(GroupState parent, const Object& o);

}  // namespace engine
