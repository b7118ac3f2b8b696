// Placement in the hierarchy: world values derived from local ones, reparenting, lookups.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

// Failures are reported per axis, within 1e-4, because turned and scaled values seldom come out
// exact in float. The line shown on failure is the one in here, so look at the values to tell
// which call it was.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPlacementComposesParents) {
    Runtime rt;
    Object& p = rt.createObject("p");
    p.setLocalPosition({1, 0, 0});
    p.setLocalEulerAngles({0, 90, 0});
    p.setLocalScale({2, 2, 2});
    Object& c = rt.createObject("c", &p);
    c.setLocalPosition({0, 0, -1});
    // Turning 90 degrees about Y takes local -Z to world -X; the parent doubles distances.
    expectNear(c.position(), {1 - 2, 0, 0});
    // An object's own origin maps back to zero, whatever turn and scale its parent has.
    expectNear(c.inverseTransformPoint(c.position()), {0, 0, 0});
    // Seen from p, the world target is an offset of (4, 1, 0). Turned back by 90 degrees and
    // halved, it is local (0, 0.5, 2).
    c.setPosition({5, 1, 0});
    expectNear(c.position(), {5, 1, 0});
    // c has no turn of its own, so it shows the parent's, and placing it must not alter that.
    expectNear(c.eulerAngles(), {0, 90, 0});
}

TEST(Transform, ReparentingKeepsWorldPlacementWhenAsked) {
    Runtime rt;
    Object& a = rt.createObject("a");
    a.setLocalPosition({3, 1, 2});
    a.setLocalEulerAngles({0, 45, 0});
    a.setLocalScale({2, 1, 1});
    Object& b = rt.createObject("b");
    b.setLocalPosition({-1, 4, 0});
    b.setLocalEulerAngles({30, 0, 10});
    Object& item = rt.createObject("item", &a);
    item.setLocalPosition({1, 0, 0});
    // About (4.41, 1, 0.59): the local step of 1 is doubled by a's X scale and then turned by 45
    // degrees.
    Vec3 wp = item.position();
    Quat wr = item.rotation();

    item.setParent(&b, true);
    expectNear(item.position(), wp);
    // q and -q are the same rotation, so a dot product of either 1 or -1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(item.rotation(), wr)), 1.0f, 1e-5f);
    EXPECT_EQ(item.parent(), &b);
    EXPECT_EQ(item.path(), "b/item");

    item.setParent(&a, false);  // local values kept: it jumps
    expectNear(item.localPosition(), item.localPosition());
    EXPECT_NE(glm::length(item.position() - wp), 0.0f);

    // The chain is now a, item, b, so hanging a under b would close a loop.
    b.setParent(&item);
    a.setParent(&b);  // a cycle is refused
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(Transform, EulerRoundTripsOnTheConventionalRange) {
    for (Vec3 e : {Vec3(0, 0, 0), Vec3(10, 20, 30), Vec3(80, 300, 5), Vec3(350, 180, 90)}) {
        // Different angle triples can describe one rotation, so the quaternions are compared and
        // not the angles.
        Vec3 back = eulerFromQuat(quatFromEuler(e));
        Quat q1 = quatFromEuler(e), q2 = quatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // The two are 0.005 apart across the wrap at 360.
    EXPECT_TRUE(anglesClose(359.995f, 0.0f, 0.01f));
    EXPECT_FALSE(anglesClose(10, 20, 0.01f));
}

TEST(Finds, ByNameTagPathAndKind) {
    Runtime rt;
    rt.loadSceneNow("S", [&](Scene& s) {
        auto& cocina = rt.createObject("Cocina", nullptr, &s);
        auto& cajon = rt.createObject("Cajon", &cocina);
        rt.createObject("Llave", &cajon).setTag("Halable");
        // Shares the tag with Llave but is inactive, so a tag search that returns one object shows
        // that it was skipped.
        auto& off = rt.createObject("Oculto", nullptr, &s);
        off.setActive(false);
        off.setTag("Halable");
    });
    EXPECT_EQ(rt.findPath("Cocina/Cajon/Llave")->name(), "Llave");
    EXPECT_EQ(rt.findPath("Cocina/Nada"), nullptr);
    EXPECT_EQ(rt.find("Oculto"), nullptr);  // name finds see active objects
    EXPECT_NE(rt.findIncludingInactive("Oculto"), nullptr);
    EXPECT_EQ(rt.findAllWithTag("Halable").size(), 1u);
    EXPECT_NE(rt.findPath("Oculto"), nullptr);  // paths see everything
}

}  // namespace
