// The back event: a raise calls the handlers present when it began; changes made during it
// count from the next raise; a handler whose owner is gone is never called.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/tracked.h"
#include "game/core/Evento.h"

namespace {

struct Registro {
    Evento<> evento;
    std::vector<std::string> llamadas;
    std::vector<std::unique_ptr<engine::Tracked>> duenos;

    engine::Tracked& dueno() { return *duenos.emplace_back(std::make_unique<engine::Tracked>()); }
    Evento<>::Suscripcion anotar(const std::string& nombre, std::function<void()> ademas = {}) {
        return evento.suscribir(dueno(), [this, nombre, ademas] {
            llamadas.push_back(nombre);
            if (ademas) ademas();
        });
    }
    std::vector<std::string> lanzar() {
        llamadas.clear();
        evento.lanzar();
        return llamadas;
    }
};

using Lista = std::vector<std::string>;

TEST(EventoRegresar, HandlersRunInSubscriptionOrderAndCanBeRemoved) {
    Registro r;
    r.anotar("a");
    auto b = r.anotar("b");
    r.anotar("c");
    EXPECT_EQ(r.lanzar(), (Lista{"a", "b", "c"}));
    r.evento.quitar(b);
    r.evento.quitar(b);  // twice: no harm
    r.evento.quitar(12345);
    EXPECT_EQ(r.lanzar(), (Lista{"a", "c"}));
    EXPECT_EQ(r.evento.cantidad(), 2u);
}

TEST(EventoRegresar, ChangesDuringARaiseCountFromTheNextRaise) {
    // The way a secondary view node gives control back to its parent on a back press: the
    // parent subscribes while the press is being handled, and must not leave in that press.
    Registro r;
    Evento<>::Suscripcion padre = 0;
    r.anotar("hijo", [&] {
        if (padre == 0) padre = r.anotar("padre");
    });
    EXPECT_EQ(r.lanzar(), (Lista{"hijo"}));
    EXPECT_EQ(r.lanzar(), (Lista{"hijo", "padre"}));

    // A removal during the raise: the removed handler still has its turn in this raise.
    Registro q;
    Evento<>::Suscripcion segundo = 0;
    q.anotar("primero", [&] { q.evento.quitar(segundo); });
    segundo = q.anotar("segundo");
    EXPECT_EQ(q.lanzar(), (Lista{"primero", "segundo"}));
    EXPECT_EQ(q.lanzar(), (Lista{"primero"}));
}

TEST(EventoRegresar, AHandlerWhoseOwnerIsDestroyedIsNotCalled) {
    Registro r;
    r.anotar("a", [&] { r.duenos[1].reset(); });  // destroys b's owner before b's turn
    r.anotar("b");
    r.anotar("c");
    EXPECT_EQ(r.lanzar(), (Lista{"a", "c"}));
    EXPECT_EQ(r.evento.cantidad(), 2u);
    r.duenos[0].reset();
    EXPECT_EQ(r.lanzar(), (Lista{"c"}));
    r.duenos[2].reset();
    EXPECT_TRUE(r.evento.vacio());
}

TEST(EventoRegresar, ARaiseFromInsideAHandlerSeesTheListOfItsOwnStart) {
    Registro r;
    bool dentro = false;
    r.anotar("a", [&] {
        if (dentro) return;
        dentro = true;
        r.anotar("nuevo");
        r.evento.lanzar();  // a solved puzzle closing its view from inside a back press
    });
    r.anotar("b");
    EXPECT_EQ(r.lanzar(), (Lista{"a", "a", "b", "nuevo", "b"}));
}

}  // namespace
