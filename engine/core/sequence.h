#pragma once
// Timed sequences: a component's routine that waits given times between its steps.
//
//   engine::Sequence abrir() {
//       tapa->send("animar");
//       co_await engine::wait(0.5f);
//       contenido->setActive(true);
//   }
//   ... startSequence(abrir());
//
// The runtime resumes a sequence in the first frame whose time reaches the end of the wait,
// and destroys it unresumed when its component goes away.

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Sequence {
  public:
    struct promise_type {
        float waitSeconds = 0;
        bool waitFrame = false;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::exception_ptr error;  // a step threw: the scheduler reports it, the sequence ends
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(h_, {}); }

  private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().waitFrame = false;
    }
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitSeconds = 0;
        h.promise().waitFrame = true;
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) {
    return {seconds};
}
inline WaitFrame nextFrame() {
    return {};
}

}  // namespace engine
