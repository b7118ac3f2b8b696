/*
 * Loads the stored option flags and picks the language code, both written to the current run's
 * settings.
 */
#include "game/core/GameManager.h"

#include "engine/platform/locale.h"
#include "engine/store/store.h"

void GameManager::usar(engine::Store& store) {
    if (iniciado_) return;
    // Later calls return above, so a flag changed during play is not overwritten by the stored
    // one.
    iniciado_ = true;
    mostrarHotspots = store.getBool("mostrarHotspots", true);
    camaraInvertida = store.getBool("invertirEje", false);
}

std::string GameManager::detectarIdioma() {
    const std::string& forzado = idiomaSistemaForzado;
    std::string lang = forzado.empty() ? engine::systemLanguage() : forzado;
    // Preset for every language not matched below: "de" gives "DE", while "pt" stays "EN".
    std::string codigo = "EN";
    if (lang == "es")
        codigo = "ES";
    else if (lang == "it")
        codigo = "IT";
    else if (lang == "fr")
        codigo = "FR";
    else if (lang == "en")
        codigo = "EN";
    else if (lang == "de")
        codigo = "DE";
    Idioma = codigo;
    return codigo;
}

void GameManager::cambiarIdioma(const std::string& idioma) {
    Idioma = idioma;
}
