/*
 * Plays script lines against a live game session and writes what happens as one JSON object per
 * line. runScriptFiles installs the signal handlers, playScriptFiles parses the scripts and opens
 * the session, and a Runner plays the lines through playLines, which looks up the first word in
 * commands_; `expect` looks up its second in expects_. Game callbacks and commands alike report
 * through emit, which also keeps the events `expect count` searches. A script error ends the run,
 * a failed expectation is counted and play goes on, and finish turns both into the exit status.
 */
#include "app/runner.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/probes.h"
#include "app/session.h"
#include "app/snapshot.h"
#include "engine/audio/audio_source.h"
#include "engine/content/content_loader.h"
#include "engine/core/codecs.h"
#include "engine/core/events.h"
#include "engine/core/json_text.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "engine/tween/tweens.h"
#include "game/core/GameManager.h"

namespace refugio {

using engine::Json;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

// The session must be ready when this runs and must outlive the runner: the callbacks set here
// capture `this`, and the destructor goes back to the session to clear them.
Runner::Runner(Session& session, std::ostream& events) : session_(session), out_(events) {
    // Told once each write is known to be on the disk or not: a frame's writes at its end.
    session_.store().onSettled = [this](const std::string& key, const engine::StoreValue& v,
                                        bool saved) {
        // `by` is read when the store calls back, so it says "script" only while the `store`
        // command is still inside its set call.
        emit("store", {{"key", key},
                       {"type", storeTypeName(v)},
                       {"value", storeValueJson(v)},
                       {"by", scriptWriting_ ? "script" : "game"},
                       {"saved", saved}});
    };
    hookRuntime();
    defineCommands();
    defineExpectations();
    // The steps are plain script text, so continueAt parses and plays them like the user's own
    // lines, and a failed `expect` among them counts as a failed expectation. The argument is
    // empty when the language needs no change, and the detour through the options is then left
    // out.
    continueSteps = [](const std::string& language) {
        std::string steps = std::string("scene ") + Session::kTitleScene +
                            "\n"
                            "key Space\n"
                            "wait 2\n"
                            "expect scene EMENU\n";
        // The player who plays on in another language picks it on the options screen first.
        if (!language.empty())
            steps +=
                "click Menu/Opciones\n"
                "wait 3\n"
                "expect scene OPCIONES\n"
                "click Opciones/Controles/Idioma\n"
                "click Opciones/PanelLenguaje/" +
                language +
                "\n"
                "wait 2\n"
                "expect store IdiomaActual " +
                language +
                "\n"
                "click Opciones/Controles/Volver\n"
                "wait 3\n"
                "expect scene EMENU\n";
        return steps +
               "click Menu/Continuar\n"
               "wait 2\n";
    };
}

engine::Runtime& Runner::rt() const {
    return session_.runtime();
}

// Called at construction and after each relaunch, so whatever must outlast a `launch` is put back
// here: the callbacks, the memory figure and the fixed clock, if `fps` set one. The log and sound
// marks move to the present end, so `expect log` and `expect sound` do not look at what came
// before.
void Runner::hookRuntime() {
    engine::Runtime& r = rt();
    r.log().sink = [this](const std::string& line) { emit("log", {{"line", line}}); };
    r.onSceneLoaded = [this](const std::string& name) { emit("scene", {{"name", name}}); };
    r.onUnansweredMessage = [this](Object& o, std::string_view op, const engine::Arg& arg) {
        Json data = {{"object", o.path()}, {"name", std::string(op)}, {"answered", false}};
        std::visit(
            [&](const auto& a) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>)
                    data["arg"] = a;
            },
            arg);
        emit("message", data);
    };
    r.service<engine::EventStream>().sink = [this](const std::string& kind, const Json& data) {
        emit(kind, data);
    };
    // A script that clicks the store button must not start the player's browser: the address
    // is reported instead.
    auto& device = r.service<engine::Device>();
    device.setUrlOpener([this](const std::string& url, std::string&) {
        emit("url", {{"url", url}});
        return true;
    });
    // What the game asks of the system is reported, and nothing more: headless there is no
    // window to close nor a screen to shoot.
    device.onQuit = [this] { emit("quit", Json::object()); };
    device.onScreenshot = [this](const std::string& file) { emit("screenshot", {{"file", file}}); };
    // The machine stays the same across a launch.
    device.setSystemMemoryMB(memoryMB_);
    if (fps_) r.setClock(std::make_unique<engine::FixedClock>(*fps_));
    logMark_ = r.log().lines().size();
    soundMark_ = soundEmitted_ = soundEventCount(r);
}

// Clears the callbacks that hookRuntime set and leaves the clock and the memory figure. Called
// before a relaunch and on destruction, so a game being taken down cannot reach the runner through
// them.
void Runner::unhookRuntime() {
    engine::Runtime& r = rt();
    r.log().sink = nullptr;
    r.onSceneLoaded = nullptr;
    r.onUnansweredMessage = nullptr;
    r.service<engine::EventStream>().sink = nullptr;
    auto& device = r.service<engine::Device>();
    device.setUrlOpener(nullptr);
    device.onQuit = nullptr;
    device.onScreenshot = nullptr;
}

Runner::~Runner() {
    // The session may outlive the runner, and its scenes may still log or save as they go.
    unhookRuntime();
    session_.store().onSettled = nullptr;
}

// Adds one line to the event stream: the time, the kind, then the keys of `data`. After the first
// failed write it does nothing, so the reason kept in writeError_ is that of the first failure;
// playLines sees it and ends the run.
void Runner::emit(const std::string& kind, Json data) {
    if (!writeError_.empty()) return;
    Json e = Json::object();
    // Time counts on across launches: with 12.5 s played before a `launch` and 2 s since, t is
    // 14.5. It is rounded to four decimals, so 1.23456 is written as 1.2346.
    e["t"] = std::round((timeBefore_ + rt().time().time) * 1e4) / 1e4;
    e["event"] = kind;
    for (auto& [k, v] : data.items()) e[k] = v;
    // A script's words and a broken file's bytes may be anything; the line is valid JSON all
    // the same.
    errno = 0;
    if (kind != "summary") counted_.push_back(e);
    out_ << engine::jsonText(e) << "\n";
    out_.flush();
    // errno was cleared before the write, so a value here does not come from some older call; a
    // stream that failed without setting it gets the general text.
    if (!out_) writeError_ = errno ? std::strerror(errno) : "the stream refused them";
}

// Always returns false, so a command can report and fail in one statement. Outside a script line,
// with current_ null, the line is given as 0.
bool Runner::scriptError(const std::string& message) {
    Json e = {{"line", current_ ? current_->line : 0}, {"message", message}};
    if (current_ && !current_->file.empty()) e["file"] = current_->file;
    emit("error", std::move(e));
    return false;
}

// A check that holds leaves no event, just a higher count. current_ must be set, as the line
// number of a failure is read from it without a test, so this may be called only while a script
// line or a cut is being handled.
void Runner::expectation(bool held, const std::string& what, Json wanted, Json found) {
    if (held) {
        ++met_;
        return;
    }
    ++failed_;
    Json e = {{"line", current_->line}, {"what", what}, {"wanted", wanted}, {"found", found}};
    if (!current_->file.empty()) e["file"] = current_->file;
    emit("expect", std::move(e));
}

// ---------------------------------------------------------------- helpers

bool Runner::parseFloat(const std::string& s, float& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, out);
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(out))
        return scriptError("\"" + s + "\" is not a number");
    return true;
}

bool Runner::parseInt(const std::string& s, long& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, out);
    if (r.ec != std::errc() || r.ptr != e)
        return scriptError("\"" + s + "\" is not a whole number");
    return true;
}

bool Runner::parseBool(const std::string& s, bool& out) {
    if (s == "true")
        out = true;
    else if (s == "false")
        out = false;
    else
        return scriptError("\"" + s + "\" is not true or false");
    return true;
}

bool Runner::parseSeconds(const std::string& s, float& out) {
    if (!parseFloat(s, out)) return false;
    if (out < 0) return scriptError("cannot play a negative time (" + s + " s)");
    if (out > kMaxPlaySeconds)
        return scriptError("cannot play " + s + " s: at most " +
                           std::to_string(static_cast<long>(kMaxPlaySeconds)) +
                           " s (a day of game time) at once");
    return true;
}

// Without a fixed clock a second counts as 60 frames. The result is rounded, so a short time can
// give none: 0.01 s at 30 fps is 0.3 and becomes 0 frames, while 0.5 s becomes 15.
long Runner::framesFor(double seconds) const {
    auto* clock = dynamic_cast<engine::FixedClock*>(&rt().clock());
    double fps = clock ? clock->fps() : 60;
    return std::lround(seconds * fps);
}

namespace {
// A signal handler may write little more than a lock-free atomic or a volatile sig_atomic_t, so
// the handler just sets this flag and the loops look at it.
volatile std::sig_atomic_t gStop = 0;
void onStopSignal(int) {
    gStop = 1;
}
}  // namespace

void requestStop() {
    gStop = 1;
}
bool stopRequested() {
    return gStop != 0;
}

// The stop flag is tested before each frame, so a long `wait` ends within a frame of the request.
// Sounds are reported after each frame, which puts their lines at the time of the frame that made
// them.
void Runner::frames(long n) {
    for (long i = 0; i < n && !stopRequested(); ++i) {
        rt().frame();
        reportSounds();
    }
}

// soundEmitted_ marks how far the event lines have come and is separate from soundMark_, which
// `expect sound` moves; checking a sound therefore neither hides nor repeats its line.
void Runner::reportSounds() {
    for (auto& c : soundChangesFrom(rt(), soundEmitted_))
        emit(c.kind == SoundChange::Kind::Start  ? "sound"
             : c.kind == SoundChange::Kind::Stop ? "soundstop"
                                                 : "soundend",
             {{"object", c.sound.object}, {"clip", c.sound.clip}});
    soundEmitted_ = soundEventCount(rt());
}

// Takes a last word such as ~0.5 off `w` and gives 0.5; without one the tolerance is 0 and `w`
// stays whole. A lone ~ is no tolerance and stays a word. As it changes the list, callers take
// their words by value and check the word count afterwards.
bool Runner::takeTolerance(Words& w, double& tolerance) {
    tolerance = 0;
    if (w.size() < 2 || w.back().size() < 2 || w.back()[0] != '~') return true;
    float t;
    if (!parseFloat(w.back().substr(1), t)) return false;
    if (t < 0) return scriptError("a tolerance is not negative (" + w.back() + ")");
    tolerance = t;
    w.pop_back();
    return true;
}

// A null result has already been reported as a script error, so callers just return false.
Object* Runner::object(const std::string& path) {
    Object* o = rt().findPath(path);
    if (!o) scriptError("no object at \"" + path + "\"");
    return o;
}

// Moves the pointer to the object's click point without pressing. If screenPointOf finds no usable
// point, that is a script error carrying its reason, and the pointer stays where it was.
bool Runner::pointAt(const std::string& path) {
    Object* o = object(path);
    if (!o) return false;
    Vec2 p;
    std::string why;
    if (!screenPointOf(rt(), *o, p, why))
        return scriptError("\"" + path + "\" is not on screen: " + why);
    rt().service<engine::Input>().setPointer(p);
    return true;
}

// ---------------------------------------------------------------- commands

void Runner::defineCommands() {
    auto& in = rt().service<engine::Input>();
    // Each entry holds the fewest and most words allowed after the name, the usage text and the
    // action. An action returns false after reporting an error, and playLines then ends the
    // script. This one loads the scene at once and plays no frame of it.
    commands_["scene"] = {
        1, 1, "scene NAME", [this](const Words& w) {
            if (!rt().loadSceneNow(w[1]))
                return scriptError("scene \"" + w[1] +
                                   "\" could not be loaded: " + rt().lastLoadError);
            return true;
        }};
    // The program started again, as the player starts it: the running game ends, a new one
    // starts from nothing on the same save, and after what the start-up has to say (a damaged
    // save moved aside) it shows the title scene.
    commands_["launch"] = {
        0, 0, "launch", [this](const Words&) {
            // Sounds of the old game are reported first, while its runtime and clock still answer;
            // hookRuntime later moves soundEmitted_ to the end, and what was not yet told would be
            // lost.
            reportSounds();
            unhookRuntime();
            // Added after the runtime's callbacks are cleared: an event they sent from here on
            // would have the old game's time counted twice.
            timeBefore_ += rt().time().time;
            bool again = session_.relaunch();
            hookRuntime();
            if (!again) return scriptError(session_.error());
            // Only the first start finds the damage; it is told once.
            if (!session_.notice().empty() && !noticeTold_)
                emit("notice", {{"text", session_.notice()}});
            noticeTold_ = true;
            if (!rt().loadSceneNow(Session::kTitleScene))
                return scriptError(std::string("the title scene ") + Session::kTitleScene +
                                   " could not be loaded: " + rt().lastLoadError);
            return true;
        }};
    // The memory figure the machine reports, which the title reads to pick the graphics
    // quality; kept across `launch`.
    commands_["memory"] = {1, 1, "memory MB", [this](const Words& w) {
                               long mb;
                               if (!parseInt(w[1], mb)) return false;
                               // The upper limit of 2^30 keeps the cast to int below in range.
                               if (mb <= 0 || mb > (1L << 30))
                                   return scriptError("memory is a number of megabytes above 0");
                               memoryMB_ = static_cast<int>(mb);
                               rt().service<engine::Device>().setSystemMemoryMB(memoryMB_);
                               return true;
                           }};
    commands_["store"] = {3, 3, "store KEY TYPE VALUE", [this](const Words& w) {
                              engine::StoreValue v;
                              std::string why;
                              if (!parseStoreValue(w[2], w[3], v, why)) return scriptError(why);
                              // Told apart in the events from the writes of the game.
                              scriptWriting_ = true;
                              session_.store().set(w[1], v);
                              scriptWriting_ = false;
                              return true;
                          }};
    commands_["language"] = {1, 1, "language XX", [this](const Words& w) {
                                 engine::Runtime::Scope scope(session_.runtime());
                                 GameManager::Idioma = w[1];
                                 return true;
                             }};
    commands_["fps"] = {1, 1, "fps N", [this](const Words& w) {
                            float f;
                            if (!parseFloat(w[1], f)) return false;
                            // Rates up to 10000 are accepted, fractions included. The rate sets
                            // how many frames later times mean: after `fps 30`, `wait 2` plays 60
                            // frames.
                            if (f <= 0 || f > 10000) return scriptError("fps must be above 0");
                            fps_ = f;
                            rt().setClock(std::make_unique<engine::FixedClock>(f));
                            return true;
                        }};
    commands_["wait"] = {1, 1, "wait SECONDS", [this](const Words& w) {
                             float s;
                             if (!parseSeconds(w[1], s)) return false;
                             frames(framesFor(s));
                             return true;
                         }};
    commands_["frames"] = {1, 1, "frames N", [this](const Words& w) {
                               long n;
                               if (!parseInt(w[1], n)) return false;
                               if (n < 0) return scriptError("frames must not be negative");
                               // The limit is in game time, so it follows the clock: at 60 fps a
                               // day is 5,184,000 frames.
                               if (long most = framesFor(kMaxPlaySeconds); n > most)
                                   return scriptError("cannot play " + w[1] + " frames: at most " +
                                                      std::to_string(most) +
                                                      " (a day of game time) at once");
                               frames(n);
                               return true;
                           }};
    commands_["click"] = {1, 1, "click PATH", [this, &in](const Words& w) {
                              if (!pointAt(w[1])) return false;
                              // Press and release both come before the frame, so that one frame is
                              // given the whole click.
                              in.pointerDown();
                              in.pointerUp();
                              frames(1);
                              return true;
                          }};
    commands_["clickat"] = {2, 2, "clickat X Y", [this, &in](const Words& w) {
                                float x, y;
                                if (!parseFloat(w[1], x) || !parseFloat(w[2], y)) return false;
                                // Goes straight to the given screen point: no object is looked up,
                                // and neither the screen's edges nor what covers the point is
                                // checked.
                                in.setPointer({x, y});
                                in.pointerDown();
                                in.pointerUp();
                                frames(1);
                                return true;
                            }};
    commands_["down"] = {1, 1, "down PATH", [this, &in](const Words& w) {
                             if (!pointAt(w[1])) return false;
                             in.pointerDown();
                             frames(1);
                             return true;
                         }};
    commands_["up"] = {0, 0, "up", [this, &in](const Words&) {
                           in.pointerUp();
                           frames(1);
                           return true;
                       }};
    commands_["hold"] = {2, 2, "hold PATH SECONDS", [this, &in](const Words& w) {
                             float s;
                             if (!parseSeconds(w[2], s)) return false;
                             if (!pointAt(w[1])) return false;
                             in.pointerDown();
                             // At least one frame passes between press and release, even for 0 s
                             // or a time that rounds to no frames; otherwise the game would have
                             // no frame with the button down.
                             frames(std::max(1L, framesFor(s)));
                             in.pointerUp();
                             frames(1);
                             return true;
                         }};
    // Press and release get a frame each, so `key` takes two frames of game time, 1/30 s at 60
    // fps.
    commands_["key"] = {1, 1, "key NAME", [this, &in](const Words& w) {
                            in.keyDown(w[1]);
                            frames(1);
                            in.keyUp(w[1]);
                            frames(1);
                            return true;
                        }};
    commands_["holdkey"] = {2, 2, "holdkey NAME SECONDS", [this, &in](const Words& w) {
                                float s;
                                if (!parseSeconds(w[2], s)) return false;
                                in.keyDown(w[1]);
                                frames(std::max(1L, framesFor(s)));
                                in.keyUp(w[1]);
                                frames(1);
                                return true;
                            }};
    commands_["dump"] = {1, 1, "dump PATH", [this](const Words& w) {
                             Object* o = object(w[1]);
                             if (!o) return false;
                             emit("dump", {{"path", w[1]}, {"state", dumpObject(*o)}});
                             return true;
                         }};
    // A place where the script may be cut into program runs (see runSegment): in a whole run
    // only an event. The segment that ends here writes the scene's snapshot for the next one.
    commands_["cut"] = {
        1, 100, "cut NAME [except PATH ...]", [this](const Words& w) {
            if (std::string why = cutProblem(w); !why.empty()) return scriptError(why);
            if (!cuts_.insert(w[1]).second)
                return scriptError("a second cut named \"" + w[1] + "\"");
            // segmentSave_ is empty in a whole run, and in a segment just the cut that ends it
            // matches endCut_; any other cut is only announced.
            if (segmentSave_.empty() || w[1] != endCut_) {
                emit("cut", {{"name", w[1]}});
                return true;
            }
            // settle runs before the snapshot here and in continueAt, so both sides of the later
            // comparison are taken after the same kind of wait.
            double settled = settle();
            std::filesystem::path file = snapshotPath(segmentSave_, w[1]);
            std::string why;
            if (!writeSnapshot(file, snapshotNow(), why)) return scriptError(why);
            emit("cut", {{"name", w[1]}, {"snapshot", file.string()}, {"settled", settled}});
            return true;
        }};
    commands_["mark"] = {0, 0, "mark", [this](const Words&) {
                             // `expect count` looks at events since the last mark, so clearing the
                             // list starts a new count; the lines already written stay.
                             counted_.clear();
                             return true;
                         }};
    commands_["call"] = {
        3, 4, "call PATH COMPONENT OPERATION [ARG]", [this](const Words& w) {
            Object* o = object(w[1]);
            if (!o) return false;
            engine::Component* c = o->getComponent(w[2]);
            if (!c) return scriptError("\"" + w[1] + "\" has no " + w[2]);
            // The word as the argument it looks like; an operation that takes a string gets
            // the word as it is.
            std::vector<engine::Arg> tries;
            // Five words mean an argument was given. The word is tried as a bool, an int or a
            // float, whichever it looks like first, and then as a plain string: 12 gives the tries
            // int 12 and "12", while 1.5 gives float 1.5 and "1.5".
            if (w.size() == 5) {
                long i;
                float f;
                const std::string& a = w[4];
                // Both parses run on the word, but their results count only if they used it up:
                // 1.5 parses as the whole number 1 with .5 left over, so it goes on to the float.
                auto ri = std::from_chars(a.data(), a.data() + a.size(), i);
                auto rf = std::from_chars(a.data(), a.data() + a.size(), f);
                if (a == "true" || a == "false")
                    tries.push_back(a == "true");
                else if (ri.ec == std::errc() && ri.ptr == a.data() + a.size() &&
                         i >= std::numeric_limits<int>::min() &&
                         i <= std::numeric_limits<int>::max())
                    tries.push_back(static_cast<int>(i));
                else if (rf.ec == std::errc() && rf.ptr == a.data() + a.size() && std::isfinite(f))
                    tries.push_back(f);
                tries.push_back(a);
            } else {
                tries.push_back(engine::Arg{});
            }
            bool called = false;
            // Destroys asked for by the operation are held back until the lambda ends, so `c` is
            // still there for the second try. The loop stops calling once one try is accepted, so
            // at most one try takes effect as a call.
            rt().deferringDestroys([&] {
                engine::Runtime::Scope scope(rt());
                for (auto& a : tries)
                    if (!called) called = c->call(w[3], a);
            });
            if (!called) {
                std::string has;
                if (const engine::TypeInfo* t = c->type())
                    for (const engine::TypeInfo* k = t; k; k = k->baseInfo())
                        for (const engine::OpInfo& op : k->ops)
                            has += (has.empty() ? "" : ", ") + op.name + "(" +
                                   engine::argKindName(op.arg) + ")";
                return scriptError(w[2] + " has no operation \"" + w[3] + "\"" +
                                   (w.size() == 5 ? " taking \"" + w[4] + "\"" : "") +
                                   " (it has: " + (has.empty() ? "none" : has) + ")");
            }
            // No frame is played by `call`, so sounds the operation started are reported here
            // rather than with the next frame.
            reportSounds();
            return true;
        }};
    commands_["expect"] = {
        1, 100, "expect WHAT ...", [this](const Words& w) {
            auto it = expects_.find(w[1]);
            if (it == expects_.end()) return scriptError("unknown expectation \"" + w[1] + "\"");
            // The leading `expect` is dropped, so rest[0] is the expectation's name and its
            // arguments start at 1, as with a command. `expect store Vida 3` gives n = 2.
            Words rest(w.begin() + 1, w.end());
            size_t n = rest.size() - 1;
            if (n < it->second.minArgs || n > it->second.maxArgs)
                return scriptError(std::string("usage: expect ") + it->second.usage);
            return it->second.run(rest);
        }};
}

// Reports its own errors, naming the fields the component does have, and sets `out` only on true.
// The value comes through the registry's write, the same form `dump` shows, so a script can copy
// from a dump what it expects.
bool Runner::fieldValue(const std::string& path, const std::string& component,
                        const std::string& field, Json& out) {
    Object* o = object(path);
    if (!o) return false;
    engine::Component* c = o->getComponent(component);
    if (!c) return scriptError("\"" + path + "\" has no " + component);
    const engine::TypeInfo* t = c->type();
    const engine::FieldInfo* f = t ? t->field(field) : nullptr;
    if (!f) {
        std::string has;
        if (t)
            for (const engine::FieldInfo* k : t->allFields())
                has += (has.empty() ? "" : ", ") + k->name;
        return scriptError(component + " has no field \"" + field +
                           "\" (it has: " + (has.empty() ? "none" : has) + ")");
    }
    out = f->write(*c);
    return true;
}

void Runner::defineExpectations() {
    // Each action here returns false when the question itself cannot be asked, such as a missing
    // object or a bad number, and that ends the script. A wrong answer goes to expectation() and
    // the action returns true, so the run goes on.
    expects_["store"] = {2, 2, "store KEY VALUE|absent", [this](const Words& w) {
                             auto v = session_.store().get(w[1]);
                             if (w[2] == "absent") {
                                 expectation(!v, "store " + w[1], "absent",
                                             v ? storeValueJson(*v) : Json("absent"));
                                 return true;
                             }
                             if (!v) {
                                 expectation(false, "store " + w[1], w[2], "absent");
                                 return true;
                             }
                             engine::StoreValue wanted;
                             std::string why;
                             // The word is read as the type the key already holds: `1` is a float
                             // beside a stored float and a string beside a stored string. A word
                             // that does not fit that type is a failed expectation, not a script
                             // error.
                             if (!parseStoreValue(storeTypeName(*v), w[2], wanted, why)) {
                                 expectation(false, "store " + w[1], w[2], storeValueJson(*v));
                                 return true;
                             }
                             expectation(storeValuesEqual(*v, wanted, 1e-4f), "store " + w[1],
                                         storeValueJson(wanted), storeValueJson(*v));
                             return true;
                         }};
    expects_["active"] = {2, 2, "active PATH true|false", [this](const Words& w) {
                              bool want;
                              Object* o = object(w[1]);
                              if (!o || !parseBool(w[2], want)) return false;
                              expectation(o->activeInHierarchy() == want, "active " + w[1], want,
                                          o->activeInHierarchy());
                              return true;
                          }};
    expects_["enabled"] = {3, 3, "enabled PATH TYPE true|false", [this](const Words& w) {
                               bool want;
                               Object* o = object(w[1]);
                               if (!o || !parseBool(w[3], want)) return false;
                               engine::Component* c = o->getComponent(w[2]);
                               if (!c) return scriptError("\"" + w[1] + "\" has no " + w[2]);
                               expectation(c->enabled() == want, "enabled " + w[1] + " " + w[2],
                                           want, c->enabled());
                               return true;
                           }};
    expects_["text"] = {2, 2, "text PATH \"TEXT\"", [this](const Words& w) {
                            Object* o = object(w[1]);
                            if (!o) return false;
                            auto shown = textOf(*o);
                            if (!shown) return scriptError("\"" + w[1] + "\" shows no text");
                            expectation(*shown == w[2], "text " + w[1], w[2], *shown);
                            return true;
                        }};
    // The text shown is the content's text `ID` in the language being played, so that one
    // script checks what a player reads in every language.
    // A text shown is the text table's ID in the language played, or the text an object's
    // component holds in a field: a localized field (its five strings) gives the language
    // played's, a plain string field itself.
    expects_["says"] = {
        2, 4, "says PATH ID | says PATH OBJECT COMPONENT FIELD", [this](const Words& w) {
            if (w.size() != 3 && w.size() != 5)
                return scriptError("usage: expect says PATH ID | says PATH OBJECT COMPONENT FIELD");
            Object* o = object(w[1]);
            if (!o) return false;
            auto shown = textOf(*o);
            if (!shown) return scriptError("\"" + w[1] + "\" shows no text");
            std::string lang = GameManager::Idioma;
            std::string want, what = "says " + w[1] + " " + w[2];
            if (w.size() == 3) {
                auto text = session_.content().text(w[2], lang);
                if (!text) return scriptError("no text \"" + w[2] + "\" in " + lang);
                want = *text;
            } else {
                Json v;
                if (!fieldValue(w[2], w[3], w[4], v)) return false;
                // A localized field is an object keyed by language, and the entry for `lang` is
                // taken; a plain string counts the same whatever the language. A field of another
                // shape is a script error, since there is nothing to compare.
                if (v.is_object() && v.contains(lang) && v[lang].is_string())
                    want = v[lang].get<std::string>();
                else if (v.is_string())
                    want = v.get<std::string>();
                else
                    return scriptError(w[3] + "." + w[4] + " of \"" + w[2] +
                                       "\" holds no text in " + lang);
                what += " " + w[3] + " " + w[4];
            }
            expectation(*shown == want, what, want, *shown);
            return true;
        }};
    expects_["alpha"] = {
        2, 4, "alpha PATH VALUE|between A B", [this](const Words& w) {
            bool range = w[2] == "between";
            if (w.size() != (range ? 5u : 3u))
                return scriptError("usage: expect alpha PATH VALUE|between A B");
            float want, low = 0, high = 0;
            Object* o = object(w[1]);
            if (!o) return false;
            if (range ? !parseFloat(w[3], low) || !parseFloat(w[4], high) : !parseFloat(w[2], want))
                return false;
            auto a = alphaOf(*o);
            if (!a) return scriptError("\"" + w[1] + "\" has no image or text");
            // The two ends may come in either order: `between 0.8 0.2` accepts 0.5 just as
            // `between 0.2 0.8` does, ends included. A single value allows 0.01 either way.
            if (range)
                expectation(*a >= std::min(low, high) && *a <= std::max(low, high), "alpha " + w[1],
                            Json::array({low, high}), *a);
            else
                expectation(std::abs(*a - want) <= 0.01f, "alpha " + w[1], want, *a);
            return true;
        }};
    // Builds the three vector expectations from one body: `get` picks the vector, and `angles`
    // compares through engine::anglesClose instead of by plain difference. Up to 5 arguments leave
    // room for the tolerance; once it is taken off, exactly five words must remain.
    auto vec3Expect = [this](const char* what, auto get, bool angles) {
        return Command{
            4, 5, what, [this, what, get, angles](Words w) {
                float x, y, z;
                double tol;
                if (!takeTolerance(w, tol)) return false;
                if (w.size() != 5)
                    return scriptError(std::string("usage: expect ") + what + " PATH X Y Z [~TOL]");
                // Mid-glide a point is only near where it is going: a script gives how near.
                float near = tol > 0 ? static_cast<float>(tol) : 0.01f;
                Object* o = object(w[1]);
                if (!o || !parseFloat(w[2], x) || !parseFloat(w[3], y) || !parseFloat(w[4], z))
                    return false;
                Vec3 v = get(*o), want{x, y, z};
                // Each axis is checked by itself, not the distance: with 0.01, a point off by
                // 0.009 on all three passes although it is about 0.0156 away.
                bool ok = true;
                for (int i = 0; i < 3; ++i)
                    ok = ok && (angles ? engine::anglesClose(v[i], want[i], near)
                                       : std::abs(v[i] - want[i]) <= near);
                expectation(ok, std::string(what) + " " + w[1],
                            Json::array({want.x, want.y, want.z}), Json::array({v.x, v.y, v.z}));
                return true;
            }};
    };
    expects_["field"] = {
        4, 5, "field PATH COMPONENT FIELD VALUE [~TOL]", [this](Words w) {
            double tol;
            if (!takeTolerance(w, tol)) return false;
            if (w.size() != 5)
                return scriptError("usage: expect field PATH COMPONENT FIELD VALUE [~TOL]");
            Json found;
            if (!fieldValue(w[1], w[2], w[3], found)) return false;
            // The word is read as JSON where it is JSON, so a list field can be compared with
            // [1,2]; numbers then go through valuesMatch, with the tolerance applied inside lists
            // too.
            Json want = valueOfWord(w[4]);
            // A string field is matched against the word as written, be it "12" or "true".
            bool held =
                found.is_string() ? found == w[4] || found == want : valuesMatch(want, found, tol);
            expectation(held, "field " + w[1] + " " + w[2] + " " + w[3],
                        found.is_string() && !want.is_string() ? Json(w[4]) : want, found);
            return true;
        }};
    expects_["count"] = {
        2, 100, "count EVENT [KEY=VALUE ...] N", [this](const Words& w) {
            // The last word is the count and the words between are filters: `expect count store
            // key=Vida 2` asks for two `store` events of the game for Vida since the last `mark`,
            // or since the start without one.
            long n;
            if (!parseInt(w.back(), n)) return false;
            if (n < 0) return scriptError("a count is not negative");
            std::vector<std::pair<std::string, std::string>> fields;
            bool byGiven = false;
            for (size_t i = 2; i + 1 < w.size(); ++i) {
                // The split is at the first =, so a value may hold further ones: a=b=c is key a
                // with value b=c.
                size_t eq = w[i].find('=');
                if (eq == std::string::npos || eq == 0)
                    return scriptError("\"" + w[i] + "\" is not KEY=VALUE");
                fields.emplace_back(w[i].substr(0, eq), w[i].substr(eq + 1));
                byGiven = byGiven || fields.back().first == "by";
            }
            long seen = 0;
            for (const Json& e : counted_) {
                if (e.value("event", "") != w[1]) continue;
                // The script's own `store` lines are not the game's writes.
                if (!byGiven && e.value("by", "") == "script") continue;
                bool all = true;
                for (auto& [k, v] : fields) {
                    // A key the event lacks makes it no match. A string in the event is compared
                    // with the word itself, and other kinds with the word read as JSON, so
                    // saved=true matches the bool.
                    auto it = e.find(k);
                    all = all && it != e.end() &&
                          (it->is_string() ? *it == v : valuesMatch(valueOfWord(v), *it, 0));
                }
                if (all) ++seen;
            }
            std::string what = "count " + w[1];
            for (auto& [k, v] : fields) what += " " + k + "=" + v;
            expectation(seen == n, what, n, seen);
            return true;
        }};
    auto audioSource = [this](const std::string& path) -> engine::AudioSource* {
        Object* o = object(path);
        if (!o) return nullptr;
        auto* s = o->getComponent<engine::AudioSource>();
        if (!s) scriptError("\"" + path + "\" has no AudioSource");
        return s;
    };
    expects_["playing"] = {2, 2, "playing PATH true|false", [this, audioSource](const Words& w) {
                               bool want;
                               engine::AudioSource* s = audioSource(w[1]);
                               if (!s || !parseBool(w[2], want)) return false;
                               expectation(s->isPlaying() == want, "playing " + w[1], want,
                                           s->isPlaying());
                               return true;
                           }};
    expects_["volume"] = {2, 3, "volume PATH V [~TOL]", [this, audioSource](Words w) {
                              double tol;
                              float want;
                              if (!takeTolerance(w, tol)) return false;
                              if (w.size() != 3)
                                  return scriptError("usage: expect volume PATH V [~TOL]");
                              engine::AudioSource* s = audioSource(w[1]);
                              if (!s || !parseFloat(w[2], want)) return false;
                              // Volumes are floats set from floats: within 1e-4 unless told.
                              double near = tol > 0 ? tol : 1e-4;
                              expectation(std::abs(s->volume - want) <= near, "volume " + w[1],
                                          want, s->volume);
                              return true;
                          }};
    // The settings the game asked of the device: a resolution as W H and full screen or not,
    // the quality preset, the display refreshes per frame.
    expects_["device"] = {
        2, 4, "device resolution W H true|false | quality N | vsync N", [this](const Words& w) {
            auto& d = rt().service<engine::Device>();
            if (w[1] == "resolution") {
                long width, height;
                bool full;
                if (w.size() != 5)
                    return scriptError("usage: expect device resolution W H true|false");
                if (!parseInt(w[2], width) || !parseInt(w[3], height) || !parseBool(w[4], full))
                    return false;
                engine::DisplayMode m = d.resolution();
                // The whole mode is compared as one list, so a mismatch shows width, height and
                // full screen side by side.
                Json want = Json::array({width, height, full});
                Json found = Json::array({m.width, m.height, d.fullScreen()});
                expectation(want == found, "device resolution", want, found);
                return true;
            }
            if (w[1] != "quality" && w[1] != "vsync")
                return scriptError("unknown device setting \"" + w[1] +
                                   "\" (resolution, quality, vsync)");
            long want;
            if (w.size() != 3) return scriptError("usage: expect device " + w[1] + " N");
            if (!parseInt(w[2], want)) return false;
            long found = w[1] == "quality" ? d.qualityLevel() : d.vSyncCount();
            expectation(want == found, "device " + w[1], want, found);
            return true;
        }};
    expects_["position"] = vec3Expect(
        "position", [](Object& o) { return o.position(); }, false);
    expects_["localposition"] = vec3Expect(
        "localposition", [](Object& o) { return o.localPosition(); }, false);
    expects_["rotation"] = vec3Expect(
        "rotation", [](Object& o) { return o.localEulerAngles(); }, true);
    expects_["scene"] = {1, 1, "scene NAME", [this](const Words& w) {
                             std::string now = rt().activeScene() ? rt().activeScene()->name() : "";
                             expectation(now == w[1], "scene", w[1], now);
                             return true;
                         }};
    expects_["log"] = {1, 1, "log \"LINE\"", [this](const Words& w) {
                           const auto& lines = rt().log().lines();
                           bool found = false;
                           // The line must be equal in full; a part of it does not count. On a
                           // mismatch the event carries the lines since the mark, so the reader
                           // sees what was logged instead.
                           for (size_t i = logMark_; i < lines.size() && !found; ++i)
                               found = lines[i] == w[1];
                           Json since = Json::array();
                           for (size_t i = logMark_; i < lines.size(); ++i)
                               since.push_back(lines[i]);
                           // The mark moves to the end whether or not the line was found, so the
                           // next `expect log` sees newer lines only: of two lines logged
                           // together, one `expect log` uses up both.
                           logMark_ = lines.size();
                           expectation(found, "log", w[1], since);
                           return true;
                       }};
    expects_["sound"] = {1, 1, "sound PATH", [this](const Words& w) {
                             Object* o = object(w[1]);
                             if (!o) return false;
                             auto events = soundEventsFrom(rt(), soundMark_);
                             // As with the log, one check uses up the sounds so far, those of
                             // other objects too. Matching goes by the object's own path() rather
                             // than the word in the script.
                             soundMark_ = soundEventCount(rt());
                             bool found = false;
                             Json heard = Json::array();
                             for (auto& e : events) {
                                 heard.push_back(e.object);
                                 found = found || e.object == o->path();
                             }
                             expectation(found, "sound " + w[1], w[1], heard);
                             return true;
                         }};
    expects_["inventory"] = {0, 5, "inventory ID ...", [this](const Words& w) {
                                 auto carried = inventoryIds(rt());
                                 if (!carried) return scriptError("this scene has no inventory");
                                 Json want = Json::array();
                                 // The ids must agree in order and number; no ids at all asks for
                                 // an empty inventory.
                                 for (size_t i = 1; i < w.size(); ++i) {
                                     long id;
                                     if (!parseInt(w[i], id)) return false;
                                     want.push_back(id);
                                 }
                                 expectation(*carried == want, "inventory", want, *carried);
                                 return true;
                             }};
    expects_["selected"] = {1, 1, "selected ID|none", [this](const Words& w) {
                                auto sel = selectedItemId(rt());
                                if (!sel) return scriptError("this scene has no inventory");
                                // null is how a held-item field with nothing in hand is written,
                                // so `none` is compared as null.
                                Json want;
                                if (w[1] == "none") {
                                    want = nullptr;
                                } else {
                                    long id;
                                    if (!parseInt(w[1], id)) return false;
                                    want = id;
                                }
                                expectation(*sel == want, "selected", want, *sel);
                                return true;
                            }};
    expects_["material"] = {2, 2, "material PATH NAME", [this](const Words& w) {
                                Object* o = object(w[1]);
                                if (!o) return false;
                                auto* r = o->getComponent<engine::MeshRenderer>();
                                if (!r) return scriptError("\"" + w[1] + "\" has no MeshRenderer");
                                std::string name = r->sharedMaterial()
                                                       ? baseMaterialName(r->sharedMaterial()->name)
                                                       : "";
                                expectation(name == w[2], "material " + w[1], w[2], name);
                                return true;
                            }};
    expects_["colour"] = {
        5, 5, "colour PATH R G B A", [this](const Words& w) {
            float c[4];
            Object* o = object(w[1]);
            if (!o) return false;
            for (int i = 0; i < 4; ++i)
                if (!parseFloat(w[2 + i], c[i])) return false;
            auto* r = o->getComponent<engine::MeshRenderer>();
            if (!r || !r->sharedMaterial()) return scriptError("\"" + w[1] + "\" has no material");
            engine::Color k = r->sharedMaterial()->color;
            // The four channels each have 0.01 of room, as in the alpha check; the material's own
            // colour is read, not what light makes of it on screen.
            bool ok = std::abs(k.r - c[0]) <= 0.01f && std::abs(k.g - c[1]) <= 0.01f &&
                      std::abs(k.b - c[2]) <= 0.01f && std::abs(k.a - c[3]) <= 0.01f;
            expectation(ok, "colour " + w[1], Json::array({c[0], c[1], c[2], c[3]}),
                        Json::array({k.r, k.g, k.b, k.a}));
            return true;
        }};
}

// Plays the lines in order until one fails. true means no script error, which covers a run with
// failed expectations and one that was asked to stop; finish tells these apart by failed_ and the
// stop flag.
bool Runner::playLines(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        current_ = &line;
        auto it = commands_.find(line.words[0]);
        if (it == commands_.end()) return scriptError("unknown command \"" + line.words[0] + "\"");
        size_t n = line.words.size() - 1;
        if (n < it->second.minArgs || n > it->second.maxArgs)
            return scriptError(std::string("usage: ") + it->second.usage);
        bool ok;
        try {
            ok = it->second.run(line.words);
        } catch (const std::exception& e) {
            // Something failed under this line: said as the line's error, and the run ends
            // with its summary rather than an abort.
            ok = scriptError(std::string("stopped by an error: ") + e.what());
        }
        // Nothing more can be reported once the events cannot be written.
        if (!ok || !writeError_.empty()) return false;
        if (stopRequested()) return true;
    }
    return true;
}

// Writes the summary and gives the exit status: 0 with no failures, 1 with failed expectations, 2
// when the script could not be played through or the events not written, and kInterrupted for a
// stop. A script error outweighs failed expectations, so a run with both gives 2.
int Runner::finish(bool scriptOk) {
    if (scriptOk && writeError_.empty() && stopRequested()) {
        scriptError("interrupted");
        current_ = nullptr;
        emit("summary", {{"met", met_}, {"failed", failed_}, {"ok", false}});
        return kInterrupted;
    }
    current_ = nullptr;
    emit("summary", {{"met", met_}, {"failed", failed_}, {"ok", scriptOk && failed_ == 0}});
    if (!scriptOk || !writeError_.empty()) return 2;
    return failed_ == 0 ? 0 : 1;
}

int Runner::run(const std::vector<ScriptLine>& script) {
    return finish(playLines(script));
}

std::string Runner::language() {
    engine::Runtime::Scope scope(rt());
    return GameManager::Idioma;
}

double Runner::settle() {
    // The player's camera glides by a step of its own every frame, not by a tween: it has
    // settled when a frame no longer moves it.
    auto cameraAt = [this] {
        engine::Camera* cam = engine::Camera::main(rt());
        return cam ? std::optional<Vec3>(cam->object().position()) : std::nullopt;
    };
    std::optional<Vec3> before = cameraAt();
    bool cameraMoved = false;
    auto busy = [&] {
        // Besides tweens, calls waiting in the scheduler and a scene load still to come keep the
        // wait going, since each can change the scene after a frame that looked still.
        return cameraMoved || rt().service<engine::Tweens>().endingCount() > 0 ||
               rt().scheduler().calls() > 0 || rt().pendingSceneLoad();
    };
    // The cap ends the wait for a scene that stays busy; the run then goes on all the same, and
    // the caller gets the time that was played.
    long most = framesFor(kSettleSeconds), n = 0;
    for (; n < most && busy() && !stopRequested(); ++n) {
        frames(1);
        std::optional<Vec3> now = cameraAt();
        cameraMoved = now && before && glm::length(*now - *before) > 1e-5f;
        before = now;
    }
    return std::round(n / static_cast<double>(framesFor(1)) * 1e4) / 1e4;
}

Json Runner::snapshotNow() {
    return takeSnapshot(rt(), session_.store(), language());
}

// Brings the game to the cut `at` the way a player would, through continueSteps, and compares what
// it finds with the snapshot `wanted`. false is a script error; true with goOn false ends the run
// without one, on a stop or a wrong scene; with goOn true the segment is played, even if
// differences were counted.
bool Runner::continueAt(const ScriptLine& at, const Json& wanted, bool& goOn) {
    goOn = false;
    // The language this run is to be played in, when the save holds another one.
    std::string switchTo;
    if (session_.options().systemLanguage) {
        engine::Runtime::Scope scope(rt());
        std::string saved = GameManager::Idioma;
        std::string asked = GameManager::detectarIdioma();
        GameManager::Idioma = saved;
        // The options detour is taken only if the save holds a language and it differs from the
        // one asked for: with "ES" saved and "EN" asked for, switchTo is "EN", and with both the
        // same it stays empty.
        if (session_.store().has("IdiomaActual") &&
            session_.store().getString("IdiomaActual") != asked)
            switchTo = asked;
    }
    std::vector<ScriptLine> steps;
    ParseError perr;
    if (!parseScript(continueSteps(switchTo), steps, perr))
        return scriptError("the steps of continuing do not parse: " + perr.message);
    // Said at the cut's line: that is where this run takes up the script.
    for (ScriptLine& l : steps) {
        l.line = at.line;
        l.file = at.file;
    }
    if (!playLines(steps)) return false;
    if (stopRequested()) return true;
    current_ = &at;
    std::string scene = wanted.value("scene", "");
    std::string now = rt().activeScene() ? rt().activeScene()->name() : "";
    if (now != scene) {
        // Every click of the segment is meant for that scene: playing on would only pile up
        // errors under the real fault.
        expectation(false, "continue at cut " + at.words[1] + ": scene", scene, now);
        return true;
    }
    settle();
    Translations translations(session_.content(), rt());
    Json found = snapshotNow();
    auto differences = compareSnapshots(wanted, found, translations);
    // What the script says a new run does not bring back: the objects under each path after
    // the cut's "except".
    std::vector<std::string> except = cutExceptions(at.words);
    // The slash matters: an exception for Sala/Puerta covers Sala/Puerta/Pomo but not
    // Sala/Puerta2, which only begins with the same letters.
    std::erase_if(differences, [&](const SnapshotDifference& d) {
        return std::any_of(except.begin(), except.end(), [&](const std::string& p) {
            return d.path == p || d.path.starts_with(p + "/");
        });
    });
    // A continuation that matches counts as one met expectation; otherwise each difference left
    // counts as a failed one.
    if (differences.empty()) ++met_;
    // The scene as this run found it, beside the one the cut left, for a closer look.
    std::string why;
    if (!differences.empty() &&
        !writeSnapshot(snapshotPath(segmentSave_, at.words[1] + ".found"), found, why))
        emit("log", {{"line", why}});
    // Written here rather than through expectation() because each event also names the `path` of
    // the object that differs. Failing to write the .found file above is only logged and changes
    // no count.
    for (const SnapshotDifference& d : differences) {
        ++failed_;
        Json e = {{"line", at.line},
                  {"what", "continue at cut " + at.words[1] + ": " + d.what},
                  {"path", d.path},
                  {"wanted", d.wanted},
                  {"found", d.found}};
        if (!at.file.empty()) e["file"] = at.file;
        emit("expect", std::move(e));
    }
    goOn = true;
    return true;
}

// Plays one stretch of the script between cuts, on a save shared with the runs of the other
// segments; `index` counts from 0. A segment that begins at a cut first reads the snapshot left
// for that cut and continues the saved game, and its own lines are played after that.
int Runner::runSegment(const std::vector<ScriptLine>& script, size_t index,
                       const std::filesystem::path& save) {
    // Every cut is checked before anything is played: a segment's snapshot is named by its cut.
    std::set<std::string> names;
    for (const ScriptLine& l : script) {
        if (!isCut(l)) continue;
        current_ = &l;
        if (std::string why = cutProblem(l.words); !why.empty()) return finish(scriptError(why));
        if (!names.insert(l.words[1]).second)
            return finish(scriptError("a second cut named \"" + l.words[1] + "\""));
    }
    current_ = nullptr;
    std::vector<Segment> segments = splitSegments(script);
    if (index >= segments.size())
        return finish(scriptError("there is no segment " + std::to_string(index) +
                                  ": the script has " + std::to_string(segments.size()) +
                                  " (0 to " + std::to_string(segments.size() - 1) + ")"));
    const Segment& segment = segments[index];
    // These two tell the `cut` command which cut ends the segment and where its snapshot goes.
    // endCut_ stays empty for a segment with no cut at its end, which then writes no snapshot.
    segmentSave_ = save;
    endCut_ = segment.to ? segment.to->words[1] : "";
    if (segment.from) {
        current_ = &*segment.from;
        // The cut it continues at counts as played: a later cut of the same name is wrong.
        cuts_.insert(segment.from->words[1]);
        Json wanted;
        std::string why;
        // A missing or unreadable snapshot is a script error, so the segment that ends at this cut
        // must have been run on the same save before.
        if (!readSnapshot(snapshotPath(save, segment.from->words[1]), wanted, why))
            return finish(scriptError(why));
        bool goOn;
        // A script error while continuing gives status 2, whereas a wrong scene goes through
        // finish(true) and gives 1 by its failed expectation.
        if (!continueAt(*segment.from, wanted, goOn)) return finish(false);
        if (!goOn) return finish(true);
    }
    return finish(playLines(segment.lines));
}

namespace {

// What can be refused without a game is checked first: the scripts are read and parsed in full,
// and the session is opened after that. So a syntax mistake in the last script ends with status 2
// before a frame of the first is played.
int playScriptFiles(const std::vector<std::filesystem::path>& scripts,
                    const SessionOptions& options, const std::filesystem::path& eventsFile,
                    std::ostream& out, std::ostream& err, std::optional<size_t> segment) {
    // The segments of one script are runs on one save: with a temporary save the next segment
    // would find nothing to continue.
    if (segment && !options.save) {
        err << "refugio run: --segment needs --save: the segments of a script share a save file\n";
        return 2;
    }
    // Several scripts are one run, played one after the other; their lines then name their
    // file, so that a failure says where it is.
    std::vector<ScriptLine> lines;
    for (const auto& script : scripts) {
        std::string text, why;
        if (!readScript(script, text, why)) {
            err << "refugio run: " << why << "\n";
            return 2;
        }
        std::vector<ScriptLine> own;
        ParseError perr;
        if (!parseScript(text, own, perr)) {
            err << script.string() << ":" << perr.line << ": " << perr.message << "\n";
            return 2;
        }
        for (auto& l : own) {
            if (scripts.size() > 1) l.file = script.string();
            lines.push_back(std::move(l));
        }
    }
    Session session(options);
    if (!session.ready()) {
        err << "refugio run: " << session.error() << "\n";
        return 2;
    }
    // A save that cannot be opened: said, and the run plays with its progress in memory.
    if (!session.store().isOpen()) err << session.notice() << "\n";
    std::ofstream file;
    if (!eventsFile.empty()) {
        file.open(eventsFile);
        if (!file) {
            err << "refugio run: cannot write " << eventsFile.string() << ": "
                << std::strerror(errno) << "\n";
            return 2;
        }
    }
    std::ostream& events = eventsFile.empty() ? out : file;
    // Declared after the session and the stream, so it is destroyed before them: its destructor
    // clears the callbacks while both still exist.
    Runner runner(session, events);
    int status = segment ? runner.runSegment(lines, *segment, *options.save) : runner.run(lines);
    if (!runner.writeError().empty()) {
        err << "refugio run: the events could not be written to "
            << (eventsFile.empty() ? std::string("standard output") : eventsFile.string()) << ": "
            << runner.writeError() << "\n";
        return 2;
    }
    if (!eventsFile.empty()) {
        // Closing can be the moment a write fails, so the stream is tested once more after it.
        file.close();
        if (!file) {
            err << "refugio run: the events could not be written to " << eventsFile.string()
                << "\n";
            return 2;
        }
        // The count goes to `out` only when the events have a file of their own; otherwise `out`
        // holds the event lines, and this text among them would not be JSON.
        out << runner.met() << " passed, " << runner.failed() << " failed\n";
        out.flush();
        if (!out) {
            err << "refugio run: the count could not be written to standard output\n";
            return 2;
        }
    }
    return status;
}

}  // namespace

int runScriptFile(const std::filesystem::path& script, const SessionOptions& options,
                  const std::filesystem::path& eventsFile, std::ostream& out, std::ostream& err) {
    // With a single script the lines carry no file name, so its events have `line` but no `file`
    // key.
    return runScriptFiles({script}, options, eventsFile, out, err);
}

int runScriptFiles(const std::vector<std::filesystem::path>& scripts, const SessionOptions& options,
                   const std::filesystem::path& eventsFile, std::ostream& out, std::ostream& err,
                   std::optional<size_t> segment) {
    // An interrupt or a termination request only asks the runner to stop, so that the run
    // still ends on its way out and takes its temporary save with it.
    gStop = 0;
    // The handlers are installed by the member initialisers when `signals` is built, and the
    // destructor puts back the ones it found, on return and on an exception alike. gStop is
    // cleared before that, so a request left from earlier does not stop this run.
    struct StopSignals {
        void (*oldInt)(int) = std::signal(SIGINT, onStopSignal);
        void (*oldTerm)(int) = std::signal(SIGTERM, onStopSignal);
        ~StopSignals() {
            gStop = 0;
            std::signal(SIGINT, oldInt);
            std::signal(SIGTERM, oldTerm);
        }
    } signals;
    // Caught here so that the session is taken down on the way out, its temporary save with it.
    try {
        int status = playScriptFiles(scripts, options, eventsFile, out, err, segment);
        if (status == Runner::kInterrupted) err << "refugio run: interrupted\n";
        return status;
    } catch (const std::exception& e) {
        // Standard exceptions thrown by a line's action are already caught in playLines and end
        // with a summary; what arrives here was thrown elsewhere.
        err << "refugio run: stopped by an error: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace refugio
