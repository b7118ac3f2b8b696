#include "app/segments.h"

#include <cctype>

namespace refugio {

std::string cutNameProblem(const std::string& name) {
    if (name.empty() || name.size() > 64) return "a cut's name has 1 to 64 letters";
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'))
            return "a cut's name holds only letters, digits, '-' and '_', not \"" + name + "\"";
    return "";
}

std::vector<Segment> splitSegments(const std::vector<ScriptLine>& script) {
    std::vector<Segment> out(1);
    for (const ScriptLine& l : script) {
        out.back().lines.push_back(l);
        if (!isCut(l)) continue;
        out.back().to = l;
        out.emplace_back();
        out.back().from = l;
    }
    return out;
}

}  // namespace refugio
