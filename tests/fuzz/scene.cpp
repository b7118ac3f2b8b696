// The scene and prefab loader: an input is a scene file, and after lines "@@ prefabs/NAME.json"
// (or "@@ scenes/NAME.json", "@@ items.json", ...) the other files of its content folder. Every
// scene and prefab is built as `refugio check` builds them.

#include "engine/content/content_loader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::registerTypes();
    fuzz::fresh();
    for (const auto& [rel, body] :
         fuzz::sections(fuzz::text(data, size), "scenes/Fuzz.json", fuzz::contentPath))
        fuzz::put(rel, body);
    engine::ContentLoader loader(fuzz::scratch());
    loader.check();
    return 0;
}
