#pragma once
// Judging an order entered one step at a time, as the button box, the lever circuits and the
// dial safes do: the entry must always be the beginning of the order, and a wrong step means
// starting over. Keypads judge differently: they look for their code anywhere in the entry.

#include <cstddef>
#include <string_view>

struct Juicio {
    enum class Veredicto {
        Sigue,     // a proper beginning of the order: wait for the next step
        Completo,  // the whole order
        Error,     // anything else, the empty entry too: start over
    };
    Veredicto veredicto;
    size_t pasos;  // steps the entry holds (its length)

    bool sigue() const { return veredicto == Veredicto::Sigue; }
    bool completo() const { return veredicto == Veredicto::Completo; }
    bool error() const { return veredicto == Veredicto::Error; }
};

// The entry so far against the order. Each step is one character: the names of the pins,
// levers or marks the player worked, one after another. An empty order is never completed.
Juicio juzgarSecuencia(std::string_view entrada, std::string_view orden);
