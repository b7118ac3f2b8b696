#pragma once
// The holder of the language code and the option flags, for the whole program run.

#include <string>

namespace engine {
class Store;
}

struct GameManager {
    static inline std::string Idioma = "EN";
    static inline bool mostrarHotspots = true;
    static inline bool personajeActivo = true;
    static inline bool camaraInvertida = false;

    // Computes the stored start values, once per run: the first call wins.
    static void usar(engine::Store& store);

    // Maps the system's language to a code, stores it in Idioma and returns it. It does not
    // write the save file; the title screen does.
    static std::string detectarIdioma();
    static void cambiarIdioma(const std::string& idioma);

    // The system language as detectarIdioma sees it; tests and the runner set it.
    static inline std::string idiomaSistemaForzado;  // "" means: ask the process locale

    // A new program run, for tests.
    static void reiniciarEjecucion();

private:
    static inline bool iniciado_ = false;
};
