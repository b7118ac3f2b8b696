#pragma once
// The tween service: every animation of the game runs here, once per frame at the Tweens
// stage, with the frame's delta times a global time scale.
//
// A tween belongs to a target, an object or a component, held weakly: when the target is
// destroyed (or is being destroyed) its tweens end silently, and none of their callbacks run.
// Callbacks may name an owner component as well; they never run once it is gone, while the
// animation itself goes on.
//
// Puzzle code does not use this header directly but the helpers of engine/tween/tween.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/service.h"
#include "engine/core/tracked.h"
#include "engine/tween/ease.h"

namespace engine {

// After the first pass: start over from the start (Restart) or play backwards (Yoyo).
enum class LoopType : unsigned char { Restart, Yoyo };

template <>
struct FieldCodec<LoopType> {
    static const char* name() { return "loop type"; }
    static void read(LoopType& v, const Json& j, ReadContext& ctx);
    static Json write(LoopType v) { return v == LoopType::Yoyo ? "Yoyo" : "Restart"; }
};

// What one tween changes on its target. The service calls it only while the target lives.
class Track {
  public:
    virtual ~Track() = default;
    // The tween starts, after its delay: the start values are taken from the target now.
    virtual void begin() = 0;
    // Eased progress: 0 is the start, 1 the end; Back and Elastic curves go past both.
    virtual void apply(float eased) = 0;
    // The tween is over: the exact end value, or the exact start value (atEnd false) after
    // an even number of yo-yo passes.
    virtual void finish(bool atEnd) { apply(atEnd ? 1.0f : 0.0f); }
    // Tracks with a random element (shakes, scrambled digits) draw from this seed, so that the
    // same seed plays the same way.
    uint32_t seed = 0;
};

class Tweens;
struct TweenRecord;

// A handle to one tween, and the fluent way to set it up:
//
//   tween::moveLocalY(tapa, 0.3f, 1.0f).setEase(Ease::OutBack).onComplete(this, &Cofre::liberar);
//
// The handle a helper returns takes the settings of the chain; the tween is committed when
// that handle goes, at the end of the statement (or of the scope, for `auto t = tween::...`),
// and a zero-duration tween without delay then finishes at once, its onComplete included.
// Keeping a copy (`abrir_ = tween::...;`) changes nothing to that. A handle whose tween has
// ended or was never made does nothing and reports inactive. Handles must not outlive the
// runtime.
class Tween {
  public:
    Tween() = default;
    // Copies, moves included, refer to the same tween but never take over the set-up.
    Tween(const Tween& o) : svc_(o.svc_), slot_(o.slot_), gen_(o.gen_) {}
    Tween& operator=(const Tween& o);
    ~Tween() { commit(); }

    Tween& setEase(Ease e);
    Tween& setDelay(float seconds);
    // count passes in all (a yo-yo "there and back" is 2); -1 repeats endlessly.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // Callbacks run only while `owner` lives.
    Tween& setOwner(Component& owner);
    Tween& setSeed(uint32_t seed);
    // After the delay, once, before the first change of value.
    Tween& onStart(std::function<void()> fn);
    // After the last pass, once; never for a killed or endless tween.
    Tween& onComplete(std::function<void()> fn);
    // A method of a component, which also becomes the owner: onComplete(this, &X::liberar).
    template <class C>
    Tween& onStart(C* owner, void (C::*fn)()) {
        return setOwner(*owner).onStart([owner, fn] { (owner->*fn)(); });
    }
    template <class C>
    Tween& onComplete(C* owner, void (C::*fn)()) {
        return setOwner(*owner).onComplete([owner, fn] { (owner->*fn)(); });
    }

    void pause();
    void play();
    // Stops it where it is; with complete, jumps to its end value and runs onComplete.
    void kill(bool complete = false);

    bool active() const;  // set up and neither finished nor killed
    bool paused() const;
    bool started() const;  // its delay is over

  private:
    friend class Tweens;
    Tween(Tweens* s, uint32_t slot, uint32_t gen)
        : svc_(s), slot_(slot), gen_(gen), pending_(true) {}
    void commit();
    TweenRecord* record() const;  // null once the tween is over

    Tweens* svc_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
    bool pending_ = false;
};

class Tweens : public Service {
  public:
    explicit Tweens(Runtime& rt);
    ~Tweens() override;

    // Every tween runs at this factor (0 holds them all; negative counts as 0).
    float timeScale = 1;

    // A new tween of `track` on an object or a component; it ends silently with it.
    Tween create(Object& target, std::unique_ptr<Track> track, float duration,
                 Ease ease = kDefaultEase);
    Tween create(Component& target, std::unique_ptr<Track> track, float duration,
                 Ease ease = kDefaultEase);
    // A tween on something that is not part of a scene (a shared material, a service's own
    // value), known only by `key`: it lives until it ends or is killed by that key.
    Tween create(const void* key, std::unique_ptr<Track> track, float duration,
                 Ease ease = kDefaultEase);

    static const void* keyOf(const Tracked& t) { return &t; }

    // Stops every tween of the key (an object, a component, a material...); with complete,
    // each jumps to its end and runs onComplete. Returns how many there were.
    int kill(const void* key, bool complete = false);
    int kill(const Tracked& target, bool complete = false) { return kill(keyOf(target), complete); }
    // Running or waiting tweens of the key.
    int count(const void* key) const;
    int count(const Tracked& target) const { return count(keyOf(target)); }
    size_t activeCount() const;
    // Running or waiting tweens that come to an end by themselves: not endless, not paused.
    // None left means the scene's animations have settled.
    size_t endingCount() const;

    // One step of every tween by delta seconds, times timeScale. Callbacks may start and kill
    // tweens, of the same target too: tweens made meanwhile wait for the next step, killed
    // ones do not run again.
    void update(float delta);
    void onStage(Stage s) override;

  private:
    friend class Tween;
    Tween make(const void* key, Object* host, Tracked* target, std::unique_ptr<Track> track,
               float duration, Ease ease);
    TweenRecord* find(uint32_t slot, uint32_t gen);
    void commit(TweenRecord& r);
    void step(TweenRecord& r, double dt);
    bool begin(TweenRecord& r);
    void advance(TweenRecord& r);
    void finish(TweenRecord& r, bool atEnd);
    void complete(TweenRecord& r);
    void compact();
    // Game code of a tween (a callback, a value track's getter or setter); a throw ends it.
    template <class F>
    void gameCode(TweenRecord& r, const char* what, F&& fn);

    TweenRecord& at(uint32_t slot) const;
    // Records in chunks side by side: they never move, and a frame walks them in order.
    static constexpr uint32_t kChunk = 256;
    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    uint32_t slots_ = 0;  // records made so far; slots are reused
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // live slots in creation order
    bool updating_ = false;
    bool dirty_ = false;  // some tween ended since the last tidy-up
    uint32_t nextSeed_ = 0x5eed;
};

}  // namespace engine
