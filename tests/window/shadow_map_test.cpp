#include "app/window/shadow_map.h"

#include <gtest/gtest.h>

namespace refugio::window {
namespace {

using engine::Vec3;
using engine::Vec4;

// Where a world point lands in the map: xy texture coordinates, z depth, all in [0, 1] when
// the light sees it; w <= 0 behind the light.
Vec4 onMap(const ShadowView& v, Vec3 p) {
    Vec4 c = v.toMap * Vec4(p, 1);
    return c.w > 0 ? Vec4(Vec3(c) / c.w, c.w) : c;
}

bool seen(Vec4 c) {
    return c.w > 0 && c.x >= 0 && c.x <= 1 && c.y >= 0 && c.y <= 1 && c.z >= 0 && c.z <= 1;
}

TEST(ShadowView, ALampLookingDownSeesTheFloorAndNotItsOwnFixture) {
    ShadowView v = shadowViewFor({0, 2.8f, 0}, {0, -1, 0}, 140, 10, 0.2f);
    Vec4 under = onMap(v, {0, 0, 0});
    ASSERT_TRUE(seen(under));
    EXPECT_NEAR(under.x, 0.5f, 1e-4);
    EXPECT_NEAR(under.y, 0.5f, 1e-4);
    // Across a 6 m room the floor's corners are still in view.
    EXPECT_TRUE(seen(onMap(v, {2.9f, 0, 2.9f})));
    EXPECT_TRUE(seen(onMap(v, {-2.9f, 0, -2.9f})));
    // Nearer the lamp is shallower: a table shades the floor under it.
    EXPECT_LT(onMap(v, {0, 0.75f, 0}).z, under.z);
    // The shade around the bulb (within the near plane) and the ceiling above are not seen.
    EXPECT_FALSE(seen(onMap(v, {0.1f, 2.7f, 0})));
    EXPECT_FALSE(seen(onMap(v, {0, 3.0f, 0})));
    // Past the light's range nothing is recorded.
    EXPECT_FALSE(seen(onMap(v, {0, -8, 0})));
}

TEST(ShadowView, ASpotLooksAlongItsConeWhicheverWayItPoints) {
    struct Case {
        Vec3 dir, ahead, aside;
    } cases[] = {
        {{1, 0, 0}, {3, 1, 0}, {0, 1, 3}},    // along +X: a point beside is out of the cone
        {{0, 0, -1}, {0, 1, -3}, {3, 1, 0}},  // along -Z
        {{0, 1, 0}, {0, 4, 0}, {0, -2, 0}},   // straight up: the floor behind is not seen
    };
    for (const Case& c : cases) {
        ShadowView v = shadowViewFor({0, 1, 0}, c.dir, 40, 10);
        Vec4 ahead = onMap(v, c.ahead);
        EXPECT_TRUE(seen(ahead)) << c.dir.x << c.dir.y << c.dir.z;
        EXPECT_NEAR(ahead.x, 0.5f, 1e-3);
        EXPECT_NEAR(ahead.y, 0.5f, 1e-3);
        EXPECT_FALSE(seen(onMap(v, c.aside))) << c.dir.x << c.dir.y << c.dir.z;
    }
    // A direction of nothing falls back to looking down rather than to a broken view.
    ShadowView none = shadowViewFor({0, 2, 0}, {0, 0, 0}, 90, 10);
    EXPECT_TRUE(seen(onMap(none, {0, 0, 0})));
}

}  // namespace
}  // namespace refugio::window
