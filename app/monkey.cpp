#include "app/monkey.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "app/probes.h"
#include "app/session.h"
#include "engine/content/content_loader.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/selectable.h"

namespace refugio {

namespace {

using engine::Object;

// The keys a player presses in this game, and a few that mean nothing to it.
const char* const kKeys[] = {"Q", "Escape", "F", "G", "Space", "Return", "A", "Tab", "Up", "1"};

// Lines of the developer log that mean the game went wrong whatever the player did: a
// component that threw, a scene that would not load, a call, message or binding to an
// operation that does not exist, an animation or a fade told what it cannot do. The rest of
// the log tells of play (puzzles solved, hints, notebook pages) and is no fault.
const char* const kFaultLines[] = {" threw in ",
                                   " threw: ",
                                   "couldn't be loaded",
                                   "couldn't be called",
                                   "named an operation that no component type declares",
                                   "does not declare it as an operation",
                                   "UI binding ",
                                   "' has no trigger \"",
                                   "\" for the event \"",
                                   "' ignored: its speed must be"};

bool faultLine(const std::string& line) {
    for (const char* marker : kFaultLines)
        if (line.find(marker) != std::string::npos) return true;
    return false;
}

// This process's resident memory in MB (0 where /proc cannot tell).
double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace

double monkeySanitizerPoolMb() {
#if defined(__SANITIZE_ADDRESS__)
    double mb = 256;
    if (const char* options = std::getenv("ASAN_OPTIONS")) {
        std::string o = options;
        size_t at = o.find("quarantine_size_mb=");
        if (at != std::string::npos) mb = std::atof(o.c_str() + at + 19);
    }
    return std::max(0.0, mb);
#else
    return 0;
#endif
}

namespace {

// What the scene offers a click: the things of the room that answer the pointer and the
// widgets that can be pressed, both active.
std::vector<std::string> clickables(engine::Runtime& rt) {
    std::vector<std::string> out;
    auto visit = [&](engine::Scene& s) {
        for (auto& o : s.objects()) {
            if (!o->activeInHierarchy()) continue;
            bool offered = false;
            for (auto& c : o->components()) {
                if (!c->isActiveAndEnabled()) continue;
                if (dynamic_cast<engine::Selectable*>(c.get())) offered = true;
                if (c->type() && c->type()->answersPointer && o->getComponent<engine::Collider>())
                    offered = true;
            }
            if (offered) out.push_back(o->path());
        }
    };
    if (auto* s = rt.activeScene()) visit(*s);
    visit(rt.persistentScene());
    return out;
}

class Monkey {
  public:
    // `plannedSeconds` is the game time of the whole run, whose first quarter warms up.
    Monkey(Session& session, uint64_t seed, double plannedSeconds, double memoryBoundMb,
           double poolMb, std::ostream& out)
        : session_(session),
          gen_(seed),
          out_(out),
          memoryBoundMb_(memoryBoundMb),
          allowedMb_(memoryBoundMb + poolMb) {
        session_.runtime().log().sink = [this](const std::string& line) {
            if (faultLine(line)) finding("the game logged: " + line);
        };
        start_ = session_.runtime().time().time;
        warmUpEnd_ = start_ + plannedSeconds / 4;
    }
    ~Monkey() { session_.runtime().log().sink = nullptr; }

    // Plays `seconds` of game time from `scene`.
    void play(const std::string& scene, double seconds) {
        engine::Runtime& rt = session_.runtime();
        if (!rt.loadSceneNow(scene)) {
            finding("scene " + scene + " could not be loaded: " + rt.lastLoadError);
            return;
        }
        const double end = rt.time().time + seconds;
        while (rt.time().time < end && findings_ < kMaxFindings) {
            act();
            watchPersistent();
            watchMemory();
        }
    }

    int findings() const { return findings_; }
    // Resident memory at the end of the warm-up (its highest) and at the last sample.
    double memoryAfterWarmUp() const { return warmedMb_; }
    double memoryAtEnd() const { return lastMb_; }
    const std::set<std::string>& visited() const { return visited_; }

  private:
    static constexpr int kMaxFindings = 20;

    void finding(const std::string& what) {
        ++findings_;
        engine::Scene* s = session_.runtime().activeScene();
        out_ << "monkey: in " << (s ? s->name() : std::string("no scene")) << " at "
             << session_.runtime().time().time << " s: " << what << "\n";
    }

    void frames(int n) {
        engine::Runtime& rt = session_.runtime();
        for (int i = 0; i < n; ++i) {
            try {
                rt.frame();
            } catch (const std::exception& e) {
                finding(std::string("a frame stopped on an error: ") + e.what());
                return;
            }
            if (auto* s = rt.activeScene()) visited_.insert(s->name());
        }
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }

    void act() {
        engine::Runtime& rt = session_.runtime();
        auto& in = rt.service<engine::Input>();
        const int what = pick(10);
        if (what < 5) {
            // A click on something the scene offers, where it lies on the screen.
            auto offered = clickables(rt);
            engine::Vec2 at;
            std::string why;
            if (!offered.empty()) {
                Object* o = rt.findPath(offered[pick(static_cast<int>(offered.size()))]);
                if (o && screenPointOf(rt, *o, at, why)) click(at);
            }
        } else if (what < 7) {
            engine::Vec2 screen = in.screenSize();
            click({static_cast<float>(pick(static_cast<int>(screen.x))),
                   static_cast<float>(pick(static_cast<int>(screen.y)))});
        } else if (what < 8) {
            const char* key = kKeys[pick(static_cast<int>(std::size(kKeys)))];
            in.keyDown(key);
            frames(1);
            in.keyUp(key);
            frames(1);
        } else {
            frames(1 + pick(120));  // up to two seconds
        }
    }

    void click(engine::Vec2 at) {
        auto& in = session_.runtime().service<engine::Input>();
        in.setPointer(at);
        in.pointerDown();
        in.pointerUp();
        frames(1 + pick(30));
    }

    // Objects kept across scene loads are the game's few system objects: a count that keeps
    // growing scene after scene is a leak.
    void watchPersistent() {
        size_t n = session_.runtime().persistentScene().objects().size();
        if (!baseline_) baseline_ = n;
        if (!leakTold_ && n > *baseline_ + kPersistentSlack) {
            leakTold_ = true;
            finding("objects kept across scene loads grew from " + std::to_string(*baseline_) +
                    " to " + std::to_string(n));
        }
    }
    static constexpr size_t kPersistentSlack = 50;

    // Resident memory, sampled every few seconds of game time. The warm-up's highest sample
    // is the baseline: scenes, fonts, sounds and the sanitizers' own pools have been touched
    // by then. Growth beyond the bound after it is memory that keeps growing.
    void watchMemory() {
        const double now = session_.runtime().time().time;
        if (now < nextSample_) return;
        nextSample_ = now + kSampleEvery;
        lastMb_ = residentMb();
        if (now <= warmUpEnd_) {
            warmedMb_ = std::max(warmedMb_, lastMb_);
            return;
        }
        if (!memoryTold_ && warmedMb_ > 0 && lastMb_ > warmedMb_ + allowedMb_) {
            memoryTold_ = true;
            char line[160];
            std::snprintf(line, sizeof line,
                          "resident memory grew from %.0f MB after the warm-up to %.0f MB "
                          "(more than %.0f MB%s)",
                          warmedMb_, lastMb_, memoryBoundMb_,
                          allowedMb_ > memoryBoundMb_ ? " and the sanitizer's pool" : "");
            finding(line);
        }
    }
    static constexpr double kSampleEvery = 5;  // seconds of game time

    Session& session_;
    std::mt19937_64 gen_;
    std::ostream& out_;
    int findings_ = 0;
    std::optional<size_t> baseline_;  // at the first look
    bool leakTold_ = false;
    std::set<std::string> visited_;
    double memoryBoundMb_, allowedMb_;
    double start_ = 0, warmUpEnd_ = 0, nextSample_ = 0;
    double warmedMb_ = 0, lastMb_ = 0;
    bool memoryTold_ = false;
};

}  // namespace

int runMonkey(const SessionOptions& sessionOptions, const MonkeyOptions& options, std::ostream& out,
              std::ostream& err) {
    if (!(options.seconds > 0) || options.seconds > 24 * 60 * 60) {
        err << "refugio monkey: --seconds must be above 0 and at most a day\n";
        return 2;
    }
    if (!(options.memoryBoundMb > 0)) {
        err << "refugio monkey: --memory-bound must be above 0 MB\n";
        return 2;
    }
    if (options.all == !options.scene.empty()) {
        err << "refugio monkey: give --scene NAME or --all\n";
        return 2;
    }
    Session session(sessionOptions);
    if (!session.ready()) {
        err << "refugio monkey: " << session.error() << "\n";
        return 2;
    }
    std::vector<std::string> starts;
    if (options.all)
        starts = session.content().sceneNames();
    else if (session.content().has(options.scene))
        starts = {options.scene};
    else {
        err << "refugio monkey: no scene named \"" << options.scene << "\"\n";
        return 2;
    }
    Monkey monkey(session, sessionOptions.seed, options.seconds * double(starts.size()),
                  options.memoryBoundMb, options.sanitizerPoolMb, out);
    for (const std::string& s : starts) monkey.play(s, options.seconds);
    char memory[120];
    std::snprintf(memory, sizeof memory,
                  ", resident memory %.0f MB after the warm-up, %.0f MB at the end",
                  monkey.memoryAfterWarmUp(), monkey.memoryAtEnd());
    out << "monkey: " << starts.size() << " start scenes, " << options.seconds
        << " s of game time each, " << monkey.visited().size() << " scenes visited" << memory
        << ", " << monkey.findings() << " findings\n";
    return monkey.findings() == 0 ? 0 : 1;
}

}  // namespace refugio
