#pragma once
// The holder of the language code and the option flags of a run. They read as statics
// (`GameManager::Idioma`), but each Runtime holds its own and a fresh runtime starts with the
// defaults: the checker's runtime per scene and the tests' runtimes never share them.

#include <string>

#include "engine/core/per_run.h"

namespace engine {
class Store;
}

struct GameManager {
    // The settings of one run.
    struct Ajustes {
        std::string Idioma = "EN";
        bool mostrarHotspots = true;
        bool personajeActivo = true;
        bool camaraInvertida = false;
        std::string idiomaSistemaForzado;  // "" means: ask the process locale
        bool iniciado = false;             // usar() has computed the start values
    };

    static inline engine::PerRun<&Ajustes::Idioma> Idioma;
    static inline engine::PerRun<&Ajustes::mostrarHotspots> mostrarHotspots;
    static inline engine::PerRun<&Ajustes::personajeActivo> personajeActivo;
    static inline engine::PerRun<&Ajustes::camaraInvertida> camaraInvertida;

    // Computes the stored start values, once per run: the first call wins.
    static void usar(engine::Store& store);

    // Maps the system's language to a code, stores it in Idioma and returns it. It does not
    // write the save file; the title screen does.
    static std::string detectarIdioma();
    static void cambiarIdioma(const std::string& idioma);

    // The system language as detectarIdioma sees it; tests and the runner set it.
    static inline engine::PerRun<&Ajustes::idiomaSistemaForzado> idiomaSistemaForzado;

  private:
    static inline engine::PerRun<&Ajustes::iniciado> iniciado_;
};
