// The save file opener: an input is a save file, opened by the store and read back whole.

#include "engine/store/save_file.h"
#include "engine/store/store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh();
    std::filesystem::path file = fuzz::put("save.db", fuzz::text(data, size));
    engine::checkSaveHeader(file);
    engine::Store store;
    store.onProblem = [](const std::string&) {};
    store.open(file);
    for (const std::string& key : store.keys()) {
        store.typeOf(key);
        store.get(key);
    }
    return 0;
}
