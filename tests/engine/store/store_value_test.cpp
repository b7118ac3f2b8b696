// The byte layout of values in the save file: saves must read the same on every machine.
#include "engine/store/store_value.h"

#include <gtest/gtest.h>

#include "store_test_support.h"

namespace {

using engine::StoreValue;

struct Layout {
    const char* name;
    StoreValue value;
    std::vector<unsigned char> bytes;
};

TEST(StoreValueLayout, IsLittleEndianAndFixedPerType) {
    const Layout cases[] = {
        {"bool true", true, {0x01}},
        {"bool false", false, {0x00}},
        {"float one", 1.0f, {0x00, 0x00, 0x80, 0x3F}},
        {"float negative zero", -0.0f, {0x00, 0x00, 0x00, 0x80}},
        {"string", std::string("ES"), {'E', 'S'}},
        {"ints",
         std::vector<int32_t>{1, -2, 0x01020304},
         {0x01, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}},
        {"no ints", std::vector<int32_t>{}, {}},
        {"vec3",
         glm::vec3(1.0f, -2.0f, 0.5f),
         {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::encodeStoreValue(c.value), c.bytes);
        const auto tag = int64_t(engine::storeTypeOf(c.value));
        EXPECT_TRUE(store_test::sameValue(engine::decodeStoreValue(tag, c.bytes), c.value));
    }
}

TEST(StoreValueLayout, TagsAreTheFileNumbers) {
    // Renumbering would make every existing save read its values under the wrong types.
    EXPECT_EQ(int(engine::storeTypeOf(true)), 0);
    EXPECT_EQ(int(engine::storeTypeOf(1.0f)), 1);
    EXPECT_EQ(int(engine::storeTypeOf(std::string())), 2);
    EXPECT_EQ(int(engine::storeTypeOf(std::vector<int32_t>())), 3);
    EXPECT_EQ(int(engine::storeTypeOf(glm::vec3())), 4);
}

}  // namespace
