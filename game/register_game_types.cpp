/*
 * Registers the game's component types by naming each once in a macro list and expanding the lists
 * twice. The first expansion declares one registration function per type, the second calls them on
 * the shared registry. X is a placeholder: a list takes the name of a macro and applies it to its
 * types, so what a line produces depends on how X is defined where the list is expanded. Both
 * lists must be expanded in both places, or a type would be called undeclared or declared and not
 * registered.
 */
#include "game/register_game_types.h"

#include "engine/core/registry.h"
#include "engine/register_types.h"

// Every component type of the game. A new component adds its line here; a line whose
// declaration is gone does not link.
#define REFUGIO_GAME_TYPES(X)       \
    X(sensorPosicion)               \
    X(intercambioPiezas)            \
    X(ManejadorLibros)              \
    X(seleccionarLibro)             \
    X(resolverOrdenLibros)          \
    X(revolverLibros)               \
    X(controladorSumador)           \
    X(numero)                       \
    X(manejadorNumeros)             \
    X(manejadorAjedrez)             \
    X(manejarPieza)                 \
    X(animarRey)                    \
    X(giroPaso)                     \
    X(manejadorGatos)               \
    X(rotarObjeto)                  \
    X(manejadorRelojMesa)           \
    X(rotarNumero)                  \
    X(contenedorItem)               \
    X(manejadorBaul)                \
    X(manejadorBotellaCorcho)       \
    X(manejadorCajaFusibles)        \
    X(manejadorCatus)               \
    X(manejadorCofre)               \
    X(manejadorColocarDisco)        \
    X(manejadorCuboHielo)           \
    X(manejadorDerretirHielo)       \
    X(manejadorFlotante)            \
    X(manejadorFreezer)             \
    X(manejadorHoloProyector)       \
    X(manejadorPizarra)             \
    X(manejadorProyectorTecho)      \
    X(controlEstufa)                \
    X(manejadorTablet)              \
    X(manejadorPortonGaraje)        \
    X(manejadorDomoQueso)           \
    X(manejadorLavamanos)           \
    X(manejadorPiscina)             \
    X(manejadorRaton)               \
    X(manejadorRegadera)            \
    X(botonSostenido)               \
    X(botonCoordenadas)             \
    X(manejadorCoordenadas)         \
    X(controlVelocidad)             \
    X(manejadorCarroJuguete)        \
    X(manejadorPistaAutos)          \
    X(linea)                        \
    X(manejadorOndas)               \
    X(modificarOnda)                \
    X(manejadorProyector)           \
    X(ajustarProyector)             \
    X(cajaFuertePerilla)            \
    X(manejadorCajaFuerteSotano)    \
    X(manejadorCajaFuerteBano)      \
    X(botonCajaFuerte)              \
    X(manejadorRayoLaser)           \
    X(botonLaser)                   \
    X(NewBehaviourScript)           \
    X(TraducirUI)                   \
    X(activarAuto)                  \
    X(animador)                     \
    X(cambiarVolumen)               \
    X(cargarSonido)                 \
    X(configurator)                 \
    X(guardarPos)                   \
    X(manejadorCombinatorioColores) \
    X(pararMusica)                  \
    X(persitente)                   \
    X(screenshotMaker)              \
    X(sonidoGeneral)                \
    X(Halar)                        \
    X(InstantTeleport)              \
    X(Navegar)                      \
    X(PuertaIzquierdaCredenza)      \
    X(botonMenu)                    \
    X(fijarNodo)                    \
    X(manejadorCredenza)            \
    X(manejadorEntradaCuarto)       \
    X(manejadorRegresar)            \
    X(navegacion)                   \
    X(puertaDerechaCredenza)        \
    X(rotarEspecial)                \
    X(volverMenu)                   \
    X(manejadorFinal)               \
    X(manejadorIntro)               \
    X(manejadorMenu)                \
    X(manejadorOpciones)            \
    X(manejadorTitulo)              \
    X(marcaIdioma)                  \
    X(opcionInvertireje)            \
    X(abrirInventario)              \
    X(estadoItem)                   \
    X(imagenItem)                   \
    X(itemEnMano)                   \
    X(inventario)                   \
    X(tomarItem)                    \
    X(tomarTraje)                   \
    X(usarItem)                     \
    X(cerraduraCodigo)              \
    X(teclaCodigo)                  \
    X(ManejadorCajaFuertePadres)    \
    X(botonReset)                   \
    X(manejadorCodigoSalaControl)   \
    X(manejadorCodigoLanzamiento)   \
    X(botonCodigoLanzamiento)       \
    X(manejadorTripleAutenticacion) \
    X(presionarBotonEntrada)        \
    X(manejadorMaquina)             \
    X(manejadorPanelBar)            \
    X(manejadorTelefono)            \
    X(tocarBoton)                   \
    X(tocarBotonBar)                \
    X(tocarBotonCajaFuerte)         \
    X(tocarBotonPad)                \
    X(tocarTecla)                   \
    X(manejadorCajaSecuencial)      \
    X(botonSecuencial)              \
    X(manejadorPiano)               \
    X(tocarTeclaPiano)              \
    X(resetPiano)                   \
    X(manejadorRotatorioTelefono)   \
    X(tocarNumeroRotatorio)         \
    X(ManejadorClavePiscina)        \
    X(pulsarBotonPiscina)           \
    X(manejadorCajaBotones)         \
    X(activarPin)                   \
    X(manejadorCircuitos)           \
    X(moverPalanca)                 \
    X(receptorItems)                \
    X(manejadorAjedrezItems)        \
    X(manejadorControlador)         \
    X(manejadorRobot)               \
    X(puertaItem)                   \
    X(manejadorPuertaArchivo)       \
    X(cerrojoBobeda)                \
    X(manejadorPuertaBobeda)        \
    X(manejadorBobeda)              \
    X(botonPrueba)                  \
    X(botonPruebaSeguridad)         \
    X(botonPruebaTablet)            \
    X(manejadorPuertaBunker)        \
    X(manejadorPuertaMorada)        \
    X(manejadorPuertaAtascada)      \
    X(manejadorPuertaCarro)         \
    X(manejadorPuertaGarage)        \
    X(manejadorRejilla)             \
    X(manejadorRejillaAbierta)      \
    X(manejadorRejillaPlasma)       \
    X(manejadorBasePistola)         \
    X(manejadorPistolaArchivo)      \
    X(manejadorTomarPistolas)       \
    X(Mensaje)                      \
    X(actualizarClaveAyuda)         \
    X(actualizarLibreta)            \
    X(manejadorAyuda)               \
    X(manejadorLibreta)             \
    X(mostrarMensaje)               \
    X(avisoGuardado)

// The terminals, in a list of their own: their longer names would realign the one above.
#define REFUGIO_TERMINAL_TYPES(X)    \
    X(manejadorComputadora)          \
    X(teclaComputadora)              \
    X(manejadorArchivo)              \
    X(tocarCualquierTecla)           \
    X(tocarGaveta)                   \
    X(manejadorComputadoraPrincipal) \
    X(botonComputadoraCentral)       \
    X(manejadorReprogramar)

// Builds the function name by pasting the type onto a prefix: X(Mensaje) becomes void
// registerType_Mensaje(engine::Registry&);. Only the name is used, so the type itself needs no
// declaration and no component header is included here. A misspelled entry still compiles and
// fails at link time.
#define X(Type) void registerType_##Type(engine::Registry&);
// Expanded at file scope so that these are declared as global functions; inside a namespace the
// same lines would name different ones. X has to be undefined afterwards, since giving a macro a
// second, different body is an error.
REFUGIO_GAME_TYPES(X)
REFUGIO_TERMINAL_TYPES(X)
#undef X

void registerGameTypes() {
    // Stands outside the guard below, so each call reaches it, while the game's own types are
    // registered under the guard. It comes first, so the engine's types are asked for before the
    // game's.
    engine::registerEngineTypes();
    // A function-local static is initialized once, on the first call, even if several threads
    // arrive together; later calls skip the lambda. The value carries no information: it exists to
    // hang the one-time work on, and the void cast below keeps compilers from warning about an
    // unused variable. If a registration throws, the static stays uninitialized and the next call
    // runs the lists again from the start.
    static const bool done = [] {
        engine::Registry& r = engine::Registry::instance();
// The same placeholder now yields calls: X(Mensaje) becomes registerType_Mensaje(r);. The name r
// must match the local reference above, because the macro picks it up from the surrounding code.
#define X(Type) registerType_##Type(r);
        // Types are registered in list order, the terminals last. Adding a type to either list is
        // enough here, as both its declaration and its call come from that one line.
        REFUGIO_GAME_TYPES(X)
        REFUGIO_TERMINAL_TYPES(X)
#undef X
        return true;
    }();
    (void)done;
}
