#pragma once
// An event with a list of handlers, as the back button raises it.
//
// Raising calls the handlers that were subscribed when the raise began, in subscription
// order. A handler that subscribes or removes others (or itself) during the raise changes the
// list from the next raise on: a view node given control back while the back press is being
// handled must not also leave in that same press. A handler whose guard (the component that
// subscribed it) is destroyed before its turn is skipped and forgotten, so an event that
// outlives a scene never calls into it.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/core/tracked.h"

template <class... Args>
class Evento {
  public:
    using Manejador = std::function<void(Args...)>;
    using Suscripcion = std::uint64_t;  // 0 is never handed out

    // `guard` is the thing the handler belongs to; the handler never runs once it is gone.
    Suscripcion suscribir(const engine::Tracked& guard, Manejador fn) {
        Entrada e{++ultima_, guard.token(), std::make_shared<Manejador>(std::move(fn))};
        entradas_.push_back(std::move(e));
        return ultima_;
    }
    template <class C>
    Suscripcion suscribir(C* owner, void (C::*fn)(Args...)) {
        return suscribir(*owner, [owner, fn](Args... a) { (owner->*fn)(a...); });
    }

    // Unknown or already removed subscriptions are ignored.
    void quitar(Suscripcion id) {
        for (auto it = entradas_.begin(); it != entradas_.end(); ++it)
            if (it->id == id) {
                entradas_.erase(it);
                return;
            }
    }

    void lanzar(Args... args) {
        podar();
        const std::vector<Entrada> presentes = entradas_;
        for (const Entrada& e : presentes)
            if (*e.guard) (*e.fn)(args...);
        podar();
    }

    // Handlers whose guard still lives.
    std::size_t cantidad() const {
        std::size_t n = 0;
        for (const Entrada& e : entradas_)
            if (*e.guard) ++n;
        return n;
    }
    bool vacio() const { return cantidad() == 0; }
    void limpiar() { entradas_.clear(); }

  private:
    struct Entrada {
        Suscripcion id;
        std::shared_ptr<engine::Tracked*> guard;
        std::shared_ptr<Manejador> fn;  // shared: the raise's copy of the list stays cheap
    };
    void podar() {
        std::erase_if(entradas_, [](const Entrada& e) { return !*e.guard; });
    }

    std::vector<Entrada> entradas_;
    Suscripcion ultima_ = 0;
};

// An event named like a static (`manejadorRegresar::QuieroRegresar`) whose handlers belong to
// one run: each Runtime holds its own Evento (see engine::PerRun), so two runtimes alive at
// once keep theirs apart and a fresh runtime starts with none. `Duenio` tells the events of
// different owners apart.
template <class Duenio, class... Args>
class EventoDeEjecucion {
  public:
    using Base = Evento<Args...>;
    using Manejador = typename Base::Manejador;
    using Suscripcion = typename Base::Suscripcion;

    EventoDeEjecucion() = default;
    EventoDeEjecucion(const EventoDeEjecucion&) = delete;
    EventoDeEjecucion& operator=(const EventoDeEjecucion&) = delete;

    // The current run's event.
    static Base& actual() { return engine::currentState<Estado>().evento; }

    Suscripcion suscribir(const engine::Tracked& guard, Manejador fn) const {
        return actual().suscribir(guard, std::move(fn));
    }
    template <class C>
    Suscripcion suscribir(C* owner, void (C::*fn)(Args...)) const {
        return actual().suscribir(owner, fn);
    }
    void quitar(Suscripcion id) const { actual().quitar(id); }
    void lanzar(Args... args) const { actual().lanzar(args...); }
    std::size_t cantidad() const { return actual().cantidad(); }
    bool vacio() const { return actual().vacio(); }
    void limpiar() const { actual().limpiar(); }

  private:
    struct Estado {
        Base evento;
    };
};
