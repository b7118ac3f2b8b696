// The scenario parser: a script split into its commands.

#include "app/scenario.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<refugio::ScriptLine> lines;
    refugio::ParseError error;
    refugio::parseScript(std::string(fuzz::text(data, size)), lines, error);
    return 0;
}
