#pragma once
// The input model: what the player did this frame. The window front end or the headless
// runner feeds it between frames; components and engine services read it during the frame.
//
// Pointer coordinates are pixels with the origin at the top-left corner of the screen.
// Touch acts as the pointer.

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/service.h"

namespace engine {

class Input : public Service {
  public:
    explicit Input(Runtime& rt) : Service(rt) {}
    int order() const override { return -100; }  // clears edges before others read the frame

    // --- fed between frames ---
    // Keys by name: "Q", "Escape", "F", "G", "Space", "Return", "Backspace", "Tab", "Up",
    // "Down", "Left", "Right", "A".."Z", "0".."9". Unknown names are kept as given.
    void keyDown(std::string_view key);
    void keyUp(std::string_view key);
    void setPointer(Vec2 pixels) { pointer_ = pixels; }
    void pointerDown();
    void pointerUp();
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }

    // --- read during the frame ---
    bool getKeyDown(std::string_view key) const;  // went down this frame
    bool getKeyUp(std::string_view key) const;    // went up this frame
    bool getKey(std::string_view key) const;      // held
    bool anyKey() const;                          // any key or the pointer held (or tapped)
    bool anyKeyDown() const;                      // any key or the pointer went down this frame
    Vec2 pointer() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    bool pointerPressedThisFrame() const { return pressed_; }
    bool pointerReleasedThisFrame() const { return released_; }
    Vec2 screenSize() const { return screen_; }

    // An on-screen element that takes pointer input (a button, an open panel, the inventory
    // bar) covers this point: a press there is the element's, never the room's behind it. The
    // UI tells it; with no UI nothing covers the screen.
    bool coveredAt(Vec2 pixels) const { return covers_ && covers_(pixels); }
    void setCoverTest(std::function<bool(Vec2)> test) { covers_ = std::move(test); }

    // End of frame: this frame's edges are over.
    void onStage(Stage s) override;

  private:
    std::set<std::string, std::less<>> held_keys_, down_, up_;
    Vec2 pointer_{0};
    Vec2 screen_{1280, 720};
    bool held_ = false, pressed_ = false, released_ = false;
    std::function<bool(Vec2)> covers_;
};

}  // namespace engine
