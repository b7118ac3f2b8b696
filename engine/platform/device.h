#pragma once
// The device the game runs on: the screen, the graphics quality, memory, language and
// platform, and the few things the game asks of the system (a web page, quitting, a
// screenshot). Headless every request is kept for the runner and the tests to read; the
// window front end carries the requests out between frames.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service.h"

namespace engine {

struct DisplayMode {
    int width = 1280;
    int height = 720;
    int refreshRate = 60;  // Hz
    bool operator==(const DisplayMode&) const = default;
};

struct ResolutionRequest {
    DisplayMode mode;
    bool fullScreen = true;
};

class Device : public Service {
  public:
    explicit Device(Runtime& rt);
    ~Device() override;

    // --- screen ---
    // The display's own mode (the desktop's), as the front end tells it; until it does, the
    // screen the game has at 60 Hz (headless, the display is the screen).
    DisplayMode currentResolution() const;
    void setDisplayMode(DisplayMode m) { display_ = m; }
    // The game's window: size, full screen, refresh rate (0 or less: the display's). The size
    // is the screen the UI lays out on from now on; the front end applies the rest.
    void setResolution(int width, int height, bool fullScreen, int refreshRate = 0);
    DisplayMode resolution() const;
    bool fullScreen() const { return fullScreen_; }
    int refreshRate() const;
    // The last setResolution not yet applied by the front end.
    std::optional<ResolutionRequest> takeResolutionRequest();
    // Display refreshes per shown frame, 0 (off) to 4.
    int vSyncCount() const { return vSync_; }
    void setVSyncCount(int n);

    // --- graphics quality: presets from 0 (the lowest) up ---
    static const std::vector<std::string>& qualityNames();
    int qualityLevel() const { return quality_; }
    void setQualityLevel(int level);  // kept within the presets

    // --- the machine ---
    // Physical memory in megabytes (MemTotal of /proc/meminfo, else the page count).
    int systemMemoryMB() const;
    void setSystemMemoryMB(std::optional<int> mb) { memoryOverride_ = mb; }  // tests, runner
    // Lower-case language code of the system ("es"; "" when the system names none).
    std::string systemLanguage() const;
    void setSystemLanguage(std::optional<std::string> code) { languageOverride_ = std::move(code); }
    // "Linux", "Windows", "macOS".
    std::string platform() const;
    void setPlatform(std::optional<std::string> name) { platformOverride_ = std::move(name); }

    // --- a web page in the system's browser ---
    // Runs a program with an argument vector (never through a shell); false with a reason
    // when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;
    void setLauncher(Launcher l);
    // Takes a checked web address; false with a reason when it could not be opened. By default
    // the system's opener (xdg-open) is started through the launcher with the address as one
    // argument; the headless runner puts one in that only records the address.
    using UrlOpener = std::function<bool(const std::string& url, std::string& error)>;
    void setUrlOpener(UrlOpener o);
    // Hands an http or https address, as it is, to the URL opener. Other addresses are
    // refused and logged, as is an opener that fails.
    bool openUrl(const std::string& url);

    // --- quitting ---
    void quit();
    bool quitRequested() const { return quit_; }
    std::function<void()> onQuit;

    // --- screenshots: a plain file name inside the game's screenshot folder ---
    // Queues the shot for the front end; a name that could leave the folder is refused and
    // logged.
    bool screenshot(const std::string& fileName);
    std::vector<std::string> takeScreenshotRequests();
    const std::vector<std::string>& screenshotsRequested() const { return shots_; }  // this run
    std::function<void(const std::string&)> onScreenshot;

    void onStage(Stage s) override;

  private:
    bool spawn(const std::vector<std::string>& argv, std::string& error);
    void reapChildren();

    DisplayMode screenMode() const;  // the screen's size at a refresh rate
    std::optional<DisplayMode> display_;
    int refreshRate_ = 0;  // 0: the display's
    bool fullScreen_ = false;
    std::optional<ResolutionRequest> resolutionRequest_;
    int vSync_ = 1;
    int quality_;
    std::optional<int> memoryOverride_;
    std::optional<std::string> languageOverride_, platformOverride_;
    Launcher launcher_;
    UrlOpener urlOpener_;
    std::vector<int> children_;  // started openers not yet reaped
    bool quit_ = false;
    std::vector<std::string> shots_, pendingShots_;
};

// Why a screenshot name is refused ("" when it is fine): empty, a path separator, "..",
// a leading dot, control characters, or longer than a file name may be.
std::string screenshotNameProblem(std::string_view name);
// Why a web address is refused ("" when it is fine): not http or https, or control characters.
std::string webAddressProblem(std::string_view url);
// MemTotal of /proc/meminfo text, in megabytes; nullopt when absent.
std::optional<int> memoryMBFromMeminfo(std::string_view text);

}  // namespace engine
