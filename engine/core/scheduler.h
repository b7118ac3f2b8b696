#pragma once
// Delayed calls and timed sequences, run in the frame after the tweens. Both belong to a
// component and never run once it is gone.

#include <string>
#include <vector>

#include "engine/core/sequence.h"
#include "engine/core/tracked.h"

namespace engine {

class Component;

class Scheduler {
  public:
    ~Scheduler();
    void invoke(Component& c, std::string operation, double due);
    void cancel(const Component& c);
    void cancel(const Component& c, std::string_view operation);
    bool pending(const Component& c, std::string_view operation) const;

    // Runs the sequence up to its first wait; keeps it if it has not finished.
    void start(Component& c, Sequence s, double now);
    void stopSequences(const Component& c);
    // Everything of this component goes, unrun.
    void forget(const Component& c);

    // Runs what is due at `now`, in the order it was scheduled.
    void run(double now);
    size_t size() const { return calls_.size() + sequences_.size(); }
    // Delayed calls still to run (sequences aside: many of them loop for as long as they live).
    size_t calls() const { return calls_.size(); }

  private:
    struct Call {
        Ref<Component> owner;
        const Component* key;
        std::string operation;
        double due;
        uint64_t order;
    };
    struct Running {
        Ref<Component> owner;
        const Component* key;
        Sequence::Handle handle;
        double due;
        bool nextFrame;
    };
    void schedule(Running r, double now);
    bool step(Running& r, double now);
    std::vector<Call> calls_;
    std::vector<Running> sequences_;
    uint64_t nextOrder_ = 0;
    bool running_ = false;
    std::vector<Running>* inFlight_ = nullptr;
    Sequence::Handle executing_;
    const Component* executingOwner_ = nullptr;
    bool stopExecuting_ = false;
};

}  // namespace engine
