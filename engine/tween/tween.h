#pragma once
// Animating things: one helper per kind of change, each returning the tween's handle for the
// fluent settings (see engine/tween/tweens.h and engine/tween/README.md).
//
//   tween::moveLocalZ(cajon, metros, duracion).onComplete(this, &Halar::ocultar);
//   tween::turnBy(tapa, {-120, 0, 0}, 1).setEase(Ease::OutBack).setDelay(2.2f);
//
// Every helper starts from the value the target has when the tween starts (after its delay)
// and uses the default easing (out-quadratic) unless told otherwise; text reveals go at an
// even pace (linear). A duration of 0 sets the end value at once.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/tween/ease.h"
#include "engine/tween/path.h"
#include "engine/tween/text_reveal.h"
#include "engine/tween/tracks.h"
#include "engine/tween/tweens.h"

namespace engine {

class AudioSource;
class Graphic;
class Light;
class MeshRenderer;

namespace tween {

Tweens& service(Runtime& rt);

// --- positions: world, or local (in the parent's space) ---
Tween move(Object& o, Vec3 world, float duration);
Tween moveX(Object& o, float world, float duration);
Tween moveY(Object& o, float world, float duration);
Tween moveZ(Object& o, float world, float duration);
Tween moveLocal(Object& o, Vec3 local, float duration);
Tween moveLocalX(Object& o, float local, float duration);
Tween moveLocalY(Object& o, float local, float duration);
Tween moveLocalZ(Object& o, float local, float duration);

// --- rotations ---
// To world or local angles (degrees), the shortest way.
Tween rotate(Object& o, Vec3 worldDegrees, float duration);
Tween rotate(Object& o, const Quat& world, float duration);
Tween rotateLocal(Object& o, Vec3 localDegrees, float duration);
// By degrees about the object's own axes, added to its rotation: 360 is a whole turn, and a
// turn by (90, 0, 0) then one by (-90, 0, 0) bring it back where it was.
Tween turnBy(Object& o, Vec3 degrees, float duration);
// Turns so that its local -Z looks at a world point, its top towards `up`.
Tween lookAt(Object& o, Vec3 worldPoint, float duration, Vec3 up = Vec3(0, 1, 0));

// --- punches and shakes: they end exactly where they started ---
// A blow of `amount` (local units, degrees about the own axes, or scale) that swings back and
// forth `vibrato` times, dying away; elasticity 0 never swings past the start, 1 as far.
Tween punchPosition(Object& o, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1);
Tween punchRotation(Object& o, Vec3 degrees, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween punchScale(Object& o, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1);
// `vibrato` random jolts within `strength`; randomness 0 is a plain back-and-forth, 180 any
// direction. The same seed (setSeed) shakes the same way.
Tween shakePosition(Object& o, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween shakeRotation(Object& o, float duration, Vec3 degrees, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween shakeScale(Object& o, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// --- scale ---
Tween scale(Object& o, Vec3 local, float duration);
Tween scale(Object& o, float uniform, float duration);

// --- colours and opacity (alpha only) ---
// A renderer's own material (copied from the shared one on first change): "_Color", or a
// named colour property such as "_EmissionColor". Killed through the renderer.
Tween color(MeshRenderer& r, Color to, float duration);
Tween color(MeshRenderer& r, std::string property, Color to, float duration);
Tween fade(MeshRenderer& r, float alpha, float duration);
// A shared material asset itself: every renderer showing it changes. Killed by
// kill(rt, material.get()).
Tween color(Runtime& rt, MaterialPtr material, std::string property, Color to, float duration);
Tween color(Light& l, Color to, float duration);
Tween intensity(Light& l, float to, float duration);
Tween color(Graphic& g, Color to, float duration);  // UI image or text
Tween fade(Graphic& g, float alpha, float duration);
Tween color(TextMesh& t, Color to, float duration);
Tween fade(TextMesh& t, float alpha, float duration);

// --- sound ---
Tween volume(AudioSource& s, float to, float duration);

// --- text: letter by letter over the duration ---
Tween reveal(Text& t, std::string text, float duration, RevealOptions options = {});
Tween reveal(TextMesh& t, std::string text, float duration, RevealOptions options = {});

// --- paths: from where the object stands through world points ---
Tween followPath(Object& o, std::vector<Vec3> worldPoints, float duration,
                 PathOptions options = {});

// --- anything else: a value read and written through a getter and a setter, bound to an
// object or a component (it ends with it) or to a key of the caller's ---
template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(const T&)>;

template <class T>
Tween to(Object& target, std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set,
         T end, float duration) {
    return service(target.runtime())
        .create(target, std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end),
                duration);
}
template <class T>
Tween to(Component& target, std::type_identity_t<Getter<T>> get,
         std::type_identity_t<Setter<T>> set, T end, float duration) {
    return service(target.runtime())
        .create(target, std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end),
                duration);
}
template <class T>
Tween to(Runtime& rt, const void* key, std::type_identity_t<Getter<T>> get,
         std::type_identity_t<Setter<T>> set, T end, float duration) {
    return service(rt).create(
        key, std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end), duration);
}

// --- stopping and asking ---
// Every tween of the target stops where it is; with complete, each jumps to its end and runs
// its onComplete. Tweens of an object are those made on it (moves, turns, paths...), not
// those of its components (a renderer's colour, a text's reveal): kill those by component.
int kill(Object& o, bool complete = false);
int kill(Component& c, bool complete = false);
int kill(Runtime& rt, const void* key, bool complete = false);
bool isTweening(Object& o);
bool isTweening(Component& c);

}  // namespace tween
}  // namespace engine
