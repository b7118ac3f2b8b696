// What the item-fed containers share: each opens to the state a reload restores, silently and
// without handing anything over again; only the fuse box and the freezer answer a refusal;
// parts the scene left out break nothing; and an item owed when the scene is left is not lost.
#include <gtest/gtest.h>

#include "game/containers/escena_contenedores.h"

namespace {

using Ids = std::vector<int>;

// Table-driven cases: a row names a builder and, where a reload is tested, the opened-state check
// that goes with it. The rows hold member-function pointers of the base fixture, so one loop body
// can run (this->*m.abierto)() for different containers.
class Contenedores : public EscenaContenedores {
  protected:
    using C = EscenaContenedores;
    struct Miembro {
        const char* nombre;
        Armar armar;
        std::string llave;  // the usarItem's key: the container's own, or its fixed one
        testing::AssertionResult (EscenaContenedores::*abierto)();
        // Measured from usar(). The test waits 0.1 s more, so the freezer's 3.5 is looked at after
        // 3.6 s. A longer animation needs a larger number here, or the check reads a half-open
        // container.
        double duracion;  // seconds until the opening sequence is over
        // Compared with the whole inventory, so it also proves that the required item was used up:
        // the cactus must leave exactly {6}, the chest nothing.
        Ids entrega;      // what the opening hands over
    };
    // Twelve rows. The melting ice is absent, since its builder sets no saved key and the fixture
    // has no opened-state check for it. The disc and the cactus use their classes' fixed keys, so
    // their rows carry those instead of the fixture's kLlave.
    static std::vector<Miembro> conEstado() {
        const Ids nada, entregado{kEntregado};
        return {
            {"caja de fusibles", &C::armarCajaFusibles, kLlave, &C::abiertaCajaFusibles, 8, nada},
            {"baul", &C::armarBaul, kLlave, &C::abiertoBaul, 6, nada},
            {"botella", &C::armarBotella, kLlave, &C::abiertaBotella, 4, nada},
            {"cofre", &C::armarCofre, kLlave, &C::abiertoCofre, 6, nada},
            {"disco", &C::armarDisco, manejadorColocarDisco::kLlave, &C::colocadoDisco, 2, nada},
            {"cubo de hielo", &C::armarCuboHielo, kLlave, &C::tomadoCubo, 1, entregado},
            {"caja flotante", &C::armarFlotante, kLlave, &C::vaciadoFlotante, 2, entregado},
            {"freezer", &C::armarFreezer, kLlave, &C::abiertoFreezer, 3.5, nada},
            {"holoproyector", &C::armarHolo, kLlave, &C::cargadoHolo, 1, nada},
            {"pizarra", &C::armarPizarra, kLlave, &C::borradaPizarra, 5, nada},
            {"proyector de techo", &C::armarProyector, kLlave, &C::encendidoProyector, 0, nada},
            {"cactus", &C::armarCatus, manejadorCatus::kLlave, &C::buscadoCatus, 0, entregado},
        };
    }
};

TEST_F(Contenedores, EachOpensToTheStateAReloadRestoresSilentlyAndWithoutGivingTwice) {
    for (const Miembro& m : conEstado()) {
        SCOPED_TRACE(m.nombre);
        // The previous row usually used the same key and may have saved an item, so its leftovers
        // would make this container start open.
        store().deleteAll();
        cargar(m.armar, m.llave);
        EXPECT_FALSE((this->*m.abierto)()) << "closed when never opened";

        usar();
        // Read before hasta() runs the sequence, so the flag cannot be waiting for the animation
        // to end.
        EXPECT_TRUE(store().getBool(m.llave, false)) << "saved at once, by the usarItem";
        hasta(m.duracion + 0.1);
        EXPECT_TRUE((this->*m.abierto)());
        EXPECT_EQ(idsLlevados(), m.entrega);

        // The store is not emptied this time: the flag left by the first use is what the rebuilt
        // container restores from.
        cargar(m.armar, m.llave);
        EXPECT_TRUE((this->*m.abierto)()) << "restored at creation";
        EXPECT_EQ(idsLlevados(), m.entrega) << "nothing handed over again";
        frames(150);
        EXPECT_TRUE(sonidos().empty()) << "restored without a sound";

        // Its usarItem was created solved: using the item again changes nothing.
        usar();
        frames(600);
        EXPECT_TRUE(sonidos().empty());
        // The item just added must still be there beside what was handed over: 1 + 1 = 2 for the
        // cactus, 0 + 1 = 1 for the chest.
        EXPECT_EQ(inv->cantidad(), static_cast<int>(m.entrega.size()) + 1);
        EXPECT_TRUE((this->*m.abierto)());
    }
}

TEST_F(Contenedores, AnEmptyKeyIsNeverReadSoNoContainerStartsOpenByAccident) {
    store().setBool("", true);
    // Confirms that the store really holds an entry under that key. If it dropped the write, the
    // checks below would pass without proving anything.
    ASSERT_TRUE(store().getBool("", false));
    engine::Ref<manejadorCofre> sinLlave;
    scene("Sala", [&] {
        auto& o = make("Cofre");
        sinLlave = &o.addComponent<manejadorCofre>();
        sinLlave->candado = &make("Candado", &o);
    });
    EXPECT_FALSE(sinLlave->abierto);
    EXPECT_TRUE(visible(sinLlave->candado));
}

TEST_F(Contenedores, WithoutAnimarAperturaTheItemIsTakenButTheContainerNeverOpens) {
    cargar(&C::armarCofre);
    // Has to come after cargar(), which switches it on with every load.
    uso->animarApertura = false;
    usar();
    hasta(8);
    EXPECT_TRUE(inv->items.empty()) << "the key is used up";
    EXPECT_TRUE(visible(cofre->candado));
    EXPECT_FALSE(visible(cofre->contenido));
    EXPECT_TRUE(sonidos().empty());
    // This load switches animarApertura on again, and the chest must still come up closed.
    cargar(&C::armarCofre);
    EXPECT_FALSE(cofre->abierto);
    EXPECT_TRUE(visible(cofre->candado));
}

TEST_F(Contenedores, OnlyTheFuseBoxAndTheFreezerAnswerARefusal) {
    struct Caso {
        const char* nombre;
        Armar armar;
        int respuestas;
    } casos[] = {
        {"caja de fusibles", &C::armarCajaFusibles, 1},
        {"freezer", &C::armarFreezer, 1},
        {"baul", &C::armarBaul, 0},
        {"botella", &C::armarBotella, 0},
        {"cofre", &C::armarCofre, 0},
        {"disco", &C::armarDisco, 0},
        {"cubo de hielo", &C::armarCuboHielo, 0},
        {"derretir hielo", &C::armarDerretir, 0},
        {"caja flotante", &C::armarFlotante, 0},
        {"holoproyector", &C::armarHolo, 0},
        {"pizarra", &C::armarPizarra, 0},
        {"proyector de techo", &C::armarProyector, 0},
        {"cactus", &C::armarCatus, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        cargar(c.armar);
        // The message goes straight to the object, with no click or item involved, and the count
        // returned tells how many components answered. The usarItem sits on the same object, so a
        // zero shows that it does not answer either.
        EXPECT_EQ(contenedor->send("animarCerrado"), c.respuestas);
        EXPECT_EQ(contenedor->send("animarAbierto"), 1) << "every one answers the opening";
    }
}

TEST_F(Contenedores, ARefusalRattlesEachTimeAndQuickClicksLeaveThePartAtRest) {
    struct Caso {
        const char* nombre;
        Armar armar;
        // A function and not a stored Ref, because the part exists only once cargar() has built
        // the scene, and a second cargar() replaces it.
        engine::Ref<engine::Object> (*pieza)(Contenedores&);
    } casos[] = {
        {"caja de fusibles", &C::armarCajaFusibles, [](Contenedores& f) { return f.caja->puerta; }},
        {"freezer", &C::armarFreezer, [](Contenedores& f) { return f.freezer->candado; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        cargar(c.armar);
        engine::Ref<engine::Object> pieza = c.pieza(*this);
        const engine::Quat reposo = pieza->localRotation();

        tocar();
        double mayor = 0;
        // Advances one frame per pass and keeps the largest angle. A single look could fall on the
        // moment when the part swings back through its rest position.
        for (int i = 1; i <= 30; ++i) {
            hasta(i / fps);
            mayor = std::max(mayor, angulo(pieza->localRotation(), reposo));
        }
        EXPECT_GT(mayor, 0.1) << "it rattles";
        hasta(1.1);
        EXPECT_LT(angulo(pieza->localRotation(), reposo), 1e-3) << "and comes back";

        // A second click while the rattle runs: another sound, another rattle.
        cargar(c.armar);
        pieza = c.pieza(*this);
        tocar();
        // Falls inside the first rattle. tocar() resets neither the recorder nor the clock, so
        // both sounds are listed and the later times still count from the load.
        hasta(0.33);
        tocar();
        EXPECT_EQ(sonidos(), (Sonidos{"sCerrado", "sCerrado"}));
        hasta(0.5);
        EXPECT_GT(angulo(pieza->localRotation(), reposo), 0.01) << "the second one runs";
        hasta(2);
        // Rest is still the rotation taken before the first click. A second rattle that took the
        // tilted part as its starting point would end away from it.
        EXPECT_LT(angulo(pieza->localRotation(), reposo), 1e-3);
        EXPECT_FALSE(store().has(kLlave));
    }
}

TEST_F(Contenedores, PartsTheSceneLeftOutBreakNothingAndTheItemIsStillHandedOver) {
    struct Caso {
        const char* nombre;
        Armar armar;
        bool entrega;
    } casos[] = {
        {"caja de fusibles", &C::desnudo<manejadorCajaFusibles>, false},
        {"baul", &C::desnudo<manejadorBaul>, false},
        {"botella", &C::desnudo<manejadorBotellaCorcho>, false},
        {"cofre", &C::desnudo<manejadorCofre>, false},
        {"disco", &C::desnudo<manejadorColocarDisco>, false},
        {"cubo de hielo", &C::desnudo<manejadorCuboHielo>, true},
        {"derretir hielo", &C::desnudo<manejadorDerretirHielo>, true},
        {"caja flotante", &C::desnudo<manejadorFlotante>, true},
        {"freezer", &C::desnudo<manejadorFreezer>, false},
        {"holoproyector", &C::desnudo<manejadorHoloProyector>, false},
        {"pizarra", &C::desnudo<manejadorPizarra>, false},
        {"proyector de techo", &C::desnudo<manejadorProyectorTecho>, false},
        {"cactus", &C::desnudo<manejadorCatus>, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        store().deleteAll();
        cargar(c.armar);
        // A refusal first, then the real use, so both messages reach a container whose parts are
        // unset.
        tocar();
        usar();
        hasta(10);
        EXPECT_EQ(idsLlevados(), c.entrega ? Ids{kEntregado} : Ids{});
        // Sets the common key and both fixed ones, so whichever key the container reads, the next
        // load takes the restoring path with no parts to restore. Getting through the frames is
        // the whole check here.
        store().setBool(kLlave, true);
        store().setBool(manejadorColocarDisco::kLlave, true);
        store().setBool(manejadorCatus::kLlave, true);
        cargar(c.armar);
        frames(200);
    }
}

TEST_F(Contenedores, AnItemOwedWhenTheSceneIsLeftReachesTheInventoryAllTheSame) {
    struct Caso {
        const char* nombre;
        Armar armar;
    } casos[] = {
        {"caja flotante", &C::armarFlotante},   // drifting for 2 s
        {"derretir hielo", &C::armarDerretir},  // melting for 2 s
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        store().deleteAll();
        cargar(c.armar);
        usar();
        // Halfway through the two-second sequence, so the item is owed but not yet in the
        // inventory.
        hasta(1);
        EXPECT_TRUE(inv->items.empty()) << "not handed over yet";
        ranuras.clear();
        scene("Pasillo", [&] { construirUI(); });
        EXPECT_EQ(idsLlevados(), Ids{kEntregado});
        // Exactly one entry: the item must be neither lost nor saved twice, once by the departing
        // scene and once by the new inventory.
        EXPECT_EQ(guardado(), std::vector<int32_t>{kEntregado});
    }
}

TEST_F(Contenedores, AGiverInASceneWithoutInventorySavesTheItemForTheNextOne) {
    engine::Ref<manejadorCatus> solo;
    scene("Jardin", [&] {
        solo = &make("Cactus").addComponent<manejadorCatus>();
        solo->item = item(kEntregado);
    });
    // An item already saved, which the giver must keep. It has to append its own, giving {2, 6},
    // and not write a fresh list.
    store().setInts(inventario::kLlave, {kRequerido});
    solo->object().send("animarAbierto");
    EXPECT_EQ(guardado(), (std::vector<int32_t>{kRequerido, kEntregado}));
    ranuras.clear();
    scene("Pasillo", [&] { construirUI(); });
    EXPECT_EQ(idsLlevados(), (Ids{kRequerido, kEntregado}));
}

}  // namespace
