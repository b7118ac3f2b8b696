/*
 * Samples a sine at evenly spaced x and hands the vertices to a line renderer. start() finds the
 * renderer and draws once, then each update redraws from the current fields, so another component
 * can retune the wave just by writing them.
 */
#include "game/dexterity/linea.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

REFUGIO_COMPONENT(linea, t) {
    using C = linea;
    t.field("myLineRenderer", &C::myLineRenderer);
    t.field("points", &C::points);
    t.field("amplitude", &C::amplitude);
    t.field("frequency", &C::frequency);
    t.field("xLimits", &C::xLimits);
    t.field("movementSpeed", &C::movementSpeed);
    t.op("Draw", &C::Draw);
    t.checks([](const linea& c, const engine::ContentReport& report) {
        // One vertex would divide by zero; none draws nothing.
        if (c.points < 2)
            report("points", std::to_string(c.points) + ": a wave needs two points at least");
    });
}

void linea::start() {
    if (!myLineRenderer) myLineRenderer = object().getComponent<engine::LineRenderer>();
    Draw();
}

// With frequency 1 at s = 0, x = 0.25 gives sin(pi / 2), the full amplitude; time only shifts the
// phase.
float linea::altura(float x, double s) const {
    return amplitude * std::sin(x * frequency * kDosPi + static_cast<float>(s) * movementSpeed);
}

void linea::Draw() {
    if (!myLineRenderer) return;
    const int n = std::max(points, 0);
    if (n < 2) {
        myLineRenderer->setPositionCount(0);
        return;
    }
    myLineRenderer->setPositionCount(n);
    const double s = runtime().time().sceneTime;
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last vertex at xLimits.y: of five points, i = 2 gives 0.5 and
        // i = 4 gives 1.
        const float t = std::clamp(static_cast<float>(i) / static_cast<float>(n - 1), 0.0f, 1.0f);
        const float x = xLimits.x + (xLimits.y - xLimits.x) * t;
        myLineRenderer->setPosition(i, {x, altura(x, s), 0});
    }
}
