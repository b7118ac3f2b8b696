#pragma once
// Placed in some scenes; it does nothing.

#include "engine/core/component.h"

class NewBehaviourScript : public engine::Component {};
