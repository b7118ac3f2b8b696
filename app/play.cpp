#include <iostream>

#include "app/checker.h"
#include "app/session.h"

namespace refugio {

int playGame(const SessionOptions& options, bool /*fullScreen*/) {
    Session session(options);
    if (!session.ready()) {
        std::cerr << "refugio: " << session.error() << "\n";
        return 2;
    }
    if (!session.notice().empty()) std::cerr << session.notice() << "\n";
    auto& rt = session.runtime();
    if (!rt.loadSceneNow(Session::kTitleScene)) {
        std::cerr << "refugio: the title scene cannot be loaded: " << rt.lastLoadError << "\n";
        return 2;
    }
    // No window in this build: run the title for a moment and say so.
    for (int i = 0; i < 60; ++i) rt.frame();
    std::cout << "refugio: this build has no window; the title scene ran headless.\n";
    return 0;
}

}  // namespace refugio
