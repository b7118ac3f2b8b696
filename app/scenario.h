#pragma once
// The scenario language of the headless runner: one command a line, `#` starts a comment,
// arguments separated by blanks, double quotes around arguments that hold blanks.

#include <filesystem>
#include <string>
#include <vector>

namespace refugio {

struct ScriptLine {
    int line = 0;  // 1-based, in the script file
    std::vector<std::string> words;
    std::string file;  // the script's file, when a run plays several
};

struct ParseError {
    int line = 0;
    std::string message;
};

// Splits a script into its commands. Quotes keep blanks and a `#` inside them; inside quotes a
// backslash before a quote or a backslash stands for that character. An unclosed quote is an
// error.
bool parseScript(const std::string& text, std::vector<ScriptLine>& out, ParseError& error);

// The text of the script file at `path`; false, with `why`, when there is none to read (no such
// file, no permission, a folder).
bool readScript(const std::filesystem::path& path, std::string& text, std::string& why);

}  // namespace refugio
