#pragma once
// The field readers with the object model and the runtime at hand, for code that registers
// types and also works with objects (most .cpp files).

#include "engine/core/basic_codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
