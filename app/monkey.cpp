#include "app/monkey.h"

#include <algorithm>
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
    Monkey(Session& session, uint64_t seed, std::ostream& out)
        : session_(session), gen_(seed), out_(out) {
        session_.runtime().log().sink = [this](const std::string& line) {
            // A component that threw is the one kind of line that always means a fault.
            if (line.find(" threw in ") != std::string::npos) finding("the game logged: " + line);
        };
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
        }
    }

    int findings() const { return findings_; }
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

    Session& session_;
    std::mt19937_64 gen_;
    std::ostream& out_;
    int findings_ = 0;
    std::optional<size_t> baseline_;  // at the first look
    bool leakTold_ = false;
    std::set<std::string> visited_;
};

}  // namespace

int runMonkey(const SessionOptions& sessionOptions, const MonkeyOptions& options, std::ostream& out,
              std::ostream& err) {
    if (!(options.seconds > 0) || options.seconds > 24 * 60 * 60) {
        err << "refugio monkey: --seconds must be above 0 and at most a day\n";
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
    Monkey monkey(session, sessionOptions.seed, out);
    for (const std::string& s : starts) monkey.play(s, options.seconds);
    out << "monkey: " << starts.size() << " start scenes, " << options.seconds
        << " s of game time each, " << monkey.visited().size() << " scenes visited, "
        << monkey.findings() << " findings\n";
    return monkey.findings() == 0 ? 0 : 1;
}

}  // namespace refugio
