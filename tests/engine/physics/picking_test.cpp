// Pointer picking: which volume a press reaches, who hears it, and where the release goes.

#include <gmock/gmock.h>

#include "physics_test_support.h"

namespace {

using namespace physics_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two boxes on the camera's line of sight: "Near" at z = 2 hides "Far" at z = -2.
class PickingTest : public PhysicsScene {
  protected:
    // Unit boxes, so the faces towards the camera at z = 10 are at 2.5 for Near and -1.5 for Far.
    void SetUp() override {
        build([&](engine::Scene& s) {
            box(s, "Near", {0, 0, 2});
            box(s, "Far", {0, 0, -2});
        });
    }
    // Runs two frames, one for the press and one for the release.
    void clickCentre() {
        press(centre());
        releaseAt(centre());
    }
};

// One change to the scene and the box that should then hear a click at the centre of the screen.
struct NearCase {
    const char* name;
    // Runs after the scene is built and before the click. The runtime is passed for cases that
    // need another object or a frame in between.
    std::function<void(engine::Runtime&, Object& near)> change;
    const char* clicked;  // the object that hears the click
};

// Lets googletest print the case by name, and must stay in the namespace of NearCase.
void PrintTo(const NearCase& c, std::ostream* os) {
    *os << c.name;
}

class NearBoxCase : public PickingTest, public ::testing::WithParamInterface<NearCase> {};

TEST_P(NearBoxCase, ClickReachesTheNearestVolumeThatCounts) {
    // No frame runs between the change and the press unless the case runs one, so picking must
    // work with the state as it is now.
    GetParam().change(rt, obj("Near"));
    clickCentre();
    std::string who = GetParam().clicked;
    // The click is sent with the press, right after down, and the release adds up. Checking the
    // whole log also shows that the other box heard nothing.
    EXPECT_THAT(events, ElementsAre(who + ":down", who + ":click", who + ":up"));
}

// Expects the object to have a box volume, as those made by box() do.
engine::BoxCollider& volumeOf(Object& o) {
    return *o.getComponent<engine::BoxCollider>();
}

INSTANTIATE_TEST_SUITE_P(
    Picking, NearBoxCase,
    ::testing::Values(
        NearCase{"nearest", [](engine::Runtime&, Object&) {}, "Near"},
        NearCase{"disabled_volume",
                 [](engine::Runtime&, Object& n) { volumeOf(n).setEnabled(false); }, "Far"},
        NearCase{"disabled_then_enabled",
                 [](engine::Runtime& rt, Object& n) {
                     volumeOf(n).setEnabled(false);
                     // A frame while disabled makes sure the volume has really been left out
                     // before it is brought back.
                     rt.frame(1 / 60.f);
                     volumeOf(n).setEnabled(true);
                 },
                 "Near"},
        NearCase{"trigger_volume",
                 [](engine::Runtime&, Object& n) { volumeOf(n).isTrigger = true; }, "Far"},
        NearCase{"inactive_object", [](engine::Runtime&, Object& n) { n.setActive(false); }, "Far"},
        NearCase{"inactive_parent",
                 [](engine::Runtime& rt, Object& n) {
                     Object& p = rt.createObject("Holder");
                     n.setParent(&p);
                     // Near stays active itself. Its parent being off must be enough to take its
                     // volume out.
                     p.setActive(false);
                 },
                 "Far"},
        // Moved by code between frames, as a tween moves it: the cast sees where it is now.
        NearCase{"moved_aside",
                 [](engine::Runtime&, Object& n) {
                     // The box now covers x 4.5 to 5.5, while the ray runs along x = 0.
                     n.setLocalPosition({5, 0, 2});
                 },
                 "Far"},
        NearCase{"aside_but_grown_by_scale",
                 [](engine::Runtime&, Object& n) {
                     // Beside the ray at edge 1 (x 1..2), across it at edge 4 (x -0.5..3.5).
                     n.setLocalPosition({1.5f, 0, 2});
                     n.setLocalScale(Vec3(4));
                 },
                 "Near"},
        NearCase{"aside_and_shrunk",
                 [](engine::Runtime&, Object& n) {
                     // At full size the box would cover x -0.1 to 0.9 and still be hit, so the
                     // miss depends on the scale.
                     n.setLocalPosition({0.4f, 0, 2});
                     n.setLocalScale(Vec3(0.5f));  // x 0.15..0.65 misses the ray
                 },
                 "Far"},
        NearCase{"far_moved_in_front",
                 [](engine::Runtime& rt, Object&) {
                     // Now nearer to the camera than Near, though created later: distance decides,
                     // not the order of creation.
                     rt.findIncludingInactive("Far")->setLocalPosition({0, 0, 5});
                 },
                 "Far"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PickingTest, ClickBesideEveryVolumeReachesNothing) {
    // The line from the camera to this point passes x = 2.4 at Near's depth, well clear of its
    // edge at 0.5.
    press(pixelOf({3, 3, 0}));
    releaseAt(pixelOf({3, 3, 0}));
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(physics().pressedObject(), nullptr);
}

TEST_F(PickingTest, DestroyedInTheSameFrameIsNotHit) {
    obj("Near").destroy();  // outside a frame: gone at once
    clickCentre();
    EXPECT_THAT(events, ElementsAre("Far:down", "Far:click", "Far:up"));
}

TEST_F(PickingTest, DestroyQueuedThisFrameTakesTheVolumeOutAtOnce) {
    // A component destroys Near during the frame and casts again before the frame ends.
    struct DestroyAndLook : engine::Component {
        void update() override {
            Object* near = runtime().findIncludingInactive("Near");
            // From the second frame on Near is gone, and returning here keeps the first answer.
            if (!near) return;
            near->destroy();
            // Cast while the destruction is still queued. Near has to be left out already, or it
            // would be the first thing hit.
            auto hit = runtime().service<engine::Physics>().raycast({{0, 0, 9}, {0, 0, -1}});
            // A miss is written as a word, so that it differs from an update that never ran.
            seen = hit ? hit->object->name() : "nothing";
        }
        std::string seen;
    };
    auto& looker = rt.createObject("Looker").addComponent<DestroyAndLook>();
    frames(1);
    EXPECT_EQ(looker.seen, "Far");
}

TEST_F(PickingTest, FlatVolumeIsStillClickable) {
    Object& near = obj("Near");
    // No thickness along the view, so the face is at the object's own z of 2 and not at 2.5.
    near.getComponent<engine::BoxCollider>()->size = {1, 1, 0};
    auto hit = physics().pick(centre());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &near);
    EXPECT_NEAR(hit->point.z, 2, 1e-3f);
}

TEST_F(PickingTest, PickReportsTheHitWithoutTellingAnyone) {
    auto hit = physics().pick(centre());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &obj("Near"));
    EXPECT_EQ(hit->collider, obj("Near").getComponent<engine::Collider>());
    // The front face of a unit box centred at z = 2.
    EXPECT_NEAR(hit->point.z, 2.5f, 1e-3f);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(PickingTest, APressOnAnOnScreenElementNeverReachesTheRoomBehindIt) {
    // A panel over the left half of the screen; the boxes are at its centre line.
    rt.service<engine::Input>().setCoverTest([&](Vec2 p) { return p.x <= centre().x; });
    // The centre itself is covered, because the test above uses <=.
    clickCentre();
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(physics().pressedObject(), nullptr);
    // The panel's edge moves 50 pixels to the left of centre, and the same click must now get
    // through.
    rt.service<engine::Input>().setCoverTest([&](Vec2 p) { return p.x < centre().x - 50; });
    clickCentre();
    EXPECT_THAT(events, ElementsAre("Near:down", "Near:click", "Near:up"));
}

TEST_F(PickingTest, ReleaseGoesToThePressedObjectWhereverThePointerIs) {
    press(centre());
    EXPECT_EQ(physics().pressedObject(), &obj("Near"));
    // Near leaves the pointer's path while held. The release must go to the remembered object,
    // without a new cast.
    obj("Near").setLocalPosition({5, 0, 2});
    frames(3);  // held meanwhile: nothing more
    releaseAt(pixelOf({3, 3, 0}));
    EXPECT_THAT(events, ElementsAre("Near:down", "Near:click", "Near:up"));
    EXPECT_EQ(physics().pressedObject(), nullptr);
}

TEST_F(PickingTest, TapBetweenTwoFramesIsPressAndRelease) {
    input().setPointer(centre());
    input().pointerDown();
    // Both happen before a frame runs, so the state at frame time is already released. The press
    // has to be kept as an event or the tap would be lost.
    input().pointerUp();
    rt.frame(kFrame);
    EXPECT_THAT(events, ElementsAre("Near:down", "Near:click", "Near:up"));
}

TEST_F(PickingTest, ReleaseAndNewPressInOneFrameEndTheOldPressFirst) {
    press(centre());
    input().pointerUp();
    input().pointerDown();
    // Moved aside so that the new press reaches Far, which makes the two presses easy to tell
    // apart in the log.
    obj("Near").setLocalPosition({5, 0, 2});
    rt.frame(kFrame);
    // The old press is closed before the new one starts. Far has no up yet, because the pointer is
    // still down.
    EXPECT_THAT(events, ElementsAre("Near:down", "Near:click", "Near:up", "Far:down", "Far:click"));
    EXPECT_EQ(physics().pressedObject(), &obj("Far"));
}

TEST_F(PickingTest, PressedObjectDestroyedBeforeReleaseHearsNothing) {
    press(centre());
    obj("Near").destroy();
    releaseAt(centre());
    // The remembered object must be forgotten along with its destruction. Far is under the pointer
    // at the release and must not get the up in its place.
    EXPECT_THAT(events, ElementsAre("Near:down", "Near:click"));
}

TEST_F(PickingTest, PressedObjectDeactivatedBeforeReleaseHearsNothing) {
    press(centre());
    // Unlike a destroyed object this one still exists, so being inactive has to be checked when
    // the release is sent.
    obj("Near").setActive(false);
    releaseAt(centre());
    EXPECT_THAT(events, ElementsAre("Near:down", "Near:click"));
}

// A component that switches its own volume off when clicked, as a view node does on entry.
class SwitchOffOnClick : public engine::Component {
  public:
    // Changes the volume in the middle of the event being sent, so the sender must cope with that.
    void onClick() override { object().getComponent<engine::Collider>()->setEnabled(false); }
};

TEST_F(PickingTest, VolumeSwitchedOffByItsClickLetsTheNextClickThrough) {
    obj("Near").addComponent<SwitchOffOnClick>();
    // Near still hears its up although its volume is off by then, because the release follows the
    // pressed object and not the volume.
    clickCentre();
    clickCentre();
    EXPECT_THAT(events, ElementsAre("Near:down", "Near:click", "Near:up", "Far:down", "Far:click",
                                    "Far:up"));
}

// A click that destroys its own object: the rest of that object hears nothing more.
class DestroyOnDown : public engine::Component {
  public:
    // Acts between down and click, so the sender has to check that the object still lives before
    // it goes on.
    void onPointerDown() override { object().destroy(); }
};

TEST_F(PickingTest, ObjectDestroyedByItsOwnPressHearsNoMore) {
    Object& n = obj("Near");
    // Added after the recorder, which therefore hears down before the object is destroyed.
    n.addComponent<DestroyOnDown>();
    clickCentre();
    EXPECT_THAT(events, ElementsAre("Near:down"));
    EXPECT_EQ(rt.findIncludingInactive("Near"), nullptr);
}

TEST_F(PickingTest, WithoutAMainCameraNothingIsPicked) {
    // The camera still exists, but a disabled one does not count as main, so there is nothing to
    // cast from.
    rt.findIncludingInactive("Camera")->getComponent<engine::Camera>()->setEnabled(false);
    clickCentre();
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(physics().pick(centre()).has_value());
}

TEST_F(PickingTest, PickFollowsTheCameraAndItsScreen) {
    Object& cam = *rt.findIncludingInactive("Camera");
    // Directly above Far. Near covers z 1.5 to 2.5 and is out of the way.
    cam.setLocalPosition({0, 10, -2});
    cam.setLocalEulerAngles({-90, 0, 0});  // looking straight down at Far
    auto hit = physics().pick(centre());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &obj("Far"));
    input().setScreenSize({640, 480});
    // The middle of the new screen size. A cast that still used the old size would aim somewhere
    // else.
    hit = physics().pick({320, 240});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &obj("Far"));
}

// --- who hears a click

class HearingTest : public PhysicsScene {};

TEST_F(HearingTest, EveryEnabledComponentOfTheHitObjectHearsDownThenClick) {
    build([&](engine::Scene& s) {
        Object& a = box(s, "A", {0, 0, 0});
        a.addComponent<Recorder>(events, "A2");
        // On the hit object but disabled, so it must stay silent.
        a.addComponent<Recorder>(events, "Off").setEnabled(false);
        Object& child = rt.createObject("Child", &a);
        child.addComponent<Recorder>(events, "Child");
    });
    press(centre());
    releaseAt(centre());
    // Down goes to every listener before click goes to the first, so the two events are not
    // interleaved by component.
    EXPECT_THAT(events, ElementsAre("A:down", "A2:down", "A:click", "A2:click", "A:up", "A2:up"));
}

TEST_F(HearingTest, VolumeOnAChildTellsTheChildNotItsParent) {
    build([&](engine::Scene& s) {
        Object& parent = rt.createObject("Parent", nullptr, &s);
        parent.addComponent<Recorder>(events, "Parent");
        box(s, "Child", {0, 0, 0}, Vec3(1), false, &parent);
    });
    press(centre());
    // Events stay on the object that owns the volume and do not climb to its parent.
    EXPECT_THAT(events, ElementsAre("Child:down", "Child:click"));
}

TEST_F(HearingTest, ScaledParentScalesTheVolume) {
    build([&](engine::Scene& s) {
        Object& parent = rt.createObject("Parent", nullptr, &s);
        parent.setLocalScale(Vec3(4));
        // At x = 0.5 under a parent of scale 4 the box sits at x = 2 and spans 1..3, its face
        // towards the camera at z = 1.
        box(s, "Child", {0.5f, 0, 0}, Vec3(0.5f), false, &parent);
    });
    // Just inside the edge at x = 3. The point is taken on the front face itself, so perspective
    // does not shift it.
    auto hit = physics().pick(pixelOf({2.9f, 0, 1}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Child");
    EXPECT_NEAR(hit->point.z, 1, 1e-3f);
    EXPECT_FALSE(physics().pick(pixelOf({3.1f, 0, 1})).has_value());
}

TEST_F(HearingTest, VolumeTurnsWithItsObject) {
    build([&](engine::Scene& s) { box(s, "Bar", {0, 0, 0}, {4, 0.2f, 0.2f}); });
    // Both pixels are worked out once, as the camera stays put and only the bar turns. Each lies
    // on the bar's front face, 1.5 along one of the axes.
    Vec2 alongX = pixelOf({1.5f, 0, 0.1f}), alongY = pixelOf({0, 1.5f, 0.1f});
    ASSERT_TRUE(physics().pick(alongX).has_value());
    EXPECT_FALSE(physics().pick(alongY).has_value());
    // A quarter turn about Z lays the bar along Y, so the two answers must swap.
    obj("Bar").setLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(physics().pick(alongX).has_value());
    ASSERT_TRUE(physics().pick(alongY).has_value());
}

// --- raycast

class RaycastTest : public PhysicsScene {
  protected:
    // Wall's face is at z = -4.5. Sensor is a trigger in front of it, from -1.5 to -2.5.
    void SetUp() override {
        build([&](engine::Scene& s) {
            box(s, "Wall", {0, 0, -5}, {4, 4, 1});
            box(s, "Sensor", {0, 0, -2}, Vec3(1), true);
        });
    }
};

TEST_F(RaycastTest, ReportsPointNormalAndDistance) {
    // At x = 1 the ray passes beside Sensor, which reaches only to 0.5.
    auto hit = physics().raycast({{1, 0, 0}, {0, 0, -1}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Wall");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 1, 1e-3f);
    EXPECT_NEAR(hit->point.z, -4.5f, 1e-3f);
    // The normal points back towards where the ray came from.
    EXPECT_NEAR(hit->normal.z, 1, 1e-3f);
}

TEST_F(RaycastTest, TriggersOnlyWhenAskedFor) {
    Ray ray{{0, 0, 0}, {0, 0, -1}};
    // The last argument lets triggers count, and then Sensor is nearer than Wall.
    auto hit = physics().raycast(ray, 100, true);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Sensor");
    hit = physics().raycast(ray, 100, false);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Wall");
}

TEST_F(RaycastTest, StopsAtItsLength) {
    // The wall is 4.5 away, between the two lengths tried. Sensor lies within both, so this miss
    // also shows that triggers are left out by default.
    EXPECT_FALSE(physics().raycast({{0, 0, 0}, {0, 0, -1}}, 4.4f).has_value());
    EXPECT_TRUE(physics().raycast({{0, 0, 0}, {0, 0, -1}}, 4.6f).has_value());
}

TEST_F(RaycastTest, UnnormalisedDirectionMeasuresInWorldUnits) {
    auto hit = physics().raycast({{0, 0, 0}, {0, 0, -10}});
    ASSERT_TRUE(hit.has_value());
    // The direction is ten units long, but the distance is still 4.5 world units and not 0.45.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, DegenerateRaysHitNothing) {
    // A zero direction cannot be normalised, so it has to end as a miss. A zero or negative length
    // does the same.
    EXPECT_FALSE(physics().raycast({{0, 0, 0}, {0, 0, 0}}).has_value());
    EXPECT_FALSE(physics().raycast({{0, 0, 0}, {0, 0, -1}}, 0).has_value());
    EXPECT_FALSE(physics().raycast({{0, 0, 0}, {0, 0, -1}}, -3).has_value());
}

TEST_F(RaycastTest, RayFromInsideAVolumeDoesNotHitIt) {
    // Starts at the middle of Wall and leaves it towards +Z. Sensor lies ahead but is a trigger,
    // so it does not count either.
    auto hit = physics().raycast({{0, 0, -5}, {0, 0, 1}});
    EXPECT_FALSE(hit.has_value());
}

}  // namespace
