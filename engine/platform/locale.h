#pragma once
// The language the user's system runs in, from the process locale.

#include <functional>
#include <string>

namespace engine {

// Lower-case ISO 639 code ("es", "pt", ...) from LANGUAGE (its first entry), LC_ALL,
// LC_MESSAGES and LANG, the first that names a language; "" when none does ("C", "POSIX").
std::string systemLanguage();
std::string systemLanguageFrom(const std::function<const char*(const char*)>& getenv);

}  // namespace engine
