#include "engine/core/json_text.h"

namespace engine {

namespace {
constexpr size_t kQuoteBytes = 40;
const std::string kEllipsis = "...";
}  // namespace

std::string jsonText(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string validUtf8(std::string_view s) {
    // The library's own UTF-8 check does the work: the string is written as a JSON string with
    // bad bytes replaced, then read back.
    return nlohmann::json::parse(jsonText(std::string(s))).get<std::string>();
}

std::string_view utf8Prefix(std::string_view s, size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    size_t cut = maxBytes;
    // Back off the continuation bytes (10xxxxxx) of a letter the cut would split; at most
    // three of them belong to one letter.
    for (int i = 0; i < 3 && cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80; ++i)
        --cut;
    return s.substr(0, cut);
}

std::string quoteJson(const nlohmann::json& j) {
    std::string s = jsonText(j);
    if (s.size() <= kQuoteBytes) return s;
    return std::string(utf8Prefix(s, kQuoteBytes - kEllipsis.size())) + kEllipsis;
}

}  // namespace engine
