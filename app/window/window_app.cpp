/*
 * Runs the game in an SDL window. open() builds things in order of need: video, window, GL
 * context, renderer, sound, clock; the destructor takes them down again. After that each step()
 * feeds the waiting events to the input service, runs one runtime frame, carries out what the game
 * asked of the device, then draws, swaps and waits out the rest of the frame's time. run() repeats
 * step() until it returns false. The runtime's services are the meeting point: input goes in
 * through them, and requests for resolution, screenshots or quitting are read back from them.
 */
#include "app/window/window_app.h"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/window/gl.h"
#include "app/window/gl_driver.h"
#include "app/window/mixer_audio_backend.h"
#include "app/window/renderer.h"
#include "app/window/screenshot_files.h"
#include "app/window/sdl_keys.h"
#include "engine/audio/audio.h"
#include "engine/content/assets.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/ui/ui.h"

namespace refugio::window {

namespace {

// How long ago the kernel started this process, in milliseconds (to the kernel's 10 ms tick), so
// that the time to the first frame counts everything a player waits for: the program's loading
// as well as ours. Nothing where /proc cannot say.
std::optional<double> msSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Searched from the end, because the name may itself contain a closing bracket.
    const auto close = text.rfind(')');  // the name may hold blanks
    // Without this check, substr() would throw on a text that ends right after the bracket.
    if (close == std::string::npos || close + 2 > text.size()) return std::nullopt;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // The text now begins at field 3. The loop skips fields 3 to 21, which leaves field 22, the
    // start time in clock ticks since boot, for the next read.
    for (int n = 3; n < 22 && fields >> field; ++n) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return std::nullopt;
    timespec now{};
    // The start time counts from boot with suspended time included, and so does this clock;
    // CLOCK_MONOTONIC would leave that time out.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    // With 100 ticks per second, a start at tick 12345 is 123.45 s after boot; if it is now 124.05
    // s, the result is about 600 ms.
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
            static_cast<double>(startTicks) / ticks) *
           1000.0;
}

}  // namespace

// Holds what SDL gave us and frees it in reverse: cursors, context, window, then the video
// subsystem. Each member is tested first, so an open() that stopped halfway is undone just as far
// as it got.
struct WindowApp::Sdl {
    bool videoInit = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // When the last paced frame ended; step() measures its wait from here. Unseen turns and
    // fixed-step runs leave it alone.
    std::chrono::steady_clock::time_point lastFrame{};
    // The system's pointers, made once: an arrow, and a hand over what answers a click.
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    // Starts as the arrow, so no cursor is made until the UI asks for another shape.
    engine::PointerShape shown = engine::PointerShape::Arrow;
    ~Sdl() {
        if (arrow) SDL_FreeCursor(arrow);
        if (hand) SDL_FreeCursor(hand);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

WindowApp::WindowApp(engine::Runtime& rt, WindowOptions options)
    : rt_(rt), options_(std::move(options)), sdl_(std::make_unique<Sdl>()) {}

WindowApp::~WindowApp() {
    // The runtime outlives the app: give it back silence before the mixer closes.
    if (mixer_) rt_.service<engine::Audio>().setBackend(nullptr);
    mixer_.reset();
    renderer_.reset();  // GL objects go while the context is still there
    // Must come before SDL_Quit(). Left to the member's own destruction, the context and window
    // would be freed after SDL had shut down.
    sdl_.reset();
    SDL_Quit();
}

// On failure, whatever was already made stays in sdl_ for the destructor to free. Sound is the
// exception to failing: without a mixer the game still opens.
bool WindowApp::open(std::string& error) {
    // A touch acts as the pointer by itself; SDL's imitation mouse would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    sdl_->videoInit = true;
    // The GL attributes have to be set before the window is created, since SDL picks the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame is drawn off screen; the window's own buffer needs no depth and no samples.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options_.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
    sdl_->window =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options_.width, 1), std::max(options_.height, 1), flags);
    if (!sdl_->window) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    sdl_->context = SDL_GL_CreateContext(sdl_->window);
    if (!sdl_->context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
    keepGraphicsDriverLoaded();
    // The version is ten times the major number plus the minor: 21 stands for 2.1 and 33 for 3.3.
    // It can be asked only with a context current.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }

    // glGetString() may return null, which a std::string cannot be built from, hence the question
    // mark.
    auto glString = [](GLenum what) {
        const auto* s = reinterpret_cast<const char*>(glGetString(what));
        return std::string(s ? s : "?");
    };
    rt_.log().write("Drawing with OpenGL " + glString(GL_VERSION) + " on " + glString(GL_RENDERER) +
                    " (" + SDL_GetCurrentVideoDriver() + " video)");

    auto& device = rt_.service<engine::Device>();
    // If the desktop mode cannot be read, the device keeps the mode it had. SDL reports an unknown
    // refresh rate as 0, which is passed on as 60.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(sdl_->window), &desktop) == 0)
        device.setDisplayMode(
            {desktop.w, desktop.h, desktop.refresh_rate > 0 ? desktop.refresh_rate : 60});

    // A non-null renderer_ is also how run() knows that the window is already open.
    renderer_ = Renderer::create(rt_, options_.fonts, error);
    if (!renderer_) return false;
    // A capture of the very first frame must show it at the quality's sampling.
    renderer_->setPlainFirstFrame(options_.captureAfterFrames != 1);

    if (options_.sound) {
        auto log = [this](const std::string& line) { rt_.log().write(line); };
        auto files = [this](const std::string& clip) {
            return rt_.service<engine::Assets>().clipFile(clip);
        };
        std::string why;
        mixer_ = MixerAudioBackend::open(files, log, why);
        if (!mixer_) log("Playing without sound: " + why);
        // When the mixer failed to open this passes null, the same silent backend the destructor
        // sets.
        rt_.service<engine::Audio>().setBackend(mixer_);
    }

    // A fixed rate also turns off the waiting at the end of step(), so captures run as fast as
    // they can be drawn.
    if (options_.fixedFps)
        rt_.setClock(std::make_unique<engine::FixedClock>(*options_.fixedFps));
    else
        rt_.setClock(std::make_unique<engine::RealClock>());
    rt_.service<engine::Input>().setScreenSize(drawableSize());
    return true;
}

// Never less than 1 by 1, whatever SDL reports.
engine::Vec2 WindowApp::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

engine::Vec2 WindowApp::toPixels(float x, float y) const {
    // Events come in window units; the game's pointer is in drawn pixels (they differ on
    // high-density screens).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(sdl_->window, &ww, &wh);
    // With a window 1280 units wide drawn at 2560 pixels, x = 100 becomes 200.
    engine::Vec2 d = drawableSize();
    return {x * d.x / std::max(ww, 1), y * d.y / std::max(wh, 1)};
}

// Ends every press the game believes is going on. With finger_ cleared, a touch still on the glass
// is ignored until a finger goes down anew.
void WindowApp::releaseHeld() {
    auto& input = rt_.service<engine::Input>();
    for (const std::string& k : heldKeys_) input.keyUp(k);
    heldKeys_.clear();
    input.pointerUp();
    finger_.reset();
}

// Empties the whole event queue. step() calls it before the runtime's frame, so that frame already
// sees the input.
void WindowApp::pollEvents() {
    auto& input = rt_.service<engine::Input>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closeRequested_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
                // Keys let go while another window had the focus must not stay held.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseHeld();
                break;
            case SDL_KEYDOWN:
                // The system's auto-repeat is dropped: a held key counts as one press.
                if (!e.key.repeat) {
                    std::string k = inputKeyName(e.key.keysym.sym);
                    // An empty name means the key has no counterpart in the game's input.
                    if (!k.empty()) {
                        heldKeys_.insert(k);
                        input.keyDown(k);
                    }
                }
                break;
            case SDL_KEYUP: {
                std::string k = inputKeyName(e.key.keysym.sym);
                if (!k.empty()) {
                    heldKeys_.erase(k);
                    input.keyUp(k);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.setPointer(
                        toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                // The pointer is moved first, so that the press or release lands where the click
                // was, even if no motion event came before it.
                input.setPointer(
                    toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.pointerDown();
                else
                    input.pointerUp();
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is the pointer until it lifts; others are ignored.
                if (e.type == SDL_FINGERDOWN && !finger_) finger_ = e.tfinger.fingerId;
                if (!finger_ || *finger_ != e.tfinger.fingerId) break;
                engine::Vec2 d = drawableSize();
                // Touch positions run from 0 to 1 across the window: 0.5 on a drawable 1280 wide
                // is pixel 640.
                input.setPointer({e.tfinger.x * d.x, e.tfinger.y * d.y});
                if (e.type == SDL_FINGERDOWN) input.pointerDown();
                if (e.type == SDL_FINGERUP) {
                    input.pointerUp();
                    finger_.reset();
                }
                break;
            }
            default:
                break;
        }
    }
}

void WindowApp::applyDeviceRequests() {
    auto& device = rt_.service<engine::Device>();
    if (auto req = device.takeResolutionRequest()) {
        // Full screen covers the desktop at its own mode: switching the monitor's mode is
        // slow and leaves it wrong when the game dies.
        if (req->fullScreen) {
            SDL_SetWindowFullscreen(sdl_->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            // Full screen is left first, because a size set on a full-screen window would not take
            // effect on it.
            SDL_SetWindowFullscreen(sdl_->window, 0);
            SDL_SetWindowSize(sdl_->window, req->mode.width, req->mode.height);
        }
    }
    // Higher counts are treated as 1. As vsync_ starts at -1, the first count of 0 or 1 is passed
    // to the driver, and later ones only when they change.
    int vsync = std::min(device.vSyncCount(), 1);
    if (vsync != vsync_) {
        SDL_GL_SetSwapInterval(vsync);
        vsync_ = vsync;
    }
}

// Called after drawing, so the picture is of the current frame. Turns that draw nothing do not get
// here, and requests made then stay with the device until one does.
void WindowApp::takeScreenshots() {
    auto& device = rt_.service<engine::Device>();
    auto names = device.takeScreenshotRequests();
    if (names.empty()) return;
    // One capture serves all the names asked for in this frame; a name that fails to save does not
    // stop the rest.
    RgbaImage shot = renderer_->capture();
    std::filesystem::path folder =
        options_.screenshotFolder.empty() ? screenshotFolder() : options_.screenshotFolder;
    for (const std::string& name : names) {
        std::string error;
        if (auto written = saveScreenshot(folder, name, shot, error))
            rt_.log().write("Screenshot saved: " + written->string());
        else
            rt_.log().write("Screenshot '" + name + "' not saved: " + error);
    }
}

void WindowApp::showPointerShape() {
    auto* ui = rt_.findService<engine::Ui>();
    const engine::PointerShape shape = ui ? ui->pointerShape() : engine::PointerShape::Arrow;
    if (shape == sdl_->shown) return;
    sdl_->shown = shape;
    // A reference to the slot itself, so that the cursor made below is kept there and reused the
    // next time this shape is wanted.
    SDL_Cursor*& cursor = shape == engine::PointerShape::Hand ? sdl_->hand : sdl_->arrow;
    if (!cursor)
        cursor = SDL_CreateSystemCursor(
            shape == engine::PointerShape::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (cursor) SDL_SetCursor(cursor);
}

// The order matters: input before the game's frame, the game's requests before drawing, and the
// capture after frames_ has counted the frame just drawn.
bool WindowApp::step() {
    pollEvents();
    auto& input = rt_.service<engine::Input>();
    engine::Vec2 size = drawableSize();
    input.setScreenSize(size);
    rt_.frame();
    applyDeviceRequests();
    showPointerShape();
    // Minimised or hidden, nothing is seen: the game goes on, but nothing is drawn and the
    // loop rests between frames.
    const Uint32 flags = SDL_GetWindowFlags(sdl_->window);
    // A window opened hidden on purpose (the render tests) still draws.
    const bool minimised = (flags & SDL_WINDOW_MINIMIZED) != 0;
    const bool hidden = (flags & SDL_WINDOW_HIDDEN) != 0 && !options_.hidden;
    // A run that is to end in a capture draws even when unseen, since the capture needs a drawn
    // frame.
    const bool unseen = (minimised || hidden) && options_.captureAfterFrames <= 0;
    if (unseen) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kUnseenRestMs));
        // The mixer is updated on this path as well as after drawing, so sound goes on while the
        // window is minimised.
        if (mixer_) mixer_->update();
        // Unseen turns count too. If the very first turn is unseen, the time to the first frame is
        // not logged.
        ++frames_;
        return !closeRequested_ && !rt_.service<engine::Device>().quitRequested();
    }
    // Read again, as the resolution request carried out above may have resized the window.
    size = drawableSize();
    renderer_->draw(static_cast<int>(size.x), static_cast<int>(size.y));
    takeScreenshots();
    SDL_GL_SwapWindow(sdl_->window);
    if (frames_ == 0)
        if (auto ms = msSinceProcessStart())
            rt_.log().write("First frame shown " + std::to_string(static_cast<long>(*ms)) +
                            " ms after the program started");
    if (mixer_) mixer_->update();
    ++frames_;

    // With captureAfterFrames at 1 this is met right after the first frame. The loop then ends
    // whether or not the file could be written; only the exit status differs.
    if (options_.captureAfterFrames > 0 && frames_ >= options_.captureAfterFrames) {
        std::string error;
        if (!writePng(options_.captureFile, renderer_->capture(), error)) {
            rt_.log().write("Capture not written: " + error);
            std::cerr << "refugio: the capture was not written: " << error << "\n";
            status_ = 1;
        }
        return false;
    }
    if (!options_.fixedFps) {
        // Without vertical sync (or where the driver ignores it) the loop would spin as fast as
        // it can; hold it to the display's rate.
        int hz = rt_.service<engine::Device>().refreshRate();
        // The clamp also keeps a rate of 0 from dividing by zero. At 60 Hz the budget is about
        // 16.7 ms, so a turn that took 10 ms sleeps for about 6.7.
        auto budget = std::chrono::duration<double>(1.0 / std::clamp(hz, 24, 480));
        auto spent = std::chrono::steady_clock::now() - sdl_->lastFrame;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
        // Taken after the sleep, so the next turn's measure covers its events, game frame, drawing
        // and swap. Where the swap already waited for the display, little or no sleep is left.
        sdl_->lastFrame = std::chrono::steady_clock::now();
    }
    return !closeRequested_ && !rt_.service<engine::Device>().quitRequested();
}

int WindowApp::run() {
    // A caller may have called open() already; it is not done twice.
    if (!renderer_) {
        std::string error;
        if (!open(error)) {
            rt_.log().write("Window not opened: " + error);
            return 2;
        }
    }
    while (step()) {
    }
    // Still 0 unless the requested capture could not be written.
    return status_;
}

// Needs a successful open() first, because the renderer is used without a check.
RgbaImage WindowApp::capture() const {
    return renderer_->capture();
}

}  // namespace refugio::window
