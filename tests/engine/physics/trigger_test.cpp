// Trigger volumes: entering and leaving as volumes move, switch off, go inactive or go away.

#include <gmock/gmock.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "physics_test_support.h"

namespace {

using namespace physics_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A trigger "Sensor" at the origin and a plain volume "Book" outside it.
class TriggerTest : public PhysicsScene {
  protected:
    static constexpr Vec3 kOutside{3, 0, 0};

    // The sensor's faces are at +-0.5 and the book spans 2.75 to 3.25 on x, so the first frame
    // finds them apart and each test starts with an empty log.
    void SetUp() override {
        build([&](engine::Scene& s) {
            box(s, "Sensor", {0, 0, 0}, Vec3(1), true);
            box(s, "Book", kOutside, Vec3(0.5f));
        });
        frames(1);
    }
    Object& sensor() { return obj("Sensor"); }
    Object& book() { return obj("Book"); }
    // The lookup is by base type, so it finds a box as well as other shapes. The result is not
    // checked: the object must carry a volume.
    engine::Collider& volume(Object& o) { return *o.getComponent<engine::Collider>(); }

    // Setting the position reports nothing by itself; the frame that follows finds the new
    // overlap.
    void moveBookIn() {
        book().setLocalPosition({0, 0, 0});
        frames(1);
    }
    // The book inside, both sides told, the log cleared for what follows.
    void bookInside() {
        // A failed assertion leaves only this helper, not the calling test, and the log then stays
        // uncleared.
        moveBookIn();
        ASSERT_THAT(events, ElementsAre("Sensor:enter:Book", "Book:enter:Sensor"));
        events.clear();
    }
};

// The extra frames inside and outside must add nothing, since events mark a change of overlap and
// not its state.
TEST_F(TriggerTest, EnterOnceThenLeaveOnceAsTheObjectMoves) {
    moveBookIn();
    frames(5);
    book().setLocalPosition(kOutside);
    frames(3);
    EXPECT_THAT(events, ElementsAre("Sensor:enter:Book", "Book:enter:Sensor", "Sensor:exit:Book",
                                    "Book:exit:Sensor"));
}

TEST_F(TriggerTest, NothingWhileApart) {
    frames(5);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(TriggerTest, MovedInAndOutBetweenTwoStepsIsNeverInside) {
    // Overlap is judged when a frame runs, from the positions at that time, so the stay at the
    // origin is never seen.
    book().setLocalPosition({0, 0, 0});
    book().setLocalPosition(kOutside);
    frames(2);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(TriggerTest, TriggerMovingOntoTheVolumeEntersToo) {
    sensor().setLocalPosition(kOutside);
    frames(1);
    EXPECT_THAT(events, ElementsAre("Sensor:enter:Book", "Book:enter:Sensor"));
}

TEST_F(TriggerTest, DeactivatedVolumeLeavesAtOnceAndOnlyTheSensorHears) {
    bookInside();
    // The exit is expected before another frame runs, so switching off has to report it from
    // within the call. The book is inactive by then and its recorder hears nothing. The later
    // frames check that the pair is not reported as left a second time, and reactivation counts as
    // a fresh entry for both sides.
    book().setActive(false);
    EXPECT_THAT(events, ElementsAre("Sensor:exit:Book"));
    frames(3);
    EXPECT_THAT(events, ElementsAre("Sensor:exit:Book"));
    book().setActive(true);
    frames(1);
    EXPECT_THAT(events, ElementsAre("Sensor:exit:Book", "Sensor:enter:Book", "Book:enter:Sensor"));
}

TEST_F(TriggerTest, DeactivatedParentTakesTheVolumeOut) {
    Object& shelf = rt.createObject("Shelf");
    book().setParent(&shelf);
    bookInside();
    // Only the parent is switched off. The book goes inactive through it, with the same result as
    // switching off the book itself: the sensor alone is told.
    shelf.setActive(false);
    EXPECT_THAT(events, ElementsAre("Sensor:exit:Book"));
}

TEST_F(TriggerTest, DisabledVolumeLeavesAndBothSidesHear) {
    bookInside();
    // Here just the volume is disabled. Its object stays active, so the book's recorder still
    // hears the exit, unlike after setActive(false).
    volume(book()).setEnabled(false);
    EXPECT_THAT(events, ElementsAre("Sensor:exit:Book", "Book:exit:Sensor"));
    frames(2);
    volume(book()).setEnabled(true);
    frames(1);
    EXPECT_THAT(events, ElementsAre("Sensor:exit:Book", "Book:exit:Sensor", "Sensor:enter:Book",
                                    "Book:enter:Sensor"));
}

TEST_F(TriggerTest, DisabledTriggerLetsGoOfWhatItHeld) {
    bookInside();
    // The order stays the same when the trigger's own side breaks the pair: the sensor is told
    // first, then the book.
    volume(sensor()).setEnabled(false);
    frames(2);
    EXPECT_THAT(events, ElementsAre("Sensor:exit:Book", "Book:exit:Sensor"));
}

TEST_F(TriggerTest, DeactivatedSensorTellsTheVolumeItLeft) {
    bookInside();
    // The mirror of deactivating the book: whichever object goes inactive is silent, and the one
    // that stays hears the exit at once.
    sensor().setActive(false);
    EXPECT_THAT(events, ElementsAre("Book:exit:Sensor"));
}

TEST_F(TriggerTest, DestroyedVolumeLeavesAtTheEndOfTheFrame) {
    bookInside();
    // Destroyed from inside a frame, as a component would: it goes when the frame ends.
    struct DestroyBook : engine::Component {
        // This runs in every frame, so from the second frame on the book is gone and the null
        // check is needed.
        void update() override {
            if (Object* b = runtime().findIncludingInactive("Book")) b->destroy();
        }
    };
    sensor().addComponent<DestroyBook>();
    frames(1);
    EXPECT_THAT(events, ElementsAre("Sensor:exit:Book"));
    EXPECT_EQ(rt.findIncludingInactive("Book"), nullptr);
    frames(2);
    EXPECT_THAT(events, ElementsAre("Sensor:exit:Book"));
}

TEST_F(TriggerTest, DestroyedSensorTellsTheVolume) {
    bookInside();
    // Called outside a frame, destroy takes effect at once, so the exit is expected before any
    // frame runs. The two frames after it would show a pair that had been kept and was reported
    // again.
    sensor().destroy();
    EXPECT_THAT(events, ElementsAre("Book:exit:Sensor"));
    frames(2);
    EXPECT_THAT(events, ElementsAre("Book:exit:Sensor"));
}

TEST_F(TriggerTest, SceneUnloadTellsNoOneAndLeavesNothingBehind) {
    bookInside();
    // Both objects go with their scene and neither is told. The frames after the change would
    // bring up an exit from a pair still remembered.
    rt.loadSceneNow("Other", [](engine::Scene&) {});
    frames(2);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(TriggerTest, ListenerDestroyingWhatEntersIsSafe) {
    // An item-fed container swallowing what is dropped into it.
    sensor().getComponent<Recorder>()->onEnter = [&](Object&) {
        rt.findIncludingInactive("Book")->destroy();
    };
    // The sensor is told first and destroys the book before the book's turn. The book therefore
    // hears neither entry nor exit, while the sensor still gets an exit to match its entry.
    moveBookIn();
    frames(2);
    EXPECT_THAT(events, ElementsAre("Sensor:enter:Book", "Sensor:exit:Book"));
}

TEST_F(TriggerTest, ListenerDisablingTheTriggerOnEnterLeavesAtOnce) {
    // The book never heard it entered, so it hears no leaving either.
    sensor().getComponent<Recorder>()->onEnter = [&](Object& self) {
        self.getComponent<engine::Collider>()->setEnabled(false);
    };
    moveBookIn();
    frames(2);
    EXPECT_THAT(events, ElementsAre("Sensor:enter:Book", "Sensor:exit:Book"));
}

TEST_F(TriggerTest, ListenerDisablingTheEnteringVolumeLeavesAtOnce) {
    // The pair breaks between the two notifications, this time from the book's side. Its object
    // stays active, yet it hears no exit because it was never told of an entry.
    sensor().getComponent<Recorder>()->onEnter = [&](Object&) { volume(book()).setEnabled(false); };
    moveBookIn();
    frames(2);
    EXPECT_THAT(events, ElementsAre("Sensor:enter:Book", "Sensor:exit:Book"));
}

TEST_F(TriggerTest, SecondSideBreakingThePairHasHeardTheEntry) {
    // The book is told second, so both sides know of the entry when it disables its volume, and
    // both are owed an exit. All four events fall within the single frame of moveBookIn().
    book().getComponent<Recorder>()->onEnter = [&](Object& self) {
        self.getComponent<engine::Collider>()->setEnabled(false);
    };
    moveBookIn();
    EXPECT_THAT(events, ElementsAre("Sensor:enter:Book", "Book:enter:Sensor", "Sensor:exit:Book",
                                    "Book:exit:Sensor"));
}

TEST_F(TriggerTest, ParentMovesTheVolumeWithIt) {
    Object& tray = rt.createObject("Tray");
    tray.setLocalPosition(kOutside);
    book().setParent(&tray, false);
    book().setLocalPosition({0, 0, 0});
    frames(1);
    EXPECT_THAT(events, IsEmpty());
    // The book's local position stays 0, so only the parent can carry it in: its centre lands at x
    // = 0.2 and it spans -0.05 to 0.45, within the sensor's faces.
    tray.setLocalPosition({0.2f, 0, 0});
    frames(1);
    EXPECT_THAT(events, ElementsAre("Sensor:enter:Book", "Book:enter:Sensor"));
}

TEST_F(TriggerTest, ScaleDecidesTheOverlap) {
    // The book at x = 1.5 spans 1.25..1.75, the sensor's face is at 0.5; grown four times
    // the sensor reaches 2.
    book().setLocalPosition({1.5f, 0, 0});
    frames(1);
    EXPECT_THAT(events, IsEmpty());
    sensor().setLocalScale(Vec3(4));
    frames(1);
    EXPECT_THAT(events, ElementsAre("Sensor:enter:Book", "Book:enter:Sensor"));
    events.clear();
    // Neither object moves here; the exit comes from the scale alone, as the sensor's face drops
    // back from 2 to 0.5.
    sensor().setLocalScale(Vec3(1));
    frames(1);
    EXPECT_THAT(events, ElementsAre("Sensor:exit:Book", "Book:exit:Sensor"));
}

TEST_F(TriggerTest, TwoVolumesOfOneObjectEnterSeparately) {
    // Pairs are kept per volume, not per object. With a box and a sphere on the book, each side
    // hears two entries, and disabling the sphere gives one exit per side while the box stays
    // inside. The events carry object names only, so a listener cannot tell from them which volume
    // left.
    auto& second = book().addComponent<engine::SphereCollider>();
    second.radius = 0.1f;
    moveBookIn();
    EXPECT_THAT(events, ElementsAre("Sensor:enter:Book", "Book:enter:Sensor", "Sensor:enter:Book",
                                    "Book:enter:Sensor"));
    events.clear();
    second.setEnabled(false);
    EXPECT_THAT(events, ElementsAre("Sensor:exit:Book", "Book:exit:Sensor"));
}

TEST_F(TriggerTest, OnlyEnabledComponentsHear) {
    // A disabled listener does not stop the pair from forming: the book is told as usual.
    sensor().getComponent<Recorder>()->setEnabled(false);
    moveBookIn();
    EXPECT_THAT(events, ElementsAre("Book:enter:Sensor"));
}

class PairTest : public PhysicsScene {};

TEST_F(PairTest, PlainVolumesOverlappingAreNoTrigger) {
    build([&](engine::Scene& s) {
        box(s, "A", {0, 0, 0});
        box(s, "B", {0.2f, 0, 0});
    });
    frames(2);
    EXPECT_THAT(events, IsEmpty());
}

// The two volumes share a centre and one is a trigger, so only their common object keeps them from
// being a pair.
TEST_F(PairTest, TriggerAndPlainVolumeOnOneObjectIgnoreEachOther) {
    build([&](engine::Scene& s) {
        Object& a = box(s, "A", {0, 0, 0}, Vec3(1), true);
        a.addComponent<engine::SphereCollider>();
    });
    frames(2);
    EXPECT_THAT(events, IsEmpty());
}

// Either volume could claim the other as its trigger pair; each side must still be told just once.
TEST_F(PairTest, TwoTriggersMakeOnePair) {
    build([&](engine::Scene& s) {
        box(s, "A", {0, 0, 0}, Vec3(1), true);
        box(s, "B", {0.2f, 0, 0}, Vec3(1), true);
    });
    frames(2);
    EXPECT_THAT(events, ElementsAre("A:enter:B", "B:enter:A"));
}

// The plain volume is built first on purpose: the order of telling follows the trigger role, not
// the order of creation.
TEST_F(PairTest, TriggerObjectIsToldFirstWhicheverWasEnabledFirst) {
    build([&](engine::Scene& s) {
        box(s, "Book", {0, 0, 0});
        box(s, "Sensor", {0, 0, 0}, Vec3(1), true);
    });
    frames(1);
    EXPECT_THAT(events, ElementsAre("Sensor:enter:Book", "Book:enter:Sensor"));
}

TEST_F(PairTest, VolumeInsideAnInactiveObjectAtLoadEntersWhenActivated) {
    build([&](engine::Scene& s) {
        box(s, "Sensor", {0, 0, 0}, Vec3(1), true);
        // The book is switched off while the scene is still being built, so it is inactive before
        // the first frame although it lies in the sensor.
        box(s, "Book", {0, 0, 0}).setActive(false);
    });
    frames(2);
    EXPECT_THAT(events, IsEmpty());
    obj("Book").setActive(true);
    frames(1);
    EXPECT_THAT(events, ElementsAre("Sensor:enter:Book", "Book:enter:Sensor"));
}

// --- shapes against a box sensor of edge 1 at the origin (faces at +-0.5)

struct ShapeCase {
    // Also serves as the suffix of the test's name, so it must be unique and made of letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    std::function<void(Object&)> add;  // puts a volume on "Piece"
    Vec3 at;
    bool inside;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapeCase. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeOverlap : public PhysicsScene, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeOverlap, EntersOnlyWhenTheShapesReallyOverlap) {
    build([&](engine::Scene& s) {
        box(s, "Sensor", {0, 0, 0}, Vec3(1), true);
        // The piece is made without box() and gets no recorder, so the sensor's entry is the only
        // event to expect.
        Object& piece = rt.createObject("Piece", nullptr, &s);
        piece.setLocalPosition(GetParam().at);
        GetParam().add(piece);
    });
    frames(1);
    if (GetParam().inside)
        EXPECT_THAT(events, ElementsAre("Sensor:enter:Piece"));
    else
        EXPECT_THAT(events, IsEmpty());
}

void sphere(Object& o, float r, Vec3 centre = Vec3(0)) {
    auto& c = o.addComponent<engine::SphereCollider>();
    c.radius = r;
    c.center = centre;
}
void capsule(Object& o, engine::Axis axis) {
    auto& c = o.addComponent<engine::CapsuleCollider>();
    c.radius = 0.1f;
    // The height is the whole length, caps included, so the capsule reaches 1 from its centre
    // along its axis and 0.1 to the side.
    c.height = 2;
    c.direction = axis;
}
void smallBox(Object& o) {
    o.addComponent<engine::BoxCollider>().size = Vec3(0.1f);
}

// The near misses leave 0.02 on either side of the face at 0.5: the small box reaches in to 0.53 -
// 0.05 = 0.48 or stops at 0.57 - 0.05 = 0.52, and the sphere does the same with 0.68 - 0.2 and
// 0.72 - 0.2. The deep cases touch no face at all, so a volume must count as solid. Beside the
// corner the gap is 0.2 on each axis but about 0.28 on the diagonal, more than the radius of 0.2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeOverlap,
    ::testing::Values(
        ShapeCase{"small_box_deep_inside", smallBox, {0, 0, 0}, true},
        ShapeCase{"small_box_just_in", smallBox, {0.53f, 0, 0}, true},
        ShapeCase{"small_box_just_out", smallBox, {0.57f, 0, 0}, false},
        ShapeCase{"small_sphere_deep_inside", [](Object& o) { sphere(o, 0.05f); }, {0, 0, 0}, true},
        ShapeCase{"sphere_just_in", [](Object& o) { sphere(o, 0.2f); }, {0.68f, 0, 0}, true},
        ShapeCase{"sphere_just_out", [](Object& o) { sphere(o, 0.2f); }, {0.72f, 0, 0}, false},
        // Near the sensor's corner a sphere clear of the corner stays out.
        ShapeCase{
            "sphere_beside_corner", [](Object& o) { sphere(o, 0.2f); }, {0.7f, 0.7f, 0}, false},
        ShapeCase{"sphere_offset_centre_brings_it_in",
                  [](Object& o) {
                      // The offset puts the centre at 1.5 - 1 = 0.5, right on the sensor's face,
                      // so the sphere reaches in to 0.3.
                      sphere(o, 0.2f, {-1, 0, 0});
                  },
                  {1.5f, 0, 0},
                  true},
        // Two units long lying along X it reaches in to 0.3; standing on Y it stays out.
        ShapeCase{"capsule_along_x_reaches_in",
                  [](Object& o) { capsule(o, engine::Axis::X); },
                  {1.3f, 0, 0},
                  true},
        ShapeCase{"capsule_along_y_stays_out",
                  [](Object& o) { capsule(o, engine::Axis::Y); },
                  {1.3f, 0, 0},
                  false},
        ShapeCase{"capsule_along_z_through_the_middle",
                  [](Object& o) { capsule(o, engine::Axis::Z); },
                  {0, 0, 0.9f},
                  true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
