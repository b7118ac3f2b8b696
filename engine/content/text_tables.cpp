/*
 * Loads the per-language string tables from JSON and answers lookups by id and language. The read
 * step fills one map keyed by language code, and the lookups and the gap report work only on what
 * the last read left there, so it has to run first.
 */
#include "engine/content/text_tables.h"

#include <filesystem>

#include "engine/core/codecs.h"

namespace engine::content {

void TextTables::read(JsonFiles& files, Findings& out) {
    tables_.clear();
    for (const std::string& rel : files.list("texts", false)) {
        // The file name without folder and extension is the language: "texts/en.json" becomes
        // "en".
        std::string lang = std::filesystem::path(rel).stem().string();
        const Parsed& p = files.get(rel);
        if (!p.doc) {
            out.add(p.error);
            continue;
        }
        if (!p.doc->is_object()) {
            out.add(
                rel, "", "",
                "expected an object {\"id\": \"text\", ...}, found " + detail::describe(*p.doc));
            continue;
        }
        // The table is created only once the document proved to be an object, so a file that
        // failed to parse adds no language and does not have every id reported as missing from it.
        Table& t = tables_[lang];
        t.file = rel;
        for (auto& [id, value] : p.doc->items()) {
            if (value.is_string()) {
                t.texts[id] = value.get<std::string>();
            } else {
                t.broken.insert(id);
                out.add(rel, id, "", "expected a string, found " + detail::describe(value));
            }
        }
    }
}

std::optional<std::string> TextTables::text(std::string_view id, std::string_view lang) const {
    auto t = tables_.find(lang);
    if (t == tables_.end()) return std::nullopt;
    auto s = t->second.texts.find(id);
    if (s == t->second.texts.end()) return std::nullopt;
    return s->second;
}

std::vector<std::string> TextTables::languages() const {
    std::vector<std::string> out;
    for (auto& [lang, t] : tables_) out.push_back(lang);
    return out;
}

void TextTables::reportGaps(Findings& out) const {
    std::set<std::string, std::less<>> ids;
    for (auto& [lang, t] : tables_)
        for (auto& [id, s] : t.texts) ids.insert(id);
    for (const std::string& id : ids) {
        std::string holders;
        for (auto& [lang, t] : tables_)
            if (t.texts.count(id)) holders += (holders.empty() ? "" : ", ") + lang;
        // An id held by "de" and "en" but absent from "fr" gives one finding against the "fr"
        // file: "missing in fr (de, en have it)".
        for (auto& [lang, t] : tables_)
            if (!t.texts.count(id) && !t.broken.count(id))
                out.add(t.file, id, "", "missing in " + lang + " (" + holders + " have it)");
    }
}

}  // namespace engine::content
