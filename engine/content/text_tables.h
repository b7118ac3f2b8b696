#pragma once
// The localized text tables: content/texts/XX.json, one per language code, {"id": "string"}.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/findings.h"
#include "engine/content/json_files.h"

namespace engine::content {

class TextTables {
  public:
    // Reads every table under texts/; a malformed table or entry is a finding.
    void read(JsonFiles& files, Findings& out);
    // The string `id` in `lang`; nullopt for an unknown id or a language the text lacks.
    std::optional<std::string> text(std::string_view id, std::string_view lang) const;
    std::vector<std::string> languages() const;
    // One finding per text that some table has and another table lacks.
    void reportGaps(Findings& out) const;

  private:
    struct Table {
        std::string file;
        std::map<std::string, std::string, std::less<>> texts;
        std::set<std::string, std::less<>> broken;  // present, but not a string (already reported)
    };
    std::map<std::string, Table, std::less<>> tables_;
};

}  // namespace engine::content
