// Each kind of thing a tween can change: positions, rotations, punches and shakes, scale,
// colours and opacities of renderers, lights, UI and 3D texts, sound volume, and any value
// through a getter and a setter.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween_test_support.h"
#include "engine/ui/graphic.h"

using namespace engine;
using tween_test::degreesBetween;
using tween_test::TweenTest;

namespace {

class TweenTargets : public TweenTest {
  protected:
    TweenTargets() {
        // A parent that is moved, turned and scaled, so that world and local differ.
        parent.setLocalPosition({10, 0, 0});
        // A quarter turn makes the world and local axes differ: the parent's local Z runs along
        // world X, and its local X along world -Z.
        parent.setLocalEulerAngles({0, 90, 0});
        parent.setLocalScale(Vec3(2));
        child.setLocalPosition({1, 2, 3});
    }
    Object& parent = make("Mueble");
    Object& child = make("Cajon", &parent);
};

// --- positions ---

struct MoveCase {
    // One kind of move. The function that reads the position has to use the same space as the
    // tween, or the midpoint and end would be compared in the wrong coordinates.
    const char* name;
    std::function<Tween(Object&)> start;
    std::function<Vec3(const Object&)> read;  // world or local, as the tween works
    Vec3 expected;                            // its value at the end
};

TEST_F(TweenTargets, MovesReachTheirTargetAndLeaveTheOtherCoordinates) {
    const Vec3 local0(1, 2, 3);
    // With the parent's scale of 2, its quarter turn and its offset of 10, the child stands at (10
    // + 2 * 3, 2 * 2, -2 * 1) = (16, 4, -2). So moveX to 7 must end at (7, 4, -2).
    const Vec3 world0 = parent.transformPoint(local0);
    auto world = [](const Object& o) { return o.position(); };
    auto local = [](const Object& o) { return o.localPosition(); };
    const MoveCase cases[] = {
        {"move",
         [](Object& o) {
             return tween::move(o, {20, 1, 2}, 1);
         },
         world,
         {20, 1, 2}},
        {"moveX", [](Object& o) { return tween::moveX(o, 7, 1); }, world, {7, world0.y, world0.z}},
        {"moveY", [](Object& o) { return tween::moveY(o, 7, 1); }, world, {world0.x, 7, world0.z}},
        {"moveZ", [](Object& o) { return tween::moveZ(o, 7, 1); }, world, {world0.x, world0.y, 7}},
        {"moveLocal",
         [](Object& o) {
             return tween::moveLocal(o, {4, 5, 6}, 1);
         },
         local,
         {4, 5, 6}},
        {"moveLocalX", [](Object& o) { return tween::moveLocalX(o, 9, 1); }, local, {9, 2, 3}},
        {"moveLocalY", [](Object& o) { return tween::moveLocalY(o, 9, 1); }, local, {1, 9, 3}},
        {"moveLocalZ", [](Object& o) { return tween::moveLocalZ(o, 9, 1); }, local, {1, 2, 9}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one child, and the one before left it at its own target.
        child.setLocalPosition(local0);
        Vec3 from = c.read(child);
        c.start(child).setEase(Ease::Linear);
        frames(1, 0.5f);
        // Linear easing puts the halfway value at the plain average of both ends. For moveX that
        // is (16 + 7) / 2 = 11.5, with the other two coordinates untouched, although under the
        // turned parent it is the local Z that changes.
        EXPECT_VEC3_NEAR(c.read(child), (from + c.expected) * 0.5f, 1e-4);
        frames(1, 0.5f);
        EXPECT_VEC3_NEAR(c.read(child), c.expected, 1e-4);
    }
}

// --- rotations ---

TEST_F(TweenTargets, RotateLocalTakesTheShortestWay) {
    // From 350 to 10 is 20 degrees upwards or 340 downwards. Blending the bare angles would take
    // the long way.
    child.setLocalEulerAngles({0, 350, 0});
    tween::rotateLocal(child, {0, 10, 0}, 1).setEase(Ease::Linear);
    frames(1, 0.5f);
    // Through 0, not back round through 180.
    EXPECT_LT(degreesBetween(child.localRotation(), quatFromEuler({0, 0, 0})), 1e-3f);
    frames(1, 0.5f);
    EXPECT_LT(degreesBetween(child.localRotation(), quatFromEuler({0, 10, 0})), 1e-3f);
}

TEST_F(TweenTargets, RotateToWorldAnglesUnderATurnedParent) {
    tween::rotate(child, Vec3(0, 180, 0), 1);
    frames(1, 1);
    EXPECT_LT(degreesBetween(child.rotation(), quatFromEuler({0, 180, 0})), 1e-3f);
    // The parent already supplies 90 of the 180 degrees, so the child's own rotation has to hold
    // the other 90.
    EXPECT_LT(degreesBetween(child.localRotation(), quatFromEuler({0, 90, 0})), 1e-3f);
}

TEST_F(TweenTargets, RelativeTurnsThereAndBackAddUpToTheStart) {
    const Quat start = quatFromEuler({10, 20, 30});
    child.setLocalRotation(start);
    // OutBack overshoots: halfway through, the turn is at about 1.0877 of its size, nearly 98
    // degrees. It must still settle on exactly 90, since the turn back is relative to wherever
    // this one ends and would carry any error along. Starting that turn from the callback also
    // shows that a tween may be created while another is finishing.
    tween::turnBy(child, {90, 0, 0}, 1).setEase(Ease::OutBack).onComplete([&] {
        tween::turnBy(child, {-90, 0, 0}, 1).setEase(Ease::OutExpo);
    });
    // Two turns of 1 s, one after the other, take about 120 frames. The rest is slack for the
    // handover between them.
    frames(130);
    EXPECT_FALSE(tween::isTweening(child));
    const Quat end = child.localRotation();
    // A quaternion and its negative are the same rotation. Matching the sign first keeps the
    // comparison by component from failing on that alone.
    const float s = glm::dot(start, end) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(end.w * s, start.w, 1e-6);
    EXPECT_NEAR(end.x * s, start.x, 1e-6);
    EXPECT_NEAR(end.y * s, start.y, 1e-6);
    EXPECT_NEAR(end.z * s, start.z, 1e-6);
}

TEST_F(TweenTargets, TurnByGoesTheWholeWayRoundNotTheShortest) {
    // The end is the same orientation as the start, so a tween that blended from one to the other
    // by the shortest way would not move at all. Being 180 degrees away at half time proves the
    // full turn.
    tween::turnBy(child, {0, 0, 360}, 1).setEase(Ease::Linear);
    frames(1, 0.5f);
    EXPECT_NEAR(degreesBetween(child.localRotation(), Quat(1, 0, 0, 0)), 180, 1e-2);
    frames(1, 0.5f);
    EXPECT_LT(degreesBetween(child.localRotation(), Quat(1, 0, 0, 0)), 1e-3f);
}

TEST_F(TweenTargets, TurnByIsAboutTheObjectsOwnAxes) {
    Object& tapa = make("Tapa");
    tapa.setLocalEulerAngles({0, 90, 0});  // facing world -X
    // With a duration of 0 the change is made within the call, so no frame is needed before the
    // check.
    tween::turnBy(tapa, {90, 0, 0}, 0);
    // Tilted about its own X, it now looks up; about the world X it would still face -X.
    EXPECT_VEC3_NEAR(tapa.forward(), Vec3(0, 1, 0), 1e-5);
}

TEST_F(TweenTargets, LookAtTurnsTheForwardAxisToThePoint) {
    Object& camara = make("Camara");
    camara.setLocalPosition({1, 1, 1});
    // The target is at the camera's own height, so the direction is (5, 0, 5) and the up axis has
    // to stay vertical, without any roll.
    tween::lookAt(camara, {6, 1, 6}, 1);
    frames(1, 1);
    EXPECT_VEC3_NEAR(camara.forward(), glm::normalize(Vec3(5, 0, 5)), 1e-5);
    EXPECT_VEC3_NEAR(camara.up(), Vec3(0, 1, 0), 1e-5);

    tween::lookAt(camara, {1, 9, 1}, 0);  // straight up: another up is taken, no NaN
    EXPECT_VEC3_NEAR(camara.forward(), Vec3(0, 1, 0), 1e-5);
    const Quat before = camara.rotation();
    tween::lookAt(camara, camara.position(), 0);  // on the point itself: nowhere to look
    EXPECT_LT(degreesBetween(camara.rotation(), before), 1e-3f);
}

// --- punches and shakes ---

struct PunchCase {
    // One kind of punch, described by its name and the call that starts it.
    const char* name;
    std::function<Tween(Object&)> start;
};

TEST_F(TweenTargets, PunchesSwingAndReturnExactlyToTheStart) {
    const PunchCase cases[] = {
        {"position",
         [](Object& o) {
             return tween::punchPosition(o, {0, 0, -0.008f}, 1, 5, 0.5f);
         }},
        {"rotation",
         [](Object& o) {
             return tween::punchRotation(o, {0, 0.4f, 0}, 1, 10, 1);
         }},
        {"scale", [](Object& o) { return tween::punchScale(o, Vec3(0.3f), 1, 10, 1); }},
    };
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All three parts are set and later checked in every case, so a punch on one that disturbs
        // another is caught too. The values are uneven so that a reset to zero or to one cannot
        // pass for a return to the start.
        child.setLocalPosition({1, 2, 3});
        child.setLocalEulerAngles({10, 20, 30});
        child.setLocalScale({1, 2, 3});
        const Vec3 p0 = child.localPosition(), s0 = child.localScale();
        const Quat r0 = child.localRotation();
        // The bounce goes back and forth over its course, so the return must hold for an easing
        // that does not simply rise.
        c.start(child).setEase(Ease::OutBounce);
        bool moved = false;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            // Remembers movement from any frame. Without it a punch that did nothing would pass
            // the checks on the return.
            moved = moved || child.localPosition() != p0 || child.localScale() != s0 ||
                    degreesBetween(child.localRotation(), r0) > 1e-3f;
        }
        EXPECT_TRUE(moved);
        EXPECT_FALSE(tween::isTweening(child));
        // Exact equality, not a margin: objects are punched again and again, and a small error
        // each time would add up to a drift.
        EXPECT_EQ(child.localPosition(), p0);
        EXPECT_EQ(child.localScale(), s0);
        EXPECT_LT(degreesBetween(child.localRotation(), r0), 1e-3f);
    }
}

TEST_F(TweenTargets, PunchWithoutElasticityNeverSwingsPastTheStart) {
    child.setLocalPosition({0, 0, 0});
    // The elasticity, the last argument, is 0 here, so the swings stay on the side of the punch: z
    // remains between 0 and 1.
    tween::punchPosition(child, {0, 0, 1}, 1, 6, 0).setEase(Ease::Linear);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        lowest = std::min(lowest, child.localPosition().z);
        highest = std::max(highest, child.localPosition().z);
    }
    // Both extremes begin at 0, the starting place, so this fails as soon as one frame lies below
    // it.
    EXPECT_GE(lowest, 0);
    EXPECT_GT(highest, 0.5f);
    EXPECT_LE(highest, 1);
}

// Local positions a shake of this seed goes through, frame by frame.
std::vector<Vec3> shakeOf(Runtime& rt, Object& o, uint32_t seed) {
    // Starting at the origin makes each recorded position the offset of the shake itself, which
    // can then be compared with its strength directly.
    o.setLocalPosition({0, 0, 0});
    tween::shakePosition(o, 1, {0.5f, 0, 0.2f}, 10, 90).setSeed(seed);
    std::vector<Vec3> seen;
    for (int i = 0; i < 60; ++i) {
        // Sixty frames of 1/60 s cover the whole second, so the last entry is the position after
        // the shake has ended.
        rt.frame(1.0f / 60);
        seen.push_back(o.localPosition());
    }
    return seen;
}

TEST_F(TweenTargets, ShakeStaysWithinItsStrengthReturnsAndRepeatsForTheSameSeed) {
    // The three run one after another in the order written, on the same child. Each is over before
    // the next begins, so they do not mix.
    std::vector<Vec3> a = shakeOf(rt, child, 7), b = shakeOf(rt, child, 7),
                      c = shakeOf(rt, child, 8);
    EXPECT_EQ(a, b);
    // A different seed has to give a different course, or the equality above would hold for a
    // shake that ignored its seed.
    EXPECT_NE(a, c);
    EXPECT_EQ(a.back(), Vec3(0));
    float widest = 0;
    for (const Vec3& p : a) {
        // Half a unit is the strength given for X and 0.2 the one for Z. The tiny allowance is for
        // float rounding.
        EXPECT_LE(std::abs(p.x), 0.5f + 1e-6f);
        EXPECT_LE(std::abs(p.z), 0.2f + 1e-6f);
        EXPECT_EQ(p.y, 0);  // no strength, no jolt
        widest = std::max(widest, std::abs(p.x));
    }
    // A shake that never moved would satisfy all the limits above, so some real movement is asked
    // for.
    EXPECT_GT(widest, 0.1f);
}

TEST_F(TweenTargets, RotationAndScaleShakesReturnToTheStart) {
    child.setLocalEulerAngles({0, 45, 0});
    const Quat r0 = child.localRotation();
    const Vec3 s0 = child.localScale();
    tween::shakeRotation(child, 0.5f, {12, 0, 0});
    // Runs at the same time as the rotation shake on the same object. They change different parts
    // of it and must not stop each other.
    tween::shakeScale(child, 0.5f, Vec3(0.2f), 10, 0, false);
    // A quarter of a second, half of both shakes. The next 15 frames bring them to their end.
    frames(15);
    EXPECT_GT(degreesBetween(child.localRotation(), r0), 1e-2f);
    frames(15);
    EXPECT_LT(degreesBetween(child.localRotation(), r0), 1e-3f);
    EXPECT_EQ(child.localScale(), s0);
}

// --- scale ---

TEST_F(TweenTargets, ScaleToAVectorOrUniformly) {
    tween::scale(child, {1, 2, 3}, 1);
    // A single frame as long as the tween has to land on the exact target, with no blending error
    // left.
    frames(1, 1);
    EXPECT_EQ(child.localScale(), Vec3(1, 2, 3));
    // A plain number stands for the same scale on all three axes.
    tween::scale(child, 0.5f, 0);
    EXPECT_EQ(child.localScale(), Vec3(0.5f));
}

// --- colours ---

const Color kRed(1, 0, 0, 1);
const Color kGreen(0, 1, 0, 1);

TEST_F(TweenTargets, RendererColourChangesItsOwnCopyNotTheSharedAsset) {
    auto shared = std::make_shared<Material>();
    shared->name = "Pintura";
    shared->color = Color(1, 1, 1, 1);
    auto& r = child.addComponent<MeshRenderer>();
    r.setSharedMaterial(shared);
    // Runs from white to red: red stays at 1 while green and blue fall to 0, passing 0.5 at half
    // time.
    tween::color(r, kRed, 1).setEase(Ease::Linear);
    frames(1, 0.5f);
    EXPECT_COLOR_NEAR(r.material().color, Color(1, 0.5f, 0.5f, 1), 1e-5);
    frames(1, 0.5f);
    EXPECT_COLOR_NEAR(r.material().color, kRed, 0);
    EXPECT_COLOR_NEAR(shared->color, Color(1, 1, 1, 1), 0);
}

TEST_F(TweenTargets, NamedColourPropertyAndAlphaOnlyFade) {
    auto& r = child.addComponent<MeshRenderer>();
    r.material().color = Color(0.2f, 0.4f, 0.6f, 1);
    // Two tweens on one renderer, on different properties. The fade may touch the alpha alone, so
    // the red, green and blue set above must survive it.
    tween::color(r, "_EmissionColor", kRed, 0.5f);
    tween::fade(r, 0.7f, 0.5f);
    frames(1, 0.5f);
    EXPECT_COLOR_NEAR(r.material().emissionColor, kRed, 0);
    EXPECT_COLOR_NEAR(r.material().color, Color(0.2f, 0.4f, 0.6f, 0.7f), 1e-6);
    // Both tweens have ended, and finished ones no longer count as something to kill.
    EXPECT_EQ(tween::kill(r), 0);
}

TEST_F(TweenTargets, SharedMaterialFlashesEveryUserAndEndsAtItsColourAfterAnEvenYoyo) {
    auto apagado = std::make_shared<Material>();
    apagado->emissionColor = Color::black();
    auto& a = make("LamparaA").addComponent<MeshRenderer>();
    auto& b = make("LamparaB").addComponent<MeshRenderer>();
    a.setSharedMaterial(apagado);
    b.setSharedMaterial(apagado);
    int done = 0;
    // The material belongs to no single object, so the runtime is passed in and the material
    // itself identifies the tween. Each of the six loops takes 0.25 s, the odd ones to red and the
    // even ones back, so it ends on black.
    tween::color(rt, apagado, "_EmissionColor", kRed, 0.25f)
        .setLoops(6, LoopType::Yoyo)
        .onComplete([&] { ++done; });
    frames(1, 0.25f);
    EXPECT_COLOR_NEAR(a.sharedMaterial()->emissionColor, kRed, 0);
    // Still the very same material, so the second lamp flashes as well without a tween of its own.
    EXPECT_EQ(b.sharedMaterial(), apagado);
    frames(5, 0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_COLOR_NEAR(apagado->emissionColor, Color::black(), 0);
    // Neither the tween nor reading the shared material may give the renderer a private copy,
    // which would cut it off from later changes to the shared one.
    EXPECT_FALSE(a.ownsMaterial());
}

TEST_F(TweenTargets, SharedMaterialTweenIsKilledByTheMaterial) {
    auto m = std::make_shared<Material>();
    tween::color(rt, m, "_Color", kRed, 1).setEase(Ease::Linear);
    frames(1, 0.5f);
    // The raw pointer is the key by which the tween is found, and the result is the number of
    // tweens stopped.
    EXPECT_EQ(tween::kill(rt, m.get()), 1);
    frames(1, 0.5f);
    // Killing leaves the colour where it was at half time. It neither jumps to the target nor goes
    // back.
    EXPECT_COLOR_NEAR(m->color, Color(1, 0.5f, 0.5f, 1), 1e-5);
}

TEST_F(TweenTargets, LightColourAndIntensity) {
    auto& l = child.addComponent<Light>();
    l.intensity = 60;
    tween::intensity(l, 0, 1).setEase(Ease::Linear);
    tween::color(l, kGreen, 1).setEase(Ease::Linear);
    frames(1, 0.25f);
    // A quarter of the way from 60 to 0 leaves 45. The colour goes from white to green by the same
    // quarter, so red and blue are at 0.75.
    EXPECT_NEAR(l.intensity, 45, 1e-4);
    EXPECT_COLOR_NEAR(l.color, Color(0.75f, 1, 0.75f, 1), 1e-5);
    EXPECT_EQ(tween::kill(l), 2);  // "stop the light's animation"
    EXPECT_FALSE(tween::isTweening(l));
}

TEST_F(TweenTargets, UiColourAndOpacity) {
    auto& img = make("Fondo").addComponent<Image>();
    auto& txt = make("Texto").addComponent<Text>();
    img.color = Color(0.1f, 0.2f, 0.3f, 0);
    txt.color = Color(1, 1, 1, 1);
    tween::fade(img, 0.5f, 1).setEase(Ease::Linear);
    tween::color(txt, Color(0, 0, 0, 0), 1).setEase(Ease::Linear);
    frames(1, 0.5f);
    // The fade has gone half of the way from 0 to 0.5 in alpha, with the colour itself unchanged.
    // The text's tween is given a whole colour, so all four of its parts move.
    EXPECT_COLOR_NEAR(img.color, Color(0.1f, 0.2f, 0.3f, 0.25f), 1e-6);
    EXPECT_COLOR_NEAR(txt.color, Color(0.5f, 0.5f, 0.5f, 0.5f), 1e-6);
    frames(1, 0.5f);
    EXPECT_COLOR_NEAR(img.color, Color(0.1f, 0.2f, 0.3f, 0.5f), 0);
}

TEST_F(TweenTargets, TextMeshColourAndOpacity) {
    auto& t = child.addComponent<TextMesh>();
    tween::color(t, kRed, 0);
    EXPECT_COLOR_NEAR(t.color, kRed, 0);
    // Starts from the red the tween before has just set, so a fade that worked from an older
    // colour would show.
    tween::fade(t, 0.2f, 0);
    EXPECT_COLOR_NEAR(t.color, Color(1, 0, 0, 0.2f), 0);
}

TEST_F(TweenTargets, AudioVolume) {
    auto& s = child.addComponent<AudioSource>();
    s.volume = 0;
    tween::volume(s, 1, 1).setEase(Ease::Linear);
    frames(1, 0.25f);
    EXPECT_NEAR(s.volume, 0.25f, 1e-6);
    // Together with the frame before, 1.25 s have passed for a tween of 1 s. The volume must stop
    // at 1 and not run past it.
    frames(1, 1);
    EXPECT_FLOAT_EQ(s.volume, 1);
}

TEST_F(TweenTargets, ComponentAndObjectTweensAreKilledApart) {
    auto& s = child.addComponent<AudioSource>();
    tween::volume(s, 0, 1);
    tween::moveLocalX(child, 3, 1);
    // The volume tween belongs to the component and the move to the object. Killing by object
    // leaves the component's alone, although the component sits on that same object.
    EXPECT_EQ(tween::kill(child), 1);
    EXPECT_TRUE(tween::isTweening(s));
    EXPECT_EQ(tween::kill(s), 1);
}

// --- anything, through a getter and a setter ---

TEST_F(TweenTargets, GenericValuesOfEachKind) {
    // The getters and setters below refer to these locals, so the tweens may step only while this
    // test body is running.
    float alpha = 1;
    Vec3 v(0);
    Color c = Color::black();
    auto& holder = child.addComponent<AudioSource>();
    tween::to<float>(
        holder, [&] { return alpha; }, [&](const float& a) { alpha = a; }, 0.0f, 1)
        .setEase(Ease::Linear);
    tween::to<Vec3>(
        child, [&] { return v; }, [&](const Vec3& x) { v = x; }, Vec3(2, 4, 6), 1)
        .setEase(Ease::Linear);
    // Its address alone identifies the tween, and its value is never read. This suits a value that
    // belongs to neither an object nor a component.
    int fadeKey = 0;
    tween::to<Color>(
        rt, &fadeKey, [&] { return c; }, [&](const Color& x) { c = x; }, kRed, 1)
        .setEase(Ease::Linear);
    frames(1, 0.5f);
    EXPECT_NEAR(alpha, 0.5f, 1e-6);
    EXPECT_VEC3_NEAR(v, Vec3(1, 2, 3), 1e-6);
    EXPECT_COLOR_NEAR(c, Color(0.5f, 0, 0, 1), 1e-6);
    // Stops the colour at half way while the other two go on. That is why alpha reaches 0 in the
    // next frame and the colour keeps its 0.5.
    EXPECT_EQ(tween::kill(rt, &fadeKey), 1);
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(alpha, 0);
    EXPECT_COLOR_NEAR(c, Color(0.5f, 0, 0, 1), 1e-6);
}

}  // namespace
