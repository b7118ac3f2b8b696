#pragma once
// OpenGL 3.3 core through libepoxy. Only the window front end includes this.

#include <epoxy/gl.h>
