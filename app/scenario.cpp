/*
 * Turns script text into numbered word lists, and loads that text from disk. parseScript takes the
 * text line by line and passes each to splitLine, pairing any complaint with the line's number.
 * Commands are not checked here: a line is only words.
 */
#include "app/scenario.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace refugio {

// A `#` starts a comment only where a word could begin or right after a closing quote, so `a#b`
// stays one word. Quotes likewise open only at a word's start.
static bool splitLine(const std::string& s, std::vector<std::string>& words, std::string& error) {
    size_t i = 0, n = s.size();
    while (i < n) {
        while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
        if (i >= n || s[i] == '#') break;
        std::string w;
        if (s[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char c = s[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Any other backslash is kept as it stands: `"a\"b\n"` gives a"b\n, with the last
                // two characters unchanged.
                if (c == '\\' && i < n && (s[i] == '"' || s[i] == '\\')) c = s[i++];
                w += c;
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
            if (i < n && s[i] != ' ' && s[i] != '\t' && s[i] != '\r' && s[i] != '#') {
                error = "a quoted argument must be followed by a blank";
                return false;
            }
        } else {
            while (i < n && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') w += s[i++];
        }
        // A quoted `""` gets here too, and counts as an empty word.
        words.push_back(std::move(w));
    }
    return true;
}

bool parseScript(const std::string& text, std::vector<ScriptLine>& out, ParseError& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the numbers match the file.
        ++number;
        ScriptLine sl;
        sl.line = number;
        std::string why;
        if (!splitLine(line, sl.words, why)) {
            error = {number, why};
            return false;
        }
        if (!sl.words.empty()) out.push_back(std::move(sl));
    }
    return true;
}

bool readScript(const std::filesystem::path& path, std::string& text, std::string& why) {
    const std::string shown = path.string();
    std::error_code ec;
    // A folder opens as a stream that reads as nothing: it would pass for an empty script.
    if (std::filesystem::is_directory(path, ec)) {
        why = shown + " is a folder, not a script";
        return false;
    }
    // Cleared so that the message below cannot quote an earlier call's error.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read " + shown + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace refugio
