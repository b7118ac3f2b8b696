// Physics bodies: kinematic scenery, falling, forces and the robot's explosion.

#include <gmock/gmock.h>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "physics_test_support.h"

namespace {

using namespace physics_test;
using engine::Rigidbody;

// Fixture for bodies in a scene built by code. A test builds, runs frames so that fixed steps
// happen, then looks objects up by name. A body is scenery until its isKinematic is cleared, and
// from then on the simulation moves it.
class BodyTest : public PhysicsScene {
  protected:
    // A small ball with a body, kinematic as scenery starts.
    Rigidbody& ball(engine::Scene* s, const std::string& name, Vec3 pos) {
        Object& o = rt.createObject(name, nullptr, s);
        o.setLocalPosition(pos);
        // The radius is part of the landing heights below: a ball resting on a top at 0.5 has its
        // centre at 0.6.
        o.addComponent<engine::SphereCollider>().radius = 0.1f;
        return o.addComponent<Rigidbody>();
    }
    // Dereferences without a check, so the named object must have a Rigidbody.
    Rigidbody& body(const std::string& name) { return *obj(name).getComponent<Rigidbody>(); }
    // Rounds to the nearest whole frame at 60 per second, because the cast alone would cut down:
    // 0.5 s gives 30 frames, 1.5 s gives 90.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(BodyTest, KinematicStaysSimulatedFalls) {
    build([&](engine::Scene& s) {
        ball(&s, "Still", {0, 5, 0});
        ball(&s, "Free", {2, 5, 0}).isKinematic = false;
    });
    seconds(1);
    // Exact equality on purpose: a kinematic body must not drift even by rounding.
    EXPECT_EQ(obj("Still").position(), Vec3(0, 5, 0));
    EXPECT_EQ(body("Still").velocity(), Vec3(0));
    // Half g t squared: about 4.9 down after a second.
    EXPECT_NEAR(obj("Free").position().y, 5 - 4.9f, 0.3f);
    EXPECT_NEAR(obj("Free").position().x, 2, 1e-4f);
    // The tolerance allows for a couple of fixed steps more or less, each worth about 0.2 m/s at
    // 0.02 s.
    EXPECT_NEAR(body("Free").velocity().y, -9.81f, 0.5f);
}

TEST_F(BodyTest, WithoutGravityASimulatedBodyStaysPut) {
    build([&](engine::Scene& s) {
        Rigidbody& b = ball(&s, "Floating", {0, 5, 0});
        b.isKinematic = false;
        b.useGravity = false;
    });
    seconds(1);
    EXPECT_NEAR(glm::length(obj("Floating").position() - Vec3(0, 5, 0)), 0, 1e-4f);
}

TEST_F(BodyTest, SwitchedToSimulatedItStartsFallingFromWhereItWas) {
    build([&](engine::Scene& s) { ball(&s, "Part", {0, 5, 0}); });
    seconds(0.5f);
    // The simulation has to start from this later place, not from where the body was created.
    obj("Part").setLocalPosition({1, 6, 0});  // moved around as scenery first
    seconds(0.5f);
    EXPECT_EQ(obj("Part").position(), Vec3(1, 6, 0));
    // A bare assignment is all the notice the physics gets, so the change has to be picked up from
    // the flag itself.
    body("Part").isKinematic = false;
    seconds(0.5f);
    // Half a second of free fall is about 1.2 m. Asking for 0.9 leaves room for the steps around
    // the switch.
    EXPECT_LT(obj("Part").position().y, 6 - 0.9f);
    EXPECT_NEAR(obj("Part").position().x, 1, 1e-4f);
}

TEST_F(BodyTest, SwitchedBackToKinematicItStops) {
    build([&](engine::Scene& s) { ball(&s, "Part", {0, 5, 0}).isKinematic = false; });
    seconds(0.5f);
    body("Part").isKinematic = true;
    // One frame lets the switch take effect before the resting place is noted.
    frames(1);
    Vec3 held = obj("Part").position();
    seconds(0.5f);
    // The body had gained nearly 5 m/s, and none of it may carry on once it is kinematic.
    EXPECT_EQ(obj("Part").position(), held);
}

TEST_F(BodyTest, FallingBodyLandsOnAStaticVolume) {
    build([&](engine::Scene& s) {
        Object& floor = rt.createObject("Floor", nullptr, &s);
        floor.addComponent<engine::BoxCollider>().size = {10, 1, 10};  // top at y = 0.5
        ball(&s, "Ball", {0, 2, 0}).isKinematic = false;
    });
    // The drop of 1.4 m takes a little over half a second, and the rest is time to settle.
    seconds(3);
    EXPECT_NEAR(obj("Ball").position().y, 0.6f, 0.05f);
}

TEST_F(BodyTest, FallingBodyLandsOnAKinematicBody) {
    build([&](engine::Scene& s) {
        Object& table = rt.createObject("Table", nullptr, &s);
        table.addComponent<engine::BoxCollider>().size = {4, 1, 4};  // top at y = 0.5
        // Left kinematic, so it carries the ball without being pushed down by it.
        table.addComponent<Rigidbody>();
        ball(&s, "Ball", {0, 2, 0}).isKinematic = false;
    });
    seconds(3);
    EXPECT_NEAR(obj("Ball").position().y, 0.6f, 0.05f);
    EXPECT_EQ(obj("Table").position(), Vec3(0));
}

TEST_F(BodyTest, FallingBodyKeepsItsTurn) {
    build([&](engine::Scene& s) {
        Rigidbody& b = ball(&s, "Part", {0, 5, 0});
        // The turn is given after the body was added, so the simulation must take the rotation
        // from the object when it starts. With no contact and no torque it must then come back
        // unchanged.
        b.object().setLocalEulerAngles({0, 30, 0});
        b.isKinematic = false;
    });
    seconds(0.5f);
    EXPECT_LT(obj("Part").position().y, 4);
    EXPECT_TRUE(engine::anglesClose(obj("Part").localEulerAngles().y, 30, 0.01f))
        << obj("Part").localEulerAngles().y;
    // anglesClose works across the wrap, so a tiny negative angle read as 359.99 still counts as
    // 0.
    EXPECT_TRUE(engine::anglesClose(obj("Part").localEulerAngles().x, 0, 0.01f));
}

TEST_F(BodyTest, FallingBodyPassesThroughTriggersAndDisabledVolumes) {
    build([&](engine::Scene& s) {
        // The sensor spans y -0.5 to 0.5 and the disabled volume -3.5 to -2.5, so the ball meets
        // them in that order.
        box(s, "Sensor", {0, 0, 0}, {10, 1, 10}, true);
        Object& off = rt.createObject("Off", nullptr, &s);
        off.setLocalPosition({0, -3, 0});
        off.addComponent<engine::BoxCollider>().size = {10, 1, 10};
        off.getComponent<engine::BoxCollider>()->setEnabled(false);
        ball(&s, "Ball", {0, 2, 0}).isKinematic = false;
    });
    seconds(1.5f);
    // Below both volumes. Free fall for 1.5 s covers about 11 m, so a ball stopped by either would
    // be far above this.
    EXPECT_LT(obj("Ball").position().y, -4);
    // The sensor is the one object here with a recorder. The disabled volume writes nothing, so
    // the height check above is what covers it.
    EXPECT_THAT(events, ::testing::ElementsAre("Sensor:enter:Ball", "Sensor:exit:Ball"));
}

TEST_F(BodyTest, BodyVolumeFollowsTheSimulatedObject) {
    build([&](engine::Scene& s) { ball(&s, "Ball", {0, 2, 0}).isKinematic = false; });
    seconds(1);
    auto hit = physics().raycast({{0, 10, 0}, {0, -1, 0}}, 100);
    ASSERT_TRUE(hit.has_value());
    // At nearly 10 m/s a volume lagging one fixed step behind its object would be about 0.2 m off,
    // far more than this tolerance.
    EXPECT_NEAR(hit->point.y, obj("Ball").position().y + 0.1f, 1e-3f);
}

TEST_F(BodyTest, ForceOnAKinematicBodyIsIgnoredEvenAfterItIsFreed) {
    build([&](engine::Scene& s) {
        Rigidbody& b = ball(&s, "Part", {0, 0, 0});
        b.useGravity = false;
    });
    // The force must be dropped, not stored. Kept until the body is freed, 100 N for one step of
    // 0.02 s would give 2 m/s and move it about a metre.
    body("Part").addForce({0, 0, 100});
    seconds(0.5f);
    body("Part").isKinematic = false;
    seconds(0.5f);
    EXPECT_NEAR(glm::length(obj("Part").position()), 0, 1e-4f);
}

TEST_F(BodyTest, ForceGivenAsTheBodyIsFreedActs) {
    build([&](engine::Scene& s) { ball(&s, "Part", {0, 0, 0}).useGravity = false; });
    Rigidbody& b = body("Part");
    b.isKinematic = false;
    // No step has run since the flag was cleared, so addForce must go by the flag as it is now,
    // not by the state of the last step.
    b.addForce({0, 0, 40});
    // The force is used up in the first fixed step. The speed it gave must then last the whole
    // second, which also shows that nothing slows the body.
    seconds(1);
    // One fixed step of 40 N on 1 kg: 0.8 m/s, so about 0.8 m after a second.
    EXPECT_NEAR(b.velocity().z, 40 * physics().fixedStep(), 1e-3f);
    EXPECT_NEAR(obj("Part").position().z, 0.8f, 0.05f);
}

TEST_F(BodyTest, HeavierBodyGainsLessSpeed) {
    build([&](engine::Scene& s) {
        for (const char* n : {"Light", "Heavy"}) {
            // Three units apart, so the two balls never touch.
            Rigidbody& b = ball(&s, n, {n[0] == 'L' ? 0.f : 3.f, 0, 0});
            b.isKinematic = false;
            b.useGravity = false;
        }
    });
    // Set after the scene is built and before the push, so the mass has to be read late enough to
    // count.
    body("Heavy").mass = 4;
    body("Light").addForce({10, 0, 0});
    body("Heavy").addForce({10, 0, 0});
    seconds(0.2f);
    // Equal pushes of 10 N for 0.02 s give 0.2 m/s to 1 kg and 0.05 m/s to 4 kg.
    EXPECT_NEAR(body("Light").velocity().x, 4 * body("Heavy").velocity().x, 1e-3f);
}

TEST_F(BodyTest, SetVelocityMovesASimulatedBody) {
    build([&](engine::Scene& s) { ball(&s, "Part", {0, 0, 0}).useGravity = false; });
    body("Part").isKinematic = false;
    // Given before any step has run as a simulated body, so the speed must survive the change from
    // kinematic.
    body("Part").setVelocity({1, 0, 0});
    seconds(1);
    EXPECT_NEAR(obj("Part").position().x, 1, 0.05f);
}

TEST_F(BodyTest, SimulatedObjectPlacedByCodeContinuesFromThere) {
    build([&](engine::Scene& s) { ball(&s, "Part", {0, 5, 0}).isKinematic = false; });
    seconds(0.5f);
    // Placing the object is a jump the simulation has to notice, otherwise its next step would
    // write the old place back.
    obj("Part").setLocalPosition({4, 20, 0});
    // A frame of 1/60 s is shorter than a fixed step of 0.02 s and may run none. Two frames hold
    // at least one.
    frames(2);
    // The ball keeps falling from 20 and loses only some centimetres in this time.
    EXPECT_GT(obj("Part").position().y, 19);
    EXPECT_NEAR(obj("Part").position().x, 4, 1e-3f);
}

TEST_F(BodyTest, DisabledBodyLeavesItsObjectAlone) {
    build([&](engine::Scene& s) { ball(&s, "Part", {0, 5, 0}).isKinematic = false; });
    // Switched off before the test runs a frame, so gravity never gets to act and the comparison
    // can be exact.
    body("Part").setEnabled(false);
    seconds(0.5f);
    EXPECT_EQ(obj("Part").position(), Vec3(0, 5, 0));
}

TEST_F(BodyTest, BodyWithoutVolumesStillFalls) {
    build([&](engine::Scene& s) {
        Object& o = rt.createObject("Bare", nullptr, &s);
        o.setLocalPosition({0, 5, 0});
        o.addComponent<Rigidbody>().isKinematic = false;
        Object& floor = rt.createObject("Floor", nullptr, &s);
        floor.addComponent<engine::BoxCollider>().size = {10, 1, 10};
    });
    seconds(2);
    // Two seconds of free fall end near y = -14.6, well past the floor around 0.
    EXPECT_LT(obj("Bare").position().y, -5);  // it touches nothing, the floor included
}

TEST_F(BodyTest, ChildVolumesBelongToTheBody) {
    build([&](engine::Scene& s) {
        Object& floor = rt.createObject("Floor", nullptr, &s);
        floor.addComponent<engine::BoxCollider>().size = {10, 1, 10};
        Object& robot = rt.createObject("Robot", nullptr, &s);
        robot.setLocalPosition({0, 3, 0});
        robot.addComponent<Rigidbody>().isKinematic = false;
        // The leg has no body of its own, so its box must count as part of the robot's and be what
        // holds the robot up.
        Object& leg = rt.createObject("Leg", &robot);
        leg.setLocalPosition({0, -1, 0});
        leg.addComponent<engine::BoxCollider>().size = Vec3(0.2f);
    });
    seconds(3);
    // Resting on its leg: the leg's bottom on the floor's top at 0.5.
    EXPECT_NEAR(obj("Leg").position().y, 0.6f, 0.05f);
    // The leg keeps its offset of one unit below the robot, so the robot stops at 0.6 + 1.
    EXPECT_NEAR(obj("Robot").position().y, 1.6f, 0.05f);
}

// --- the explosion: bodies around a centre at the origin, strength 80, radius 5

struct BlastCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Start position, which is also the offset from the blast, as the centre is at the origin.
    Vec3 at;
    // False where the push has faded to nothing, and then the body must stay put.
    bool moves;
};

// Found by googletest through the type's namespace, so it must stay beside BlastCase. Without it a
// failure prints raw bytes.
void PrintTo(const BlastCase& c, std::ostream* os) {
    *os << c.name;
}

class Explosion : public BodyTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(Explosion, PushesAwayFromTheCentreWithinTheRadius) {
    const BlastCase& c = GetParam();
    build([&](engine::Scene& s) {
        Rigidbody& b = ball(&s, "Part", c.at);
        b.useGravity = false;
    });
    Rigidbody& b = body("Part");
    // Freed before the blast, since a push on a kinematic body is dropped.
    b.isKinematic = false;
    b.addExplosionForce(80, Vec3(0), 5);
    seconds(0.5f);
    Vec3 moved = obj("Part").position() - c.at;
    if (!c.moves) {
        EXPECT_NEAR(glm::length(moved), 0, 1e-4f);
        return;
    }
    // A body exactly at the centre has no direction away from it, and normalising a zero vector
    // gives no usable result. Straight up is the rule there.
    Vec3 away = glm::length(c.at) > 0 ? glm::normalize(c.at) : Vec3(0, 1, 0);
    EXPECT_GT(glm::dot(moved, away), 0.01f);
    // The cross product of two unit vectors is as long as the sine of the angle between them, so
    // near 0 means in line. The dot product above has ruled out the opposite direction.
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(moved), away)), 0, 1e-3f);  // straight out
    // The push fades linearly to zero at the radius and lasts one fixed step on 1 kg. At distance
    // 1 that is 80 * 0.8 * 0.02 = 1.28 m/s, and at distance 3 it is 0.64.
    float expected = 80 * (1 - glm::length(c.at) / 5) * physics().fixedStep();
    EXPECT_NEAR(glm::length(b.velocity()), expected, 1e-3f);
}

// Two cases guard the edge: at exactly 5 the push is already zero, and beyond it the linear rule
// would turn negative and pull inward.
INSTANTIATE_TEST_SUITE_P(Blast, Explosion,
                         ::testing::Values(BlastCase{"close_on_x", {1, 0, 0}, true},
                                           BlastCase{"diagonal", {-2, 1, 2}, true},
                                           BlastCase{"below", {0, -4, 0}, true},
                                           BlastCase{"at_the_centre_goes_up", {0, 0, 0}, true},
                                           BlastCase{"at_the_radius", {5, 0, 0}, false},
                                           BlastCase{"beyond_the_radius", {0, 0, 7}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BodyTest, ExplosionScattersTheRobotNearerPartsFaster) {
    // The robot's parts around the processor, all freed and blown in one go.
    build([&](engine::Scene& s) {
        ball(&s, "Head", {0, 1, 0});
        ball(&s, "ArmL", {-2, 0, 0});
        ball(&s, "ArmR", {3, 0, 0});
    });
    for (const char* n : {"Head", "ArmL", "ArmR"}) {
        Rigidbody& b = body(n);
        b.isKinematic = false;
        b.useGravity = false;
        // Distances 1, 2 and 3 give pushes of 64, 48 and 32 N, hence the order of speeds checked
        // below.
        b.addExplosionForce(80, Vec3(0), 5);
    }
    seconds(0.5f);
    EXPECT_GT(obj("Head").position().y, 1);
    EXPECT_LT(obj("ArmL").position().x, -2);
    EXPECT_GT(obj("ArmR").position().x, 3);
    float head = glm::length(body("Head").velocity());
    float left = glm::length(body("ArmL").velocity());
    float right = glm::length(body("ArmR").velocity());
    EXPECT_GT(head, left);
    EXPECT_GT(left, right);
}

TEST_F(BodyTest, ZeroRadiusExplosionDoesNothing) {
    build([&](engine::Scene& s) { ball(&s, "Part", {0, 0, 0}).useGravity = false; });
    body("Part").isKinematic = false;
    // The body sits at the centre too, so the fading rule would divide 0 by 0. A zero radius has
    // to be ruled out before that.
    body("Part").addExplosionForce(80, Vec3(0), 0);
    seconds(0.5f);
    EXPECT_NEAR(glm::length(obj("Part").position()), 0, 1e-4f);
}

TEST_F(BodyTest, FixedStepsFollowTheTimeNotTheFrames) {
    // The same second in 60 frames or in 20 lands the body in the same place.
    build([&](engine::Scene& s) { ball(&s, "Part", {0, 5, 0}).isKinematic = false; });
    seconds(1);
    float at60 = obj("Part").position().y;
    build([&](engine::Scene& s) { ball(&s, "Part", {0, 5, 0}).isKinematic = false; });
    // Each frame of 0.05 s holds two and a half fixed steps, so the remainder must carry over to
    // the next frame.
    for (int i = 0; i < 20; ++i) rt.frame(0.05f);
    // One step more or less would shift the ball by about 0.2 m at this speed, so the number of
    // steps has to agree.
    EXPECT_NEAR(obj("Part").position().y, at60, 0.05f);
}

TEST_F(BodyTest, LongFrameRunsOnlyTheMostSubSteps) {
    build([&](engine::Scene& s) { ball(&s, "Part", {0, 5, 0}).isKinematic = false; });
    physics().setMaxSubSteps(2);
    rt.frame(10.0f);  // a hitch: two steps of 0.02 s, not five hundred
    // Two steps lower the ball by about a centimetre, while the full ten seconds would drop it
    // some 490 m.
    EXPECT_GT(obj("Part").position().y, 4.9f);
}

}  // namespace
