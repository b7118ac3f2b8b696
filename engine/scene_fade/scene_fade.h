#pragma once
// The scene-fade loader: a colour covers the whole screen, the named scene loads under it,
// and the colour clears again.
//
// It is a service, so it lives for the whole run and outlives every scene it loads. A fade
// goes: its opacity rises by `speed` per second of game time, from the frame after the
// request, up to 1; the runtime then loads the scene (at the end of that frame); from the
// next frame the opacity falls at the same rate back to 0. While a fade runs, other requests
// are ignored. A scene that cannot be loaded (an unknown name, broken data) is logged by the
// runtime and the colour clears over the scene that was there.

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/service.h"

namespace engine {

class SceneFade : public Service {
  public:
    enum class Phase { Idle, Covering, Loading, Clearing };

    explicit SceneFade(Runtime& rt) : Service(rt) {}

    // False when ignored: a fade is running, or the speed is not a positive number (such a
    // fade would never finish and would lock out every later one), which is logged.
    bool fade(const std::string& sceneName, Color colour, float speed);

    bool running() const { return phase_ != Phase::Idle; }
    Phase phase() const { return phase_; }
    float opacity() const { return opacity_; }
    // The requested colour; the screen shows it with its alpha times opacity().
    Color color() const { return color_; }
    Color overlayColor() const { return Color(color_.r, color_.g, color_.b, color_.a * opacity_); }
    const std::string& sceneName() const { return scene_; }
    float speed() const { return speed_; }

    void onStage(Stage s) override;

  private:
    Phase phase_ = Phase::Idle;
    float opacity_ = 0;
    Color color_ = Color::black();
    std::string scene_;
    float speed_ = 0;
    uint64_t requestFrame_ = 0;
};

}  // namespace engine
