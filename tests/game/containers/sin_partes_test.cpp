// The doors, grates, water fixtures, the mouse and the race track with none of their parts
// given, as a careless scene would leave them: opening, refusing and restoring break nothing,
// and what a member hands over is still handed over.
#include <gtest/gtest.h>

#include "game/containers/escena_mecanismos.h"
#include "game/containers/manejadorDomoQueso.h"
#include "game/containers/manejadorLavamanos.h"
#include "game/containers/manejadorPiscina.h"
#include "game/containers/manejadorRaton.h"
#include "game/containers/manejadorRegadera.h"
#include "game/dexterity/manejadorCarroJuguete.h"
#include "game/dexterity/manejadorPistaAutos.h"
#include "game/mechanisms/manejadorPuertaArchivo.h"
#include "game/mechanisms/manejadorPuertaAtascada.h"
#include "game/mechanisms/manejadorPuertaCarro.h"
#include "game/mechanisms/manejadorPuertaGarage.h"
#include "game/mechanisms/manejadorRejilla.h"
#include "game/mechanisms/manejadorRejillaAbierta.h"
#include "game/mechanisms/manejadorRejillaPlasma.h"

namespace {

using Ids = std::vector<int>;

// Loads each component with no parts assigned and drives it through a whole visit and a later one.
// desnudo() makes the builder for one type, and montar() keeps that builder so that volver() can
// make the same bare object again. A case passes when nothing crashes, its key ends up saved and
// the player carries just what the case lists.
class SinPartes : public EscenaMecanismos {
  protected:
    template <class T>
    Montar desnudo() {
        // The requires checks are settled at compile time for each T: a component without
        // llaveSalvado, or whose item cannot be assigned from item(kEntregado), skips that line
        // and still compiles. The expression inside requires is not run; only the assignment after
        // it is.
        return [this](engine::Object& o) {
            auto& c = o.addComponent<T>();
            if constexpr (requires { c.llaveSalvado; }) c.llaveSalvado = kLlave;
            if constexpr (requires { c.item = item(kEntregado); }) c.item = item(kEntregado);
        };
    }
};

TEST_F(SinPartes, NothingBreaksAndTheKeyStillComesOutOfTheGrate) {
    // llave is the key that must be found saved: the type's own constant for garage, rejilla
    // abierta and piscina, kLlave for the rest.
    struct Caso {
        const char* nombre;
        Montar armar;
        std::string llave;
        Ids entrega;
    } casos[] = {
        {"garage", desnudo<manejadorPuertaGarage>(), manejadorPuertaGarage::kLlave, {}},
        {"atascada", desnudo<manejadorPuertaAtascada>(), kLlave, {}},
        {"carro", desnudo<manejadorPuertaCarro>(), kLlave, {}},
        {"archivo", desnudo<manejadorPuertaArchivo>(), kLlave, {}},
        {"rejilla", desnudo<manejadorRejilla>(), kLlave, {kEntregado}},
        {"rejilla abierta",
         desnudo<manejadorRejillaAbierta>(),
         manejadorRejillaAbierta::kLlave,
         {}},
        {"rejilla plasma", desnudo<manejadorRejillaPlasma>(), kLlave, {}},
        {"raton", desnudo<manejadorRaton>(), kLlave, {}},
        {"domo", desnudo<manejadorDomoQueso>(), kLlave, {}},
        {"lavamanos", desnudo<manejadorLavamanos>(), kLlave, {}},
        {"regadera", desnudo<manejadorRegadera>(), kLlave, {}},
        {"piscina", desnudo<manejadorPiscina>(), manejadorPiscina::kLlave, {}},
        {"pista", desnudo<manejadorPistaAutos>(), kLlave, {}},
        {"carro de juguete", desnudo<manejadorCarroJuguete>(), kLlave, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears what the case before saved; most cases share kLlave, so the next room would
        // otherwise start solved.
        store().deleteAll();
        montar(c.armar, c.llave);
        tocar();
        tocar();
        usar();
        contenedor->send("activarPiscina");
        key("G");
        hasta(12);
        EXPECT_EQ(idsLlevados(), c.entrega);
        EXPECT_TRUE(store().getBool(c.llave, false));
        volver();
        frames(300);
        EXPECT_EQ(idsLlevados(), c.entrega) << "nothing handed over again";
    }
}

}  // namespace
