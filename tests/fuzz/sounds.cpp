// The sound table, sounds.json, with its clips made from recipes.
#include "tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readTable("sounds.json", data, size);
    return 0;
}
