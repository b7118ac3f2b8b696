/*
 * Tries the locale variables in order and cuts each value down to its language part; the lookup is
 * a parameter, so values can come from elsewhere than the environment.
 */
#include "engine/platform/locale.h"

#include <cctype>
#include <cstdlib>

namespace engine {

static std::string languageOf(std::string value) {
    // "fr_CA.UTF-8@euro" -> "fr"
    size_t end = value.find_first_of("_.@-:");
    std::string lang = value.substr(0, end);
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "C.UTF-8" ends up here as "c"; the empty result makes the caller try the next variable.
    if (lang == "c" || lang == "posix") return "";
    for (char c : lang)
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
    return lang;
}

std::string systemLanguageFrom(const std::function<const char*(const char*)>& getenv) {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = getenv(var);
        if (!v || !*v) continue;
        std::string s = v;
        // LANGUAGE is a list: "es:en" gives "es".
        if (std::string_view(var) == "LANGUAGE") s = s.substr(0, s.find(':'));
        std::string lang = languageOf(s);
        if (!lang.empty()) return lang;
    }
    return "";
}

std::string systemLanguage() {
    return systemLanguageFrom([](const char* n) { return std::getenv(n); });
}

}  // namespace engine
