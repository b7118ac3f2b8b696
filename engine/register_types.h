#pragma once

namespace engine {

// Declares every component type of the engine to the type registry. Called once by the
// program and by the test programs before anything loads a scene; later calls do nothing.
void registerEngineTypes();

}  // namespace engine
