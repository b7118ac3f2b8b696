#include <iostream>

#include "app/checker.h"
#include "app/session.h"
#include "engine/audio/audio.h"
#ifdef REFUGIO_HAS_WINDOW
#include "app/window/window_app.h"
#endif

namespace refugio {

int playGame(const SessionOptions& options, bool fullScreen, const PlayCapture& capture) {
    Session session(options);
    if (!session.ready()) {
        std::cerr << "refugio: " << session.error() << "\n";
        return 2;
    }
    if (!session.notice().empty()) std::cerr << session.notice() << "\n";
    auto& rt = session.runtime();
    const std::string first = capture.scene.empty() ? Session::kTitleScene : capture.scene;
    if (!rt.loadSceneNow(first)) {
        std::cerr << "refugio: the scene " << first << " cannot be loaded: " << rt.lastLoadError
                  << "\n";
        return 2;
    }
#ifdef REFUGIO_HAS_WINDOW
    window::WindowOptions wo;
    wo.fullScreen = fullScreen;
    if (!capture.file.empty()) {
        // A picture of the game for the docs: fixed steps, so every run draws the same.
        wo.captureFile = capture.file;
        wo.captureAfterFrames = capture.frames;
        wo.fixedFps = 60;
        wo.sound = false;
    }
    window::WindowApp app(rt, wo);
    std::string error;
    if (!app.open(error)) {
        std::cerr << "refugio: the window cannot open: " << error << "\n";
        return 2;
    }
    return app.run();
#else
    (void)fullScreen;
    (void)capture;
    for (int i = 0; i < 60; ++i) rt.frame();
    std::cout << "refugio: this build has no window; the title scene ran headless.\n";
    return 0;
#endif
}

}  // namespace refugio
