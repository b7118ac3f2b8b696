/*
 * Keeps the settings and requests that pass between the game and its front end, and answers
 * questions about the machine. Resolution and screenshot requests are stored when made and moved
 * out by the take functions, so none is handed over twice. The screen size itself lives in the
 * Input service, and the game's own mode is built from it. openUrl() checks an address, then
 * passes it to the URL opener, the launcher or spawn(); processes from spawn() stay in children_
 * until the Render stage collects them.
 */
#include "engine/platform/device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/locale.h"

extern char** environ;

namespace engine {

namespace {

bool hasControl(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        // The cast keeps UTF-8 bytes from 0x80 up from counting as negative where char is signed,
        // which would make accented letters look like control characters.
        return u < 0x20 || u == 0x7f;
    });
}

// Lowers only the characters of `s`, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::string screenshotNameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "the name holds a path separator";
    if (name.find("..") != std::string_view::npos) return "the name holds \"..\"";
    if (name.front() == '.') return "the name begins with a dot";
    if (hasControl(name)) return "the name holds control characters";
    // Counts bytes, not letters: a name in UTF-8 reaches the limit sooner when it holds accents.
    if (name.size() > 255) return "the name is longer than a file name may be";
    return "";
}

std::string webAddressProblem(std::string_view url) {
    if (!startsWithNoCase(url, "https://") && !startsWithNoCase(url, "http://"))
        return "only http and https addresses are opened";
    if (hasControl(url)) return "the address holds control characters";
    return "";
}

// Reads the first MemTotal line, whose figure is in kB: "MemTotal: 16384000 kB" gives 16000. A
// line without a readable number gives nullopt, which sends systemMemoryMB() to the page count.
std::optional<int> memoryMBFromMeminfo(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        size_t at = line.find_first_of("0123456789");
        if (at == std::string::npos) return std::nullopt;
        long long kb = 0;
        auto [end, ec] = std::from_chars(line.data() + at, line.data() + line.size(), kb);
        if (ec != std::errc()) return std::nullopt;
        return static_cast<int>(kb / 1024);
    }
    return std::nullopt;
}

// Starts at the highest preset: six names give level 5, "Ultra".
Device::Device(Runtime& rt) : Service(rt), quality_(static_cast<int>(qualityNames().size()) - 1) {}

Device::~Device() {
    // Does not wait: an opener still running is left to run on after the game.
    reapChildren();
}

DisplayMode Device::screenMode() const {
    Vec2 screen = runtime().service<Input>().screenSize();
    return DisplayMode{static_cast<int>(screen.x), static_cast<int>(screen.y), 60};
}

DisplayMode Device::currentResolution() const {
    return display_ ? *display_ : screenMode();
}

DisplayMode Device::resolution() const {
    DisplayMode m = screenMode();
    m.refreshRate = refreshRate();
    return m;
}

// A rate chosen by the game wins; 0 falls back to the display's, or to 60 while no display mode
// has been given.
int Device::refreshRate() const {
    return refreshRate_ > 0 ? refreshRate_ : currentResolution().refreshRate;
}

void Device::setResolution(int width, int height, bool fullScreen, int refreshRate) {
    if (width <= 0 || height <= 0) {
        runtime().log().write("Resolution " + std::to_string(width) + "x" + std::to_string(height) +
                              " ignored: the size must be positive");
        return;
    }
    // The rate and the screen size are stored before the request is built, since resolution()
    // reads both back. On a 144 Hz display, setResolution(1280, 720, true) requests 1280x720 at
    // 144.
    refreshRate_ = std::max(0, refreshRate);
    fullScreen_ = fullScreen;
    runtime().service<Input>().setScreenSize(
        {static_cast<float>(width), static_cast<float>(height)});
    // Replaces a request not yet taken, so the front end sees just the latest.
    resolutionRequest_ = ResolutionRequest{resolution(), fullScreen};
}

std::optional<ResolutionRequest> Device::takeResolutionRequest() {
    return std::exchange(resolutionRequest_, std::nullopt);
}

void Device::setVSyncCount(int n) {
    vSync_ = std::clamp(n, 0, 4);
}

const std::vector<std::string>& Device::qualityNames() {
    static const std::vector<std::string> names = {"Very Low", "Low",       "Medium",
                                                   "High",     "Very High", "Ultra"};
    return names;
}

void Device::setQualityLevel(int level) {
    quality_ = std::clamp(level, 0, static_cast<int>(qualityNames().size()) - 1);
}

int Device::systemMemoryMB() const {
    if (memoryOverride_) return *memoryOverride_;
    std::ifstream f("/proc/meminfo");
    if (f) {
        // Read as a stream into a string because files under /proc report no useful size
        // beforehand.
        std::stringstream text;
        text << f.rdbuf();
        if (auto mb = memoryMBFromMeminfo(text.str())) return *mb;
    }
    // sysconf gives -1 for a value it cannot tell; the result is then 0, meaning unknown.
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, as the byte count can exceed a 32-bit long. 4194304 pages of
    // 4096 bytes give 16384.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string Device::systemLanguage() const {
    return languageOverride_ ? *languageOverride_ : engine::systemLanguage();
}

std::string Device::platform() const {
    if (platformOverride_) return *platformOverride_;
#if defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Linux";
#endif
}

void Device::setLauncher(Launcher l) {
    launcher_ = std::move(l);
}

void Device::setUrlOpener(UrlOpener o) {
    urlOpener_ = std::move(o);
}

// True means the program was started, not that it did its work: its exit status is dropped when it
// is reaped.
bool Device::spawn(const std::vector<std::string>& argv, std::string& error) {
    std::vector<char*> args;
    // The pointers borrow the strings of `argv`, which must outlive the call. The list has to end
    // in a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        error = std::strerror(rc);
        return false;
    }
    children_.push_back(pid);
    return true;
}

void Device::reapChildren() {
    // With WNOHANG, waitpid gives 0 for a child still running, which stays in the list. A reaped
    // child gives its pid and an unknown one -1; both are removed.
    std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool Device::openUrl(const std::string& url) {
    if (std::string why = webAddressProblem(url); !why.empty()) {
        runtime().log().write("Web page not opened: " + why);
        return false;
    }
    std::string error;
    bool ok = false;
    // A URL opener takes the place of the whole xdg-open path, so a launcher set as well is not
    // asked.
    if (urlOpener_) {
        ok = urlOpener_(url, error);
    } else {
        std::vector<std::string> argv = {"xdg-open", url};
        ok = launcher_ ? launcher_(argv, error) : spawn(argv, error);
        if (!ok) error = argv[0] + ": " + error;
    }
    if (!ok) runtime().log().write("Web page not opened: " + error);
    return ok;
}

void Device::quit() {
    if (quit_) return;
    // Set before the callback, so a quit() called from inside onQuit returns at once instead of
    // recursing.
    quit_ = true;
    if (onQuit) onQuit();
}

bool Device::screenshot(const std::string& fileName) {
    if (std::string why = screenshotNameProblem(fileName); !why.empty()) {
        // A name with control characters or of excessive length is left out of the message, so it
        // cannot break up or flood the log.
        bool printable = !hasControl(fileName) && fileName.size() <= 255;
        runtime().log().write("Screenshot " + (printable ? "'" + fileName + "' " : std::string()) +
                              "not taken: " + why);
        return false;
    }
    // shots_ keeps the names for the whole run, while pendingShots_ is emptied each time the front
    // end takes it.
    shots_.push_back(fileName);
    pendingShots_.push_back(fileName);
    if (onScreenshot) onScreenshot(fileName);
    return true;
}

std::vector<std::string> Device::takeScreenshotRequests() {
    return std::exchange(pendingShots_, {});
}

void Device::onStage(Stage s) {
    // A finished child stays in the process table until it is waited for, so the list is checked
    // at every Render stage while it holds anything.
    if (s == Stage::Render && !children_.empty()) reapChildren();
}

}  // namespace engine
