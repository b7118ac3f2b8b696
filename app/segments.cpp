/*
 * Checks `cut` lines and splits a script at them. The checkers return the complaint as text, empty
 * when there is none, and splitSegments itself checks no names.
 */
#include "app/segments.h"

#include <cctype>

namespace refugio {

std::string cutNameProblem(const std::string& name) {
    if (name.empty() || name.size() > 64) return "a cut's name has 1 to 64 letters";
    // The cast matters: isalnum is undefined for a negative char.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'))
            return "a cut's name holds only letters, digits, '-' and '_', not \"" + name + "\"";
    return "";
}

std::string cutProblem(const std::vector<std::string>& words) {
    const char* usage = "usage: cut NAME [except PATH ...]";
    if (words.size() < 2) return usage;
    if (std::string why = cutNameProblem(words[1]); !why.empty()) return why;
    if (words.size() == 2) return "";
    if (words[2] != "except" || words.size() == 3) return usage;
    return "";
}

std::vector<std::string> cutExceptions(const std::vector<std::string>& words) {
    if (words.size() < 4 || words[2] != "except") return {};
    return {words.begin() + 3, words.end()};
}

// Each cut line is stored three times: last in its segment's `lines`, as its `to`, and as the next
// one's `from`. A script ending in a cut therefore yields a final segment without lines.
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
