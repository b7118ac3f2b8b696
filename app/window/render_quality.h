#pragma once
// What each graphics quality level spends. Level 0 is for weak machines: no multisampling, no
// mipmaps, two lights, coarse round shapes, no shadows, plain surfaces.

#include "app/window/texture.h"

namespace refugio::window {

struct RenderQuality {
    int samples = 4;        // multisampling; 0 off
    int maxLights = 8;      // lights shading a surface, the most important first
    int segments = 32;      // steps around round primitives
    int shadowSize = 2048;  // texels across the main light's shadow map; 0 no shadows
    int shadowTaps = 4;     // samples softening a shadow's edge (1 or 4)
    bool patterns = true;   // materials' surface patterns (a glow is drawn whatever this says)
    Filtering filtering;
    bool operator==(const RenderQuality& o) const {
        return samples == o.samples && maxLights == o.maxLights && segments == o.segments &&
               shadowSize == o.shadowSize && shadowTaps == o.shadowTaps && patterns == o.patterns &&
               filtering.mipmaps == o.filtering.mipmaps &&
               filtering.anisotropy == o.filtering.anisotropy;
    }
};

// For the device's quality levels (0 the lowest); levels past the top spend as the top.
RenderQuality renderQualityFor(int level);

}  // namespace refugio::window
