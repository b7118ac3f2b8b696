#pragma once
// The on-screen back button. It raises one event shared by every scene of a run; each enabled
// view node listens and the one that is active leaves. Solved puzzles call regresar() to close
// their own view exactly as a back press would.

#include <functional>

#include "engine/core/component.h"
#include "game/core/Evento.h"

class manejadorRegresar : public engine::Component {
  public:
    using botonRegresar = std::function<void()>;
    static inline EventoDeEjecucion<manejadorRegresar> QuieroRegresar;

    static Evento<>::Suscripcion suscribir(const engine::Tracked& guard, botonRegresar fn) {
        return QuieroRegresar.suscribir(guard, std::move(fn));
    }
    static void quitar(Evento<>::Suscripcion id) { QuieroRegresar.quitar(id); }

    void regresar();
};
