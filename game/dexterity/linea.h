#pragma once
// A sine wave drawn as a polyline every frame: the oscilloscope's traces of the wave puzzle.
// The wave scrolls sideways by its phase speed; the time is the scene's own.

#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/line_renderer.h"

class linea : public engine::Component {
  public:
    engine::Ref<engine::LineRenderer> myLineRenderer;  // own, taken at creation
    int points = 0;                                    // vertices; two at least
    float amplitude = 1;
    float frequency = 1;         // cycles per unit of x
    engine::Vec2 xLimits{0, 1};  // x of the first and of the last vertex
    float movementSpeed = 1;     // phase, radians per second

    static constexpr float kDosPi = 6.2831855f;

    void start() override;
    void update() override { Draw(); }
    // Fewer than two points draw nothing (the content check reports them).
    void Draw();
    // The height of the wave at x, `s` seconds into the scene.
    float altura(float x, double s) const;
};
