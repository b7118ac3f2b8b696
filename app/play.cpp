#include <filesystem>
#include <iostream>
#include <string>

#include "app/checker.h"
#include "app/session.h"
#include "engine/audio/audio.h"
#ifdef REFUGIO_HAS_WINDOW
#include "app/window/window_app.h"
#endif

namespace refugio {

// Why a capture cannot be made as asked ("" when it can): a count of frames that never comes,
// or a folder that is not there to write into.
std::string captureProblem(const PlayCapture& capture) {
    if (capture.file.empty()) return "";
    if (capture.frames <= 0)
        return "--frames must be 1 or more with --capture (it was " +
               std::to_string(capture.frames) + ")";
    std::filesystem::path folder = capture.file.parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        return "cannot write the capture " + capture.file.string() + ": there is no folder " +
               folder.string();
    return "";
}

int playGame(const SessionOptions& options, bool fullScreen, const PlayCapture& capture) {
    if (std::string why = captureProblem(capture); !why.empty()) {
        std::cerr << "refugio: " << why << "\n";
        return 2;
    }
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
