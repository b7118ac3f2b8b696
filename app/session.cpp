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

Session::Session(const SessionOptions& options)
    : options_(options), rt_(std::make_unique<engine::Runtime>()) {
    fs::path savePath;
    if (options.save) {
        savePath = *options.save;
    } else {
        std::string why;
        if (!temp_.make("refugio-run-", why)) {
            error_ = "cannot make a folder for the temporary save: " + why;
            return;
        }
        savePath = temp_.path() / "save.db";
    }
    // A save that cannot be opened leaves the store in memory: the game is played all the same,
    // and the notice tells the player it will not be kept.
    // What the opening has to say goes to the developer log; the notice tells the player.
    rt_->log().echoToStderr = options_.logToStderr;
    store_.onProblem = [this](const std::string& m) { rt_->log().write(m); };
    auto report = store_.open(savePath);
    if (!report.message.empty()) notice_ = report.message;
    setUpRuntime();

    if (options_.content.empty()) options_.content = defaultContentDir();
    if (options_.content.empty()) {
        error_ = noContentMessage();
        return;
    }
    if (std::string why = notAContentFolder(options_.content); !why.empty()) {
        error_ = why;
        return;
    }
    content_ = std::make_unique<engine::ContentLoader>(options_.content);
    std::vector<std::string> problems = content_->attach(*rt_);
    if (!problems.empty()) {
        error_ = "the content in " + options_.content.string() + " cannot be read:";
        for (auto& p : problems) error_ += "\n  " + p;
    }
}

void Session::setUpRuntime() {
    engine::Runtime& rt = *rt_;
    rt.log().echoToStderr = options_.logToStderr;
    rt.service<engine::Random>().seed(options_.seed);
    rt.service<engine::Audio>().setBackend(std::make_shared<engine::RecordingAudioBackend>());
    store_.onProblem = [&rt](const std::string& m) { rt.log().write(m); };
    rt.setStore(&store_);
    // The settings belong to this session's run, whatever other runtime is alive.
    engine::Runtime::Scope scope(rt);
    if (options_.systemLanguage) GameManager::idiomaSistemaForzado = *options_.systemLanguage;
    GameManager::usar(store_);
}

bool Session::relaunch() {
    rt_.reset();
    rt_ = std::make_unique<engine::Runtime>();
    setUpRuntime();
    std::vector<std::string> problems = content_->attach(*rt_);
    if (problems.empty()) return true;
    error_ = "the content in " + options_.content.string() + " cannot be read again:";
    for (auto& p : problems) error_ += "\n  " + p;
    return false;
}

Session::~Session() {
    rt_.reset();
    store_.onWrite = nullptr;
    store_.onSettled = nullptr;
    store_.onKeepingChanged = nullptr;
    store_.onProblem = nullptr;
    store_.close();
}

bool TempFolder::make(const std::string& prefix, std::string& why) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        why = "no temporary folder: " + ec.message();
        return false;
    }
    std::random_device rd;
    // A name already there belongs to someone else: it is never taken, so never removed.
    for (int attempt = 0; attempt < 8; ++attempt) {
        fs::path p = base / (prefix + std::to_string(rd()) + std::to_string(rd()));
        if (fs::create_directory(p, ec)) {
            path_ = std::move(p);
            return true;
        }
        if (ec) break;
    }
    why = base.string() + ": " + (ec ? ec.message() : "no free name");
    return false;
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace refugio
