#include "app/session.h"

#include <cstdlib>
#include <random>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/content/content_loader.h"
#include "engine/core/random.h"
#include "game/core/GameManager.h"

namespace refugio {

namespace fs = std::filesystem;

fs::path defaultContentDir() {
    if (const char* env = std::getenv("REFUGIO_CONTENT"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // An installed game keeps its content beside the program.
        for (fs::path p : {exe.parent_path() / "content", exe.parent_path().parent_path() / "share/refugio/content"})
            if (fs::is_directory(p / "scenes", ec)) return p;
    }
    return REFUGIO_CONTENT_DIR;
}

Session::Session(const SessionOptions& options)
    : options_(options), rt_(std::make_unique<engine::Runtime>()) {
    engine::Runtime& rt = *rt_;
    rt.log().echoToStderr = options.logToStderr;
    rt.service<engine::Random>().seed(options.seed);
    rt.service<engine::Audio>().setBackend(std::make_shared<engine::RecordingAudioBackend>());

    fs::path savePath;
    if (options.save) {
        savePath = *options.save;
    } else {
        std::random_device rd;
        tempDir_ = fs::temp_directory_path() / ("refugio-run-" + std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
        fs::create_directories(tempDir_, ec);
        savePath = tempDir_ / "save.db";
    }
    auto report = store_.open(savePath);
    if (!report.message.empty()) notice_ = report.message;
    if (!store_.isOpen()) {
        error_ = "cannot open the save file " + savePath.string() + ": " + report.message;
        return;
    }
    store_.onProblem = [&rt](const std::string& m) { rt.log().write(m); };
    rt.setStore(&store_);

    if (options.systemLanguage) GameManager::idiomaSistemaForzado = *options.systemLanguage;
    GameManager::usar(store_);

    content_ = std::make_unique<engine::ContentLoader>(options.content);
    std::vector<std::string> problems = content_->attach(rt);
    if (!problems.empty()) {
        error_ = "the content in " + options.content.string() + " cannot be read:";
        for (auto& p : problems) error_ += "\n  " + p;
    }
}

Session::~Session() {
    rt_.reset();
    store_.onWrite = nullptr;
    store_.onProblem = nullptr;
    store_.close();
    if (!tempDir_.empty()) {
        std::error_code ec;
        fs::remove_all(tempDir_, ec);
    }
}

}  // namespace refugio
