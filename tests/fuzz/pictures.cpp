// The picture table, pictures.json.
#include "tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readTable("pictures.json", data, size);
    return 0;
}
