#include "engine/content/json_layout.h"

namespace engine::content {

namespace {

using OJson = nlohmann::ordered_json;

bool isScalar(const OJson& j) {
    return !j.is_array() && !j.is_object();
}

// A value that may stand on one line: scalars, and lists or objects nested at most three deep
// (a position, a colour, a component with a few plain fields, a reference, a list of them).
bool isFlat(const OJson& j, int depth = 0) {
    if (isScalar(j)) return true;
    if (depth > 2) return false;
    for (const OJson& v : j) {
        if (!isFlat(v, depth + 1)) return false;
    }
    return true;
}

std::string scalar(const OJson& j) {
    return j.dump(-1, ' ', false, OJson::error_handler_t::replace);
}

std::string oneLine(const OJson& j) {
    if (isScalar(j)) return scalar(j);
    std::string out;
    if (j.is_array()) {
        out = "[";
        for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + oneLine(j[i]);
        return out + "]";
    }
    out = "{";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        out += (first ? "" : ", ") + scalar(OJson(it.key())) + ": " + oneLine(it.value());
        first = false;
    }
    return out + "}";
}

// `lead` is what stands before the value on its line (indent, key), so the width counts it.
void write(const OJson& j, size_t indent, size_t lead, std::string& out) {
    if (isScalar(j) || j.empty()) {
        out += isScalar(j) ? scalar(j) : (j.is_array() ? "[]" : "{}");
        return;
    }
    if (isFlat(j)) {
        std::string line = oneLine(j);
        // The closing comma a member may need counts too.
        if (lead + line.size() + 1 <= kLayoutWidth) {
            out += line;
            return;
        }
    }
    const std::string inner(indent + 2, ' ');
    const bool array = j.is_array();
    out += array ? "[\n" : "{\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out += inner;
        size_t memberLead = inner.size();
        if (!array) {
            std::string key = scalar(OJson(it.key())) + ": ";
            out += key;
            memberLead += key.size();
        }
        write(it.value(), indent + 2, memberLead, out);
        out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (array ? "]" : "}");
}

}  // namespace

std::string canonicalLayout(const nlohmann::ordered_json& doc) {
    std::string out;
    write(doc, 0, 0, out);
    return out + "\n";
}

}  // namespace engine::content
