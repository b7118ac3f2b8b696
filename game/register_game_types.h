#pragma once

// Declares every component type of the game, and the engine's, to the type registry. Called
// once by the program and by the test programs before anything loads a scene; later calls
// do nothing.
void registerGameTypes();
