/*
 * Builds the tweens that callers ask for by name: moves, turns, scales, colours, sound, text and
 * paths. Simple values go through value(), which pairs a getter with a setter; changes that need
 * their own state go through make() or create() with a track object. Both ways end in a Tween
 * handle whose target is the object or component being changed, and the kill and isTweening
 * functions look tweens up by such targets.
 */
#include "engine/tween/tween.h"

#include "engine/audio/audio_source.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/graphic.h"

namespace engine::tween {

namespace {

template <class T, class Target>
Tween value(Target& target, Getter<T> get, Setter<T> set, T end, float duration) {
    // The last value is named end because a parameter named to would hide the function template
    // called here.
    return to<T>(target, std::move(get), std::move(set), end, duration);
}

// One coordinate of a vector: 0 x, 1 y, 2 z.
Tween worldAxis(Object& o, int axis, float v, float duration) {
    // The lambdas keep a bare pointer, so they may run only while the object lives.
    Object* p = &o;
    return value<float>(
        o, [p, axis] { return p->position()[axis]; },
        [p, axis](const float& x) {
            // The whole position is read again at each step and one coordinate replaced. A moveX
            // and a moveY can therefore run together on one object without undoing each other.
            Vec3 w = p->position();
            w[axis] = x;
            p->setPosition(w);
        },
        v, duration);
}

Tween localAxis(Object& o, int axis, float v, float duration) {
    Object* p = &o;
    return value<float>(
        o, [p, axis] { return p->localPosition()[axis]; },
        [p, axis](const float& x) {
            // Read afresh for the same reason as in worldAxis, but in the parent's space.
            Vec3 l = p->localPosition();
            l[axis] = x;
            p->setLocalPosition(l);
        },
        v, duration);
}

template <class Track, class... Args>
Tween make(Object& o, float duration, Args&&... args) {
    // The object is passed twice: to create() as the tween's target and to the track as the thing
    // it changes. Duration comes before the pack so that everything after it goes to the track's
    // constructor, following the object.
    return service(o.runtime())
        .create(o, std::make_unique<Track>(o, std::forward<Args>(args)...), duration);
}

// The alpha of a colour reached through a getter and a setter of the whole colour.
template <class Target, class Get, class Set>
Tween alphaOf(Target& target, Get get, Set set, float alpha, float duration) {
    return value<float>(
        target, [get] { return get().a; },
        [get, set](const float& a) {
            // Only the alpha is replaced in the current colour, so red, green and blue set by
            // other code during the fade are kept.
            Color c = get();
            c.a = a;
            set(c);
        },
        alpha, duration);
}

}  // namespace

Tweens& service(Runtime& rt) {
    return rt.service<Tweens>();
}

// ---------------------------------------------------------------- positions

Tween move(Object& o, Vec3 world, float duration) {
    Object* p = &o;
    return value<Vec3>(
        o, [p] { return p->position(); }, [p](const Vec3& v) { p->setPosition(v); }, world,
        duration);
}
Tween moveX(Object& o, float v, float duration) {
    return worldAxis(o, 0, v, duration);
}
Tween moveY(Object& o, float v, float duration) {
    return worldAxis(o, 1, v, duration);
}
Tween moveZ(Object& o, float v, float duration) {
    return worldAxis(o, 2, v, duration);
}

Tween moveLocal(Object& o, Vec3 local, float duration) {
    Object* p = &o;
    return value<Vec3>(
        o, [p] { return p->localPosition(); }, [p](const Vec3& v) { p->setLocalPosition(v); },
        local, duration);
}
Tween moveLocalX(Object& o, float v, float duration) {
    return localAxis(o, 0, v, duration);
}
Tween moveLocalY(Object& o, float v, float duration) {
    return localAxis(o, 1, v, duration);
}
Tween moveLocalZ(Object& o, float v, float duration) {
    return localAxis(o, 2, v, duration);
}

// ---------------------------------------------------------------- rotations

Tween rotate(Object& o, Vec3 worldDegrees, float duration) {
    // The angles become one final orientation, and how many turns they describe is lost: from no
    // rotation, 350 degrees about one axis goes 10 degrees the other way. turnBy() goes the whole
    // way round.
    return rotate(o, quatFromEuler(worldDegrees), duration);
}

Tween rotate(Object& o, const Quat& world, float duration) {
    Object* p = &o;
    // Interpolation between rotations expects unit quaternions, so a caller's quaternion is
    // normalized before it becomes the end value.
    return value<Quat>(
        o, [p] { return p->rotation(); }, [p](const Quat& q) { p->setRotation(q); },
        glm::normalize(world), duration);
}

Tween rotateLocal(Object& o, Vec3 localDegrees, float duration) {
    Object* p = &o;
    return value<Quat>(
        o, [p] { return p->localRotation(); }, [p](const Quat& q) { p->setLocalRotation(q); },
        quatFromEuler(localDegrees), duration);
}

Tween turnBy(Object& o, Vec3 degrees, float duration) {
    // The track scales the degrees by the progress instead of blending two orientations, so 720
    // about one axis makes two full turns.
    return make<TurnTrack>(o, duration, degrees);
}

Tween lookAt(Object& o, Vec3 point, float duration, Vec3 up) {
    // The point is fixed at this call, but the rotation towards it is worked out in the track's
    // begin(), from where the object is by then.
    return make<LookTrack>(o, duration, point, up);
}

// ---------------------------------------------------------------- punches and shakes

Tween punchPosition(Object& o, Vec3 amount, float duration, int vibrato, float elasticity) {
    return make<PunchTrack>(o, duration, TransformPart::Position, amount, vibrato, elasticity);
}
Tween punchRotation(Object& o, Vec3 degrees, float duration, int vibrato, float elasticity) {
    return make<PunchTrack>(o, duration, TransformPart::Rotation, degrees, vibrato, elasticity);
}
Tween punchScale(Object& o, Vec3 amount, float duration, int vibrato, float elasticity) {
    // The amount is added to the starting scale, not multiplied: with scale 1 and amount 0.2 the
    // swing stays below 1.2.
    return make<PunchTrack>(o, duration, TransformPart::Scale, amount, vibrato, elasticity);
}

Tween shakePosition(Object& o, float duration, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    // The public order is duration then strength, while the track wants the part first; keep the
    // two apart when adding a parameter.
    return make<ShakeTrack>(o, duration, TransformPart::Position, strength, vibrato, randomness,
                            fadeOut);
}
Tween shakeRotation(Object& o, float duration, Vec3 degrees, int vibrato, float randomness,
                    bool fadeOut) {
    // Here the strength is in degrees per axis, turned into a rotation on top of the starting one.
    return make<ShakeTrack>(o, duration, TransformPart::Rotation, degrees, vibrato, randomness,
                            fadeOut);
}
Tween shakeScale(Object& o, float duration, Vec3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    return make<ShakeTrack>(o, duration, TransformPart::Scale, strength, vibrato, randomness,
                            fadeOut);
}

// ---------------------------------------------------------------- scale

Tween scale(Object& o, Vec3 local, float duration) {
    Object* p = &o;
    return value<Vec3>(
        o, [p] { return p->localScale(); }, [p](const Vec3& v) { p->setLocalScale(v); }, local,
        duration);
}
Tween scale(Object& o, float uniform, float duration) {
    return scale(o, Vec3(uniform), duration);
}

// ---------------------------------------------------------------- colours

Tween color(MeshRenderer& r, Color to, float duration) {
    return color(r, "_Color", to, duration);
}

Tween color(MeshRenderer& r, std::string property, Color to, float duration) {
    MeshRenderer* p = &r;
    // The property name is captured by value, because the lambdas outlive this call and its
    // parameters.
    return value<Color>(
        r, [p, property] { return p->material().getColor(property); },
        [p, property](const Color& c) { p->material().setColor(property, c); }, to, duration);
}

Tween fade(MeshRenderer& r, float alpha, float duration) {
    MeshRenderer* p = &r;
    // This fades the material's color member directly, whereas color() goes through a named
    // property.
    return alphaOf(
        r, [p] { return p->material().color; }, [p](const Color& c) { p->material().color = c; },
        alpha, duration);
}

Tween color(Runtime& rt, MaterialPtr material, std::string property, Color to, float duration) {
    // A material is neither an object nor a component, so its address serves as the key and the
    // runtime has to be passed in. The call below is qualified with tween:: because the parameter
    // to hides the function.
    const void* key = material.get();
    // The tween holds the asset for as long as it runs.
    return tween::to<Color>(
        rt, key, [material, property] { return material->getColor(property); },
        [material, property](const Color& c) { material->setColor(property, c); }, to, duration);
}

Tween color(Light& l, Color to, float duration) {
    Light* p = &l;
    return value<Color>(
        l, [p] { return p->color; }, [p](const Color& c) { p->color = c; }, to, duration);
}

Tween intensity(Light& l, float to, float duration) {
    Light* p = &l;
    return value<float>(
        l, [p] { return p->intensity; }, [p](const float& v) { p->intensity = v; }, to, duration);
}

Tween color(Graphic& g, Color to, float duration) {
    Graphic* p = &g;
    return value<Color>(
        g, [p] { return p->color; }, [p](const Color& c) { p->color = c; }, to, duration);
}

Tween fade(Graphic& g, float alpha, float duration) {
    Graphic* p = &g;
    return alphaOf(
        g, [p] { return p->color; }, [p](const Color& c) { p->color = c; }, alpha, duration);
}

Tween color(TextMesh& t, Color to, float duration) {
    TextMesh* p = &t;
    return value<Color>(
        t, [p] { return p->color; }, [p](const Color& c) { p->color = c; }, to, duration);
}

Tween fade(TextMesh& t, float alpha, float duration) {
    TextMesh* p = &t;
    return alphaOf(
        t, [p] { return p->color; }, [p](const Color& c) { p->color = c; }, alpha, duration);
}

// ---------------------------------------------------------------- sound

Tween volume(AudioSource& s, float to, float duration) {
    AudioSource* p = &s;
    return value<float>(
        s, [p] { return p->volume; }, [p](const float& v) { p->volume = v; }, to, duration);
}

// ---------------------------------------------------------------- text

Tween reveal(Text& t, std::string text, float duration, RevealOptions options) {
    // Linear easing keeps the typing even: 10 new letters over 2 seconds appear one every 0.2
    // seconds. The track reads the target's richText setting when it is built here, so switching
    // it later does not change how the text is cut.
    return service(t.runtime())
        .create(t, std::make_unique<RevealTrack<Text>>(t, std::move(text), options), duration,
                Ease::Linear);
}

Tween reveal(TextMesh& t, std::string text, float duration, RevealOptions options) {
    return service(t.runtime())
        .create(t, std::make_unique<RevealTrack<TextMesh>>(t, std::move(text), options), duration,
                Ease::Linear);
}

// ---------------------------------------------------------------- paths

Tween followPath(Object& o, std::vector<Vec3> points, float duration, PathOptions options) {
    // The points are moved into the track, and the object's own position is put in front of them
    // in begin(), not at this call.
    return make<PathTrack>(o, duration, std::move(points), options);
}

// ---------------------------------------------------------------- stopping

int kill(Object& o, bool complete) {
    return service(o.runtime()).kill(o, complete);
}
int kill(Component& c, bool complete) {
    // Tweens made above for a light, renderer, graphic, text or audio source have that component
    // as their target, so pass the same component here.
    return service(c.runtime()).kill(c, complete);
}
int kill(Runtime& rt, const void* key, bool complete) {
    // For tweens keyed by an address, such as those on a shared material; the key is the pointer
    // the tween was made with.
    return service(rt).kill(key, complete);
}
bool isTweening(Object& o) {
    return service(o.runtime()).count(o) > 0;
}
bool isTweening(Component& c) {
    return service(c.runtime()).count(c) > 0;
}

}  // namespace engine::tween
