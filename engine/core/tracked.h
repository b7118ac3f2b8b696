#pragma once
// Weak references to objects and components.
//
// Scene data, tweens, delayed calls and event subscriptions all point at things that a scene
// load or a destroy can take away. A Ref turns into null when its target is gone, so a
// reference the scene left empty or a target destroyed meanwhile is a test, never a crash.

#include <memory>

namespace engine {

class Tracked {
  public:
    Tracked() : token_(std::make_shared<Tracked*>(this)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { *token_ = nullptr; }
    const std::shared_ptr<Tracked*>& token() const { return token_; }

  private:
    std::shared_ptr<Tracked*> token_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : token_(other.token_) {
        static_assert(std::is_convertible_v<U*, T*>);
    }

    void reset(T* target = nullptr) {
        if (target)
            token_ = static_cast<const Tracked*>(target)->token();
        else
            token_.reset();
    }
    T* get() const {
        if (!token_ || !*token_) return nullptr;
        return static_cast<T*>(*token_);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    // Set once and now gone, as opposed to never set.
    bool expired() const { return token_ && !*token_; }

  private:
    template <class U>
    friend class Ref;
    std::shared_ptr<Tracked*> token_;
};

}  // namespace engine
