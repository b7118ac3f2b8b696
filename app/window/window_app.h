#pragma once
// The window front end: an SDL2 window with an OpenGL 3.3 core context, fed to the engine's
// input model, driving the runtime's frame loop and drawing after every frame; SDL2_mixer for
// sound; the device service's requests (resolution, vertical sync, screenshots, quitting)
// carried out between frames.

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/window/font_files.h"
#include "app/window/image_file.h"
#include "engine/core/math.h"

namespace engine {
class Runtime;
}

namespace refugio::window {

class Renderer;
class MixerAudioBackend;

struct WindowOptions {
    std::string title = "Refugio";
    int width = 1280, height = 720;
    bool fullScreen = false;
    bool hidden = false;  // no window on the desktop (captures in tests)
    bool sound = true;    // false: the silent backend
    FontChoice fonts;     // the font setting; empty: REFUGIO_FONT or DejaVu
    // Where the player's screenshots go; empty: the "screenshots" folder of the user data dir.
    std::filesystem::path screenshotFolder;
    // Capture hook: after this many frames, write the frame to `captureFile` and stop.
    int captureAfterFrames = 0;
    std::filesystem::path captureFile;
    // Fixed frame steps instead of real time, so that a capture shows the same every run.
    std::optional<double> fixedFps;
};

class WindowApp {
  public:
    // `rt` is ready (title scene loaded) and outlives the app.
    WindowApp(engine::Runtime& rt, WindowOptions options);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Opens the window, the GL context, the renderer and the sound. False, with the reason,
    // when no window or no OpenGL 3.3 core context can be made.
    bool open(std::string& error);
    // Runs until the window is closed or the game quits. Exit status 0; 1 when a requested
    // capture could not be written; 2 when the window could not open.
    int run();
    // One turn: events, one runtime frame, drawing, the device's requests. False once the app
    // should stop.
    bool step();

    // The frame drawn last, top row first.
    RgbaImage capture() const;
    engine::Vec2 drawableSize() const;
    Renderer& renderer() { return *renderer_; }
    long framesDrawn() const { return frames_; }

  private:
    // Milliseconds the loop rests between the frames of a minimised or hidden window.
    static constexpr int kUnseenRestMs = 50;

    void pollEvents();
    // The system pointer as the game's UI wants it over what lies under it.
    void showPointerShape();
    void applyDeviceRequests();
    void takeScreenshots();
    void releaseHeld();
    engine::Vec2 toPixels(float windowX, float windowY) const;

    engine::Runtime& rt_;
    WindowOptions options_;
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<MixerAudioBackend> mixer_;  // null when silent
    std::set<std::string> heldKeys_;
    std::optional<long long> finger_;  // the touch acting as the pointer
    bool closeRequested_ = false;
    int vsync_ = -1;
    long frames_ = 0;
    int status_ = 0;
};

}  // namespace refugio::window
