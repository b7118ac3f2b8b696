#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

// Frame times accumulate in doubles; a call due "exactly" at a frame boundary must not slip
// to the next frame by a rounding error.
static constexpr double kDueSlack = 1e-7;

Scheduler::~Scheduler() {
    for (auto& r : sequences_)
        if (r.handle) r.handle.destroy();
}

void Scheduler::invoke(Component& c, std::string operation, double due) {
    calls_.push_back(Call{Ref<Component>(&c), &c, std::move(operation), due, nextOrder_++});
}

void Scheduler::cancel(const Component& c) {
    std::erase_if(calls_, [&](const Call& k) { return k.key == &c; });
}

void Scheduler::cancel(const Component& c, std::string_view operation) {
    std::erase_if(calls_, [&](const Call& k) { return k.key == &c && k.operation == operation; });
}

bool Scheduler::pending(const Component& c, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& k) {
        return k.key == &c && k.operation == operation && k.owner;
    });
}

// Resumes one sequence step. A step may stop its own sequence (or destroy its component);
// the coroutine is then destroyed once it has suspended, never while it runs.
bool Scheduler::step(Running& r, double now) {
    Sequence::Handle h = r.handle;
    r.handle = {};
    Sequence::Handle outer = executing_;
    const Component* outerOwner = executingOwner_;
    bool outerStopped = stopExecuting_;
    executing_ = h;
    executingOwner_ = r.key;
    stopExecuting_ = false;
    // Only sequences whose owner lives get here. A step that throws ends at its final
    // suspension, and its owner is dealt with as for any hook that throws.
    Component& owner = *r.owner;
    owner.runtime().guarded(&owner, "a sequence step", [h] {
        h.resume();
        if (h.promise().error) std::rethrow_exception(h.promise().error);
    });
    bool stopped = stopExecuting_;
    executing_ = outer;
    executingOwner_ = outerOwner;
    stopExecuting_ = outerStopped;
    if (stopped || h.done()) {
        h.destroy();
        return false;
    }
    r.handle = h;
    r.nextFrame = h.promise().waitFrame;
    r.due = now + h.promise().waitSeconds;
    return true;
}

void Scheduler::schedule(Running r, double now) {
    if (step(r, now)) sequences_.push_back(r);
}

void Scheduler::start(Component& c, Sequence s, double now) {
    Sequence::Handle h = s.release();
    if (!h) return;
    schedule(Running{Ref<Component>(&c), &c, h, now, false}, now);
}

void Scheduler::stopSequences(const Component& c) {
    auto stop = [&](std::vector<Running>& list) {
        for (auto& r : list)
            if (r.key == &c && r.handle) {
                r.handle.destroy();
                r.handle = {};
            }
    };
    stop(sequences_);
    if (inFlight_) stop(*inFlight_);
    if (executing_ && executingOwner_ == &c) stopExecuting_ = true;
    if (!running_) std::erase_if(sequences_, [](const Running& r) { return !r.handle; });
}

void Scheduler::forget(const Component& c) {
    cancel(c);
    stopSequences(c);
}

void Scheduler::run(double now) {
    running_ = true;
    // Delayed calls: take the due ones out first, so that calls scheduled while running wait
    // for a later frame and cancellations during the run are honoured.
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= now + kDueSlack) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& k : due) {
        Component* c = k.owner.get();
        if (!c) continue;
        if (!c->call(k.operation))
            c->log("Trying to Invoke method: " + c->typeName() + "." + k.operation +
                   " couldn't be called.");
    }

    // Sequences: resume those whose wait is over. Steps may start or stop others.
    std::vector<Running> current;
    current.swap(sequences_);
    inFlight_ = &current;
    for (auto& r : current) {
        if (!r.handle) continue;
        if (!r.owner) {
            r.handle.destroy();
            r.handle = {};
            continue;
        }
        if (!r.nextFrame && r.due > now + kDueSlack) {
            sequences_.push_back(r);
            continue;
        }
        Running keep = r;
        r.handle = {};
        if (step(keep, now)) sequences_.push_back(keep);
    }
    inFlight_ = nullptr;
    running_ = false;
    std::erase_if(sequences_, [](const Running& r) { return !r.handle; });
}

}  // namespace engine
