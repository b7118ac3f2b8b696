/*
 * Compares the settings that renderQualityFor gives for neighbouring quality levels, so a change
 * to one level cannot quietly make a higher one draw less.
 */
#include "app/window/render_quality.h"

#include <gtest/gtest.h>

#include "app/window/shaders.h"
#include "engine/platform/device.h"

namespace refugio::window {
namespace {

TEST(RenderQuality, TheLowestLevelSpendsLeast) {
    RenderQuality low = renderQualityFor(0);
    EXPECT_EQ(low.samples, 0);
    EXPECT_FALSE(low.filtering.mipmaps);
    EXPECT_LE(low.maxLights, 2);
    EXPECT_EQ(low.shadowSize, 0) << "the lowest level draws no shadows";
    EXPECT_FALSE(low.patterns);
    // Taken from the device's list of names, so a level added there moves the top along.
    int top = static_cast<int>(engine::Device::qualityNames().size()) - 1;
    RenderQuality high = renderQualityFor(top);
    EXPECT_GT(high.samples, 0);
    EXPECT_GT(high.maxLights, low.maxLights);
    EXPECT_GT(high.segments, low.segments);
    EXPECT_GT(high.shadowSize, 0);
    EXPECT_TRUE(high.patterns);
}

TEST(RenderQuality, SpendingNeverFallsAsTheLevelRises) {
    int top = static_cast<int>(engine::Device::qualityNames().size()) - 1;
    // Runs two past the last named level, so numbers beyond the list must not spend less either.
    for (int level = 1; level <= top + 2; ++level) {
        RenderQuality a = renderQualityFor(level - 1), b = renderQualityFor(level);
        EXPECT_GE(b.samples, a.samples) << level;
        EXPECT_GE(b.maxLights, a.maxLights) << level;
        EXPECT_GE(b.segments, a.segments) << level;
        EXPECT_GE(b.shadowSize, a.shadowSize) << level;
        EXPECT_GE(b.shadowTaps, a.shadowTaps) << level;
        // On bools this lets patterns switch on as the level rises, but not off again.
        EXPECT_GE(b.patterns, a.patterns) << level;
        EXPECT_GE(b.filtering.anisotropy, a.filtering.anisotropy) << level;
        EXPECT_LE(b.maxLights, shaders::kMaxLights);
    }
    // Levels below zero count as zero.
    EXPECT_EQ(renderQualityFor(-3), renderQualityFor(0));
}

}  // namespace
}  // namespace refugio::window
