#pragma once
// Placed in some scenes; it does nothing.

#include "engine/core/component.h"

class activarAuto : public engine::Component {};
