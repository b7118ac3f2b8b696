/*
 * Compares the entry with an equally long beginning of the order: against "ABC", "AB" is Sigue,
 * "ABC" Completo and "AC" Error.
 */
#include "game/locks/juezSecuencia.h"

Juicio juzgarSecuencia(std::string_view entrada, std::string_view orden) {
    const size_t n = entrada.size();
    if (n == 0 || n > orden.size() || orden.substr(0, n) != entrada)
        return {Juicio::Veredicto::Error, n};
    return {n == orden.size() ? Juicio::Veredicto::Completo : Juicio::Veredicto::Sigue, n};
}
