#include "engine/scene_fade/scene_fade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"

namespace engine {

namespace {
// Frame times are floats: twelve sixtieths times five may fall a hair short of one.
constexpr float kEnd = 1e-4f;
}  // namespace

bool SceneFade::fade(const std::string& sceneName, Color colour, float speed) {
    if (running()) return false;
    if (!(speed > 0) || !std::isfinite(speed)) {
        runtime().log().write("Fade to '" + sceneName +
                              "' ignored: its speed must be a positive number");
        return false;
    }
    phase_ = Phase::Covering;
    opacity_ = 0;
    color_ = colour;
    scene_ = sceneName;
    speed_ = speed;
    requestFrame_ = runtime().time().frame;
    return true;
}

void SceneFade::onStage(Stage s) {
    Runtime& rt = runtime();
    if (s == Stage::Tweens) {
        float step = speed_ * rt.time().delta;
        if (phase_ == Phase::Covering && rt.time().frame != requestFrame_) {
            opacity_ = std::min(1.0f, opacity_ + step);
            if (opacity_ >= 1 - kEnd) {
                opacity_ = 1;
                phase_ = rt.loadScene(scene_) ? Phase::Loading : Phase::Clearing;
            }
        } else if (phase_ == Phase::Clearing) {
            opacity_ = std::max(0.0f, opacity_ - step);
            if (opacity_ <= kEnd) {
                opacity_ = 0;
                phase_ = Phase::Idle;
            }
        }
    } else if (s == Stage::Render && phase_ == Phase::Loading && !rt.pendingSceneLoad()) {
        // The load ran at the end of this frame, well or not: clear from the next one.
        phase_ = Phase::Clearing;
    }
}

}  // namespace engine
