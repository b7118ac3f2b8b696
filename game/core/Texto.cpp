/*
 * Reads localized texts from scene data, writes them back, and copies the string of the current
 * language into a component's field. One mapping from language code to member serves both the
 * reader, which fills the strings, and the lookup, which returns one. Faults in the data are
 * reported to the read context and reading goes on, so a text that lacks some languages still
 * counts as assigned.
 */
#include "game/core/Texto.h"

#include "game/core/GameManager.h"

namespace {
constexpr const char* kIdiomas[] = {"EN", "ES", "IT", "FR", "DE"};

std::string& miembro(Texto& t, std::string_view idioma) {
    if (idioma == "ES") return t.ES;
    if (idioma == "IT") return t.IT;
    if (idioma == "FR") return t.FR;
    if (idioma == "DE") return t.DE;
    return t.EN;
}
}  // namespace

const std::string& Texto::en(const std::string& idioma) const {
    // The cast only lets the reader's mapping serve const texts; nothing is written through it.
    // The result refers into this Texto and must not outlive it.
    return miembro(const_cast<Texto&>(*this), idioma);
}

void seleccionarTexto(const Texto& texto, std::string& destino) {
    if (!texto.asignado) return;
    destino = texto.en(GameManager::Idioma);
}

void engine::FieldCodec<Texto>::read(Texto& v, const Json& j, ReadContext& ctx) {
    // Reset first, so null or a wrong type leaves an unassigned text, which seleccionarTexto then
    // skips.
    v = Texto{};
    if (j.is_null()) return;
    if (j.is_string()) {
        std::string id = j.get<std::string>();
        v.asignado = true;
        for (const char* idioma : kIdiomas) {
            auto s = ctx.text(id, idioma);
            if (!s) {
                ctx.error("text \"" + id + "\" has no " + idioma + " string");
                // Without "IT" the other four are still filled and IT stays empty; choosing
                // Italian then copies that empty string, with no fallback to EN.
                continue;
            }
            miembro(v, idioma) = *s;
        }
        return;
    }
    if (j.is_object()) {
        v.asignado = true;
        for (const char* idioma : kIdiomas) {
            auto it = j.find(idioma);
            if (it == j.end() || !it->is_string()) {
                ctx.error(std::string("inline text lacks its ") + idioma + " string");
                continue;
            }
            miembro(v, idioma) = it->get<std::string>();
        }
        for (auto& [k, val] : j.items())
            if (std::find(std::begin(kIdiomas), std::end(kIdiomas), k) == std::end(kIdiomas))
                ctx.error("inline text has an unknown language \"" + k + "\"");
        return;
    }
    ctx.error("expected a text id, an inline text {\"EN\": ...} or null, found " +
              engine::detail::describe(j));
}

engine::Json engine::FieldCodec<Texto>::write(const Texto& v) {
    if (!v.asignado) return nullptr;
    // The inline form is written even for a text read by id, because the id is not kept.
    return Json{{"EN", v.EN}, {"ES", v.ES}, {"IT", v.IT}, {"FR", v.FR}, {"DE", v.DE}};
}

void TextosApertura::seleccionar() {
    seleccionarTexto(mAbierto, mensajeAbierto);
    seleccionarTexto(mCerrado, mensajeCerrado);
    seleccionarTexto(mAlternativo, mensajeAlternativo);
}
