/*
 * Formats content errors as single lines and collects them without repeats, up to a cap. For
 * example, file "a.json", no path, subject "color" and message "bad" give "a.json: color: bad".
 */
#include "engine/content/findings.h"

namespace engine::content {

std::string findingLine(std::string_view file, std::string_view path, std::string_view subject,
                        std::string_view message) {
    std::string out;
    for (std::string_view part : {file, path, subject}) {
        if (part.empty()) continue;
        out.append(part);
        out.append(": ");
    }
    out.append(message);
    return out;
}

void Findings::add(std::string line) {
    // Checked before the cap, so repeats of a kept line are not counted as dropped. A dropped line
    // is not remembered, so its repeats count again.
    if (seen_.count(line)) return;
    if (lines_.size() >= cap_) {
        ++dropped_;
        return;
    }
    seen_.insert(line);
    lines_.push_back(std::move(line));
}

std::vector<std::string> Findings::lines() const {
    std::vector<std::string> out = lines_;
    if (dropped_) out.push_back("... and " + std::to_string(dropped_) + " more findings");
    return out;
}

std::string Findings::text() const {
    std::string out;
    for (auto& l : lines()) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

}  // namespace engine::content
