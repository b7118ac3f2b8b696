#pragma once
// A localized text: the five strings of one piece of text, and the rule by which a component
// picks the one of the current language.

#include <string>

#include "engine/core/codecs.h"
#include "engine/core/registry.h"

struct Texto {
    std::string EN, ES, IT, FR, DE;
    // False for a field the scene left empty (no text given at all).
    bool asignado = false;

    // The string of `idioma`; "EN" and any unknown code take EN.
    const std::string& en(const std::string& idioma) const;
};

// The language-selection convention: an empty Texto leaves `destino` as it is; otherwise
// `destino` receives the string of GameManager::Idioma.
void seleccionarTexto(const Texto& texto, std::string& destino);

// In scene data: a text id from the text tables ("mensaje.cofre.cerrado"), or the five
// strings inline {"EN": ..., "ES": ..., "IT": ..., "FR": ..., "DE": ...}, or null.
template <>
struct engine::FieldCodec<Texto> {
    static const char* name() { return "text"; }
    static void read(Texto& v, const Json& j, ReadContext& ctx);
    static Json write(const Texto& v);
};

// The three texts of a thing that opens (a door, a socket, a test station): the open, shut and
// third messages as the scene sets them, and their strings in the current language, which
// `seleccionar()` picks by the convention above.
struct TextosApertura {
    Texto mAbierto, mCerrado, mAlternativo;
    std::string mensajeAbierto, mensajeCerrado, mensajeAlternativo;

    void seleccionar();
};

// Their six fields, in this order, on a component that has them.
template <class C>
void declararTextosApertura(engine::TypeBuilder<C>& t) {
    t.field("mAbierto", &C::mAbierto);
    t.field("mCerrado", &C::mCerrado);
    t.field("mAlternativo", &C::mAlternativo);
    t.field("mensajeAbierto", &C::mensajeAbierto);
    t.field("mensajeCerrado", &C::mensajeCerrado);
    t.field("mensajeAlternativo", &C::mensajeAlternativo);
}
