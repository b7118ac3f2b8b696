/*
 * Stores each line first, so a sink that reads lines() finds it.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void Log::write(const std::string& line) {
    lines_.push_back(line);
    if (echoToStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (sink) sink(line);
}

}  // namespace engine
