/*
 * Turns a quality level into a set of rendering costs, starting from the struct's defaults and
 * overriding them for each band of levels. Levels below 0 count as 0.
 */
#include "app/window/render_quality.h"

#include "app/window/shaders.h"

namespace refugio::window {

RenderQuality renderQualityFor(int level) {
    RenderQuality q;
    if (level <= 0) {
        q.samples = 0, q.maxLights = 2, q.segments = 12;
        q.shadowSize = 0, q.shadowTaps = 1, q.patterns = false;
        q.filtering = {false, 1};
    } else if (level == 1) {
        q.samples = 0, q.maxLights = 4, q.segments = 16;
        q.shadowSize = 512, q.shadowTaps = 1;
        q.filtering = {true, 1};
    } else if (level == 2) {
        q.samples = 2, q.maxLights = 4, q.segments = 24;
        q.shadowSize = 1024, q.shadowTaps = 4;
        q.filtering = {true, 2};
    } else {
        // Level 3 and up share this branch; from 4 on, only the shadow map (2048) and the
        // anisotropy (8) are raised.
        q.samples = 4, q.maxLights = shaders::kMaxLights, q.segments = 32;
        q.shadowSize = level >= 4 ? 2048 : 1024, q.shadowTaps = 4;
        q.filtering = {true, level >= 4 ? 8.0f : 4.0f};
    }
    return q;
}

}  // namespace refugio::window
