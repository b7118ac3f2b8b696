#pragma once
// The OpenGL driver stays loaded until the process ends.
//
// Mesa unloads its driver when the last context closes. Nothing is gained by that at the end
// of a game, and it hides the driver's lasting allocations from leak checkers, which then
// blame no one (sanitizer builds of the game and its window tests would fail on them).

namespace refugio::window {

// Marks the loaded graphics driver libraries as never to be unloaded. Call with a context.
void keepGraphicsDriverLoaded();

}  // namespace refugio::window
