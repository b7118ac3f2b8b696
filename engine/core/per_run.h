#pragma once
// Values that read like program-wide statics but belong to one run: each Runtime holds its
// own (Runtime::state), and code reaches the one of the current runtime.
//
//   struct Ajustes { std::string Idioma = "EN"; };
//   static inline engine::PerRun<&Ajustes::Idioma> Idioma;
//   ...  Idioma = "FR";  texto.en(Idioma);  if (Idioma == "ES") ...

#include <ostream>
#include <type_traits>
#include <utility>

#include "engine/core/runtime.h"

namespace engine {

// The S of the current runtime. With no runtime alive (a plain function under test) one
// program-wide S stands in.
template <class S>
S& currentState() {
    if (Runtime* rt = Runtime::current()) return rt->state<S>();
    static S outside;
    return outside;
}

template <auto Member>
class PerRun;

// One field of a per-run state S, used as if it were a variable of type T.
template <class S, class T, T S::*Member>
class PerRun<Member> {
  public:
    PerRun() = default;
    PerRun(const PerRun&) = delete;
    PerRun& operator=(const PerRun&) = delete;

    static T& get() { return currentState<S>().*Member; }
    operator T&() const { return get(); }
    template <class V>
    requires std::is_assignable_v<T&, V&&>
    const PerRun& operator=(V&& v) const {
        get() = std::forward<V>(v);
        return *this;
    }
    friend bool operator==(const PerRun&, const T& v) { return get() == v; }
    friend std::ostream& operator<<(std::ostream& os, const PerRun&) { return os << get(); }
};

}  // namespace engine
