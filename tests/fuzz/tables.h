#pragma once
// The asset tables (materials.json, sounds.json, pictures.json) as the game reads them: an
// input is the one table TABLE, read by the content loader into a runtime's assets and checked.

#include "engine/content/content_loader.h"
#include "fuzz_support.h"

namespace fuzz {

inline void readTable(const char* table, const uint8_t* data, size_t size) {
    registerTypes();
    fresh();
    put(table, text(data, size));
    engine::ContentLoader loader(scratch());
    {
        engine::Runtime rt;
        loader.attach(rt);
    }
    loader.check();
}

}  // namespace fuzz
