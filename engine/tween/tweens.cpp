/*
 * Keeps tweens in reusable records and plays them frame by frame, while callers hold handles made
 * of a slot and a generation number. Creation fills a record and appends its slot to the order
 * list; each update then steps those records through waiting, beginning, advancing and finishing.
 * Ending a tween only marks its record dead and sets a shared dirty flag, so records stay valid
 * while callbacks run. The compaction after an update frees the slots and makes old handles miss.
 * Zero-duration tweens without a delay finish earlier, when the handle carrying the set-up is
 * committed.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
// Frame times add up in floats: a delay or a duration "exactly" used up by whole frames must
// not slip to the next frame by a rounding error.
constexpr double kSlack = 1e-6;
}  // namespace

// State of one tween, reused through the free list. A dead record stays live until compaction, so
// code walking the order must test dead itself.
struct TweenRecord {
    uint32_t gen = 1;
    bool live = false;  // in use, not on the free list
    bool dead = false;  // finished or killed; tidied away after the next update
    bool started = false;
    bool paused = false;
    bool hosted = false;  // ends with `host`
    bool owned = false;   // callbacks need `owner`
    bool bornInFrame = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    int loops = 1;  // passes in all; -1 endless
    uint64_t bornFrame = 0;
    float duration = 0;
    double elapsed = 0;  // since the start, over all passes; negative during the delay
    const void* key = nullptr;
    Ref<Tracked> target;
    Ref<Object> host;
    Ref<Component> owner;
    std::unique_ptr<Track> track;
    std::function<void()> onStart, onComplete;

    // The host is tested apart from the target because an object already being destroyed must stop
    // its tweens even while the reference to it still resolves.
    bool alive() const {
        if (target.expired()) return false;
        if (!hosted) return true;
        Object* h = host.get();
        return h && !h->destroying();
    }
    // Without an owner, callbacks are free to run. With one, they are skipped once it is gone or
    // its object is being destroyed, and the track goes on regardless.
    bool mayCall() const {
        if (!owned) return true;
        Component* c = owner.get();
        return c && !c->object().destroying();
    }
    // Yoyo with 2 passes ends back at the start, with 3 at the end value. An endless tween has no
    // last pass, so forcing it to complete lands on the end value.
    bool endsAtEnd() const { return loopType == LoopType::Restart || loops < 0 || loops % 2 == 1; }
};

// Matching ignores case, dashes and underscores, so "Yo-Yo" and "yo_yo" both read as Yoyo.
// Anything else, a non-string included, reports an error and leaves v as it was.
void FieldCodec<LoopType>::read(LoopType& v, const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s;
        for (char c : j.get_ref<const std::string&>())
            if (c != '-' && c != '_')
                s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "restart") {
            v = LoopType::Restart;
            return;
        }
        if (s == "yoyo") {
            v = LoopType::Yoyo;
            return;
        }
    }
    ctx.error("expected a loop type (Restart, Yoyo), found " + detail::describe(j));
}

// ---------------------------------------------------------------- handle

Tween& Tween::operator=(const Tween& o) {
    // A set-up still pending here is committed before the handle is pointed elsewhere, or its
    // zero-duration tween would not finish at once. pending_ is not taken from the other handle,
    // which still commits its own tween.
    if (this != &o) {
        commit();
        svc_ = o.svc_;
        slot_ = o.slot_;
        gen_ = o.gen_;
    }
    return *this;
}

void Tween::commit() {
    if (!pending_) return;
    // Cleared before the service is called, so the set-up is committed at most once per handle,
    // even if a callback gets back to this one.
    pending_ = false;
    if (svc_)
        if (auto* r = svc_->find(slot_, gen_)) svc_->commit(*r);
}

// A finished or killed tween can still be found until compaction; filtering dead ones here makes
// every setter and query on such a handle do nothing.
TweenRecord* Tween::record() const {
    TweenRecord* r = svc_ ? svc_->find(slot_, gen_) : nullptr;
    return r && !r->dead ? r : nullptr;
}

Tween& Tween::setEase(Ease e) {
    if (auto* r = record()) r->ease = e;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // The delay is stored as negative elapsed time: 2.2 seconds gives -2.2, which steps raise
    // towards 0. Calling it again while waiting restarts the wait; after the start it is ignored.
    if (auto* r = record(); r && !r->started) r->elapsed = -std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (auto* r = record()) {
        // A count of 0 becomes 1 pass, and any negative count becomes -1, endless.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::setOwner(Component& owner) {
    if (auto* r = record()) {
        r->owner.reset(&owner);
        r->owned = true;
    }
    return *this;
}

Tween& Tween::setSeed(uint32_t seed) {
    if (auto* r = record()) r->track->seed = seed;
    return *this;
}

Tween& Tween::onStart(std::function<void()> fn) {
    if (auto* r = record(); r && !r->started) r->onStart = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (auto* r = record()) r->onComplete = std::move(fn);
    return *this;
}

void Tween::pause() {
    if (auto* r = record()) r->paused = true;
}

void Tween::play() {
    if (auto* r = record()) r->paused = false;
}

void Tween::kill(bool complete) {
    auto* r = record();
    if (!r) return;
    if (complete) {
        svc_->complete(*r);
    } else {
        r->dead = true;
        svc_->dirty_ = true;
    }
}

bool Tween::active() const {
    auto* r = record();
    return r && r->alive();
}

bool Tween::paused() const {
    return active() && record()->paused;
}

bool Tween::started() const {
    return active() && record()->started;
}

// ---------------------------------------------------------------- service

Tweens::Tweens(Runtime& rt) : Service(rt) {}

// The component answerable for it is the callbacks' owner, else the component the tween is
// on; a tween on an object or a key has none, and the log names where it was.
template <class F>
void Tweens::gameCode(TweenRecord& r, const char* what, F&& fn) {
    // Read through the weak references at the time of the call, so a vanished owner or target
    // gives null here.
    Component* who = r.owned ? r.owner.get() : dynamic_cast<Component*>(r.target.get());
    std::string operation = std::string("a tween's ") + what;
    if (!who) {
        operation[0] = 'A';
        if (Object* h = r.host.get()) operation += " on " + h->path();
    }
    // A failed call kills the tween, which is why callers test r.dead again before going on.
    if (!runtime().guarded(who, operation, std::forward<F>(fn))) r.dead = dirty_ = true;
}

Tweens::~Tweens() = default;

Tween Tweens::create(Object& target, std::unique_ptr<Track> track, float duration, Ease ease) {
    return make(keyOf(target), &target, &target, std::move(track), duration, ease);
}

Tween Tweens::create(Component& target, std::unique_ptr<Track> track, float duration, Ease ease) {
    return make(keyOf(target), &target.object(), &target, std::move(track), duration, ease);
}

Tween Tweens::create(const void* key, std::unique_ptr<Track> track, float duration, Ease ease) {
    return make(key, nullptr, nullptr, std::move(track), duration, ease);
}

Tween Tweens::make(const void* key, Object* host, Tracked* target, std::unique_ptr<Track> track,
                   float duration, Ease ease) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = slots_++;
        // Slots are numbered across chunks, so a new chunk is needed at 0, 256, 512 and so on.
        // Slot 300 is entry 44 of chunk 1.
        if (slot % kChunk == 0) chunks_.push_back(std::make_unique<TweenRecord[]>(kChunk));
    }
    TweenRecord& r = at(slot);
    r.live = true;
    r.dead = r.started = r.paused = false;
    r.key = key;
    r.target.reset(target);
    r.host.reset(host);
    r.hosted = host != nullptr;
    r.owner.reset();
    r.owned = false;
    r.track = std::move(track);
    // Each tween its own sequence, the same from run to run.
    nextSeed_ = nextSeed_ * 1664525u + 1013904223u;
    r.track->seed = nextSeed_;
    r.duration = std::max(0.0f, duration);
    r.ease = ease;
    r.loops = 1;
    r.loopType = LoopType::Restart;
    r.elapsed = 0;
    r.bornInFrame = runtime().inFrame();
    r.bornFrame = runtime().time().frame;
    order_.push_back(slot);
    return Tween(this, slot, r.gen);
}

TweenRecord& Tweens::at(uint32_t slot) const {
    return chunks_[slot / kChunk][slot % kChunk];
}

TweenRecord* Tweens::find(uint32_t slot, uint32_t gen) {
    if (slot >= slots_) return nullptr;
    TweenRecord* r = &at(slot);
    // The generation tells a reused slot from the tween an old handle was made for.
    return r->live && r->gen == gen ? r : nullptr;
}

void Tweens::commit(TweenRecord& r) {
    // A zero-duration tween sets its end value now: states restored at creation need no frame.
    if (r.dead || r.started || r.paused || r.elapsed < 0 || r.duration > 0) return;
    // The target may have gone between creation and the end of the set-up.
    if (!r.alive()) {
        r.dead = dirty_ = true;
        return;
    }
    if (begin(r)) finish(r, r.endsAtEnd());
}

bool Tweens::begin(TweenRecord& r) {
    // Set before any game code runs, so completing the tween from its own onStart does not begin
    // it a second time.
    r.started = true;
    gameCode(r, "track", [&] { r.track->begin(); });
    if (r.onStart && !r.dead) {
        // One-shot: taken out, so that the callback may even replace it.
        auto fn = std::move(r.onStart);
        r.onStart = nullptr;
        if (r.mayCall()) gameCode(r, "onStart", fn);
    }
    // onStart may have destroyed the target, and the track must not touch it afterwards.
    if (!r.dead && !r.alive()) r.dead = dirty_ = true;
    return !r.dead;
}

void Tweens::finish(TweenRecord& r, bool atEnd) {
    // Marked dead first, so a kill or complete made from the callbacks below finds nothing left to
    // end and onComplete cannot run twice.
    r.dead = dirty_ = true;
    gameCode(r, "track", [&] { r.track->finish(atEnd); });
    if (r.onComplete) {
        auto fn = std::move(r.onComplete);
        r.onComplete = nullptr;
        if (r.mayCall()) gameCode(r, "onComplete", fn);
    }
}

void Tweens::complete(TweenRecord& r) {
    if (r.dead) return;
    if (!r.alive()) {
        r.dead = dirty_ = true;
        return;
    }
    // A tween still waiting out its delay is begun first, so the track takes its start values and
    // onStart runs before the jump to the end.
    if (!r.started && !begin(r)) return;
    finish(r, r.endsAtEnd());
}

void Tweens::step(TweenRecord& r, double dt) {
    if (!r.alive()) {
        r.dead = dirty_ = true;
        return;
    }
    if (r.paused) return;
    // Made earlier in this very frame: its clock starts now, as a delayed call's would.
    if (r.bornInFrame && r.bornFrame == runtime().time().frame) dt = 0;
    r.elapsed += dt;
    if (!r.started) {
        // Time beyond the delay is kept: at -0.01 a step of 0.016 begins the tween with about
        // 0.006 seconds already played.
        if (r.elapsed < -kSlack) return;
        if (!begin(r)) return;
    }
    advance(r);
}

void Tweens::advance(TweenRecord& r) {
    r.elapsed = std::max(0.0, r.elapsed);  // the last of a delay within the slack
    double d = r.duration;
    // Zero duration is caught first, which also keeps the division below from dividing by zero.
    if (d <= 0 || (r.loops > 0 && r.elapsed >= d * r.loops - kSlack)) {
        finish(r, r.endsAtEnd());
        return;
    }
    double passes = r.elapsed / d;
    double whole = std::floor(passes);
    double t = passes - whole;
    // With a duration of 2 and 2.5 seconds elapsed, passes is 1.25: Restart eases 0.25, while Yoyo
    // is on odd pass 1, runs backwards and eases 0.75.
    bool forward = r.loopType == LoopType::Restart || (static_cast<long long>(whole) & 1) == 0;
    gameCode(r, "track",
             [&] { r.track->apply(easeValue(r.ease, static_cast<float>(forward ? t : 1 - t))); });
}

void Tweens::update(float delta) {
    // A nested update from a callback is ignored; its compaction would rewrite the order list
    // under the loop below.
    if (updating_) return;
    // With a scale of 0 the steps still run with dt 0, so a new tween without a delay begins but
    // does not advance.
    double dt = static_cast<double>(delta) * std::max(0.0f, timeScale);
    updating_ = true;
    // Only the tweens that exist now take this step; the list may grow under us.
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        // The reference survives callbacks that create tweens, because chunks stay in place when
        // their list grows. The order list may reallocate, hence the index.
        TweenRecord& r = at(order_[i]);
        if (!r.dead) step(r, dt);
    }
    updating_ = false;
    compact();
}

void Tweens::compact() {
    if (!dirty_) return;
    dirty_ = false;
    size_t w = 0;
    for (uint32_t slot : order_) {
        TweenRecord& r = at(slot);
        if (!r.dead) {
            // Survivors slide down over the dead entries, which keeps creation order.
            order_[w++] = slot;
            continue;
        }
        r.live = false;
        // Raised on release, so handles to the old tween no longer match once the slot is reused.
        r.gen++;
        r.track.reset();
        r.onStart = nullptr;
        r.onComplete = nullptr;
        r.target.reset();
        r.host.reset();
        r.owner.reset();
        free_.push_back(slot);
    }
    order_.resize(w);
}

void Tweens::onStage(Stage s) {
    if (s == Stage::Tweens) update(runtime().time().delta);
}

int Tweens::kill(const void* key, bool complete) {
    int n = 0;
    // By index over the tweens of now: completing ones may start others.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = at(order_[i]);
        if (r.dead || r.key != key) continue;
        ++n;
        if (complete)
            this->complete(r);
        else
            r.dead = dirty_ = true;
    }
    return n;
}

int Tweens::count(const void* key) const {
    int n = 0;
    for (uint32_t slot : order_) {
        const TweenRecord& r = at(slot);
        // Liveness is tested as well because a target may have gone since the last update, before
        // a step could mark the tween dead.
        if (!r.dead && r.key == key && r.alive()) ++n;
    }
    return n;
}

size_t Tweens::activeCount() const {
    size_t n = 0;
    for (uint32_t slot : order_) {
        const TweenRecord& r = at(slot);
        if (!r.dead && r.alive()) ++n;
    }
    return n;
}

size_t Tweens::endingCount() const {
    size_t n = 0;
    for (uint32_t slot : order_) {
        const TweenRecord& r = at(slot);
        if (!r.dead && r.alive() && r.loops >= 0 && !r.paused) ++n;
    }
    return n;
}

}  // namespace engine
