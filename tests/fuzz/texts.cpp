// The text tables: an input is texts/EN.json, and after lines "@@ texts/XX.json" the tables of
// other languages. They are read, compared with each other and looked up.

#include <cctype>

#include "engine/content/content_loader.h"
#include "fuzz_support.h"

namespace {

bool textTable(std::string_view rel) {
    return rel.size() == 13 && rel.substr(0, 6) == "texts/" && rel.substr(8) == ".json" &&
           std::isupper(static_cast<unsigned char>(rel[6])) &&
           std::isupper(static_cast<unsigned char>(rel[7]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::registerTypes();
    fuzz::fresh();
    for (const auto& [rel, body] :
         fuzz::sections(fuzz::text(data, size), "texts/EN.json", textTable))
        fuzz::put(rel, body);
    engine::ContentLoader loader(fuzz::scratch());
    loader.check();
    for (const std::string& lang : loader.languages()) loader.text("titulo", lang);
    return 0;
}
