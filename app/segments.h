#pragma once
// A script cut into program runs: its `cut NAME` lines split it into segments, each played by
// a run of its own on one save file (`refugio run --segment N`). Segment 0 runs from the start
// to the first cut, segment N from cut N to cut N+1 or to the end.

#include <optional>
#include <string>
#include <vector>

#include "app/scenario.h"

namespace refugio {

struct Segment {
    std::optional<ScriptLine> from;  // the cut it continues at; none for the first segment
    std::optional<ScriptLine> to;    // the cut it ends at; none for the last
    std::vector<ScriptLine> lines;   // the lines after `from`, up to and with `to`
};

inline bool isCut(const ScriptLine& l) {
    return !l.words.empty() && l.words[0] == "cut";
}

// A cut's name becomes part of a file name beside the save: letters, digits, '-' and '_' only,
// 1 to 64 of them. "" when `name` will do, else why not.
std::string cutNameProblem(const std::string& name);

// A whole cut line, "cut NAME [except PATH ...]": "" when it will do, else why not.
std::string cutProblem(const std::vector<std::string>& words);
// The paths after a cut line's "except": objects (and all under them) whose differences a
// continuing run does not count, because the game does not bring them back by design.
std::vector<std::string> cutExceptions(const std::vector<std::string>& words);

// The segments of `script`: one more than it has cuts.
std::vector<Segment> splitSegments(const std::vector<ScriptLine>& script);

}  // namespace refugio
