#include "engine/input/input.h"

namespace engine {

void Input::keyDown(std::string_view key) {
    if (!held_keys_.count(key)) down_.emplace(key);
    held_keys_.emplace(key);
}

void Input::keyUp(std::string_view key) {
    if (held_keys_.erase(std::string(key))) up_.emplace(key);
}

void Input::pointerDown() {
    if (!held_) pressed_ = true;
    held_ = true;
}

void Input::pointerUp() {
    if (held_) released_ = true;
    held_ = false;
}

bool Input::getKeyDown(std::string_view key) const {
    return down_.count(key) > 0;
}
bool Input::getKeyUp(std::string_view key) const {
    return up_.count(key) > 0;
}
// A press released within the same frame (a quick tap, a fast click) still counts as held for
// that frame; otherwise whatever polls "held" would never see it.
bool Input::getKey(std::string_view key) const {
    return held_keys_.count(key) > 0 || down_.count(key) > 0;
}
bool Input::anyKey() const {
    return !held_keys_.empty() || held_ || anyKeyDown();
}
bool Input::anyKeyDown() const {
    return !down_.empty() || pressed_;
}

void Input::onStage(Stage s) {
    // Edges fed before a frame belong to that frame only.
    if (s == Stage::Render) {
        down_.clear();
        up_.clear();
        pressed_ = released_ = false;
    }
}

}  // namespace engine
