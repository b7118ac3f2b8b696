// The frame's allocation-free stable sort: sorted by the key, equal keys in their first order.
#include "engine/core/stable_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Item = std::pair<int, char>;  // key, and a tag that shows the first order

TEST(StableSortInPlace, SortsByKeyAndKeepsEqualKeysInOrder) {
    const std::vector<std::vector<Item>> cases = {
        {},
        {{1, 'a'}},
        {{2, 'a'}, {1, 'b'}},
        {{1, 'a'}, {1, 'b'}, {1, 'c'}},
        {{3, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {3, 'e'}, {0, 'f'}, {2, 'g'}},
        {{5, 'a'}, {4, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}},
    };
    auto byKey = [](const Item& a, const Item& b) { return a.first < b.first; };
    for (const auto& c : cases) {
        std::vector<Item> got = c, want = c;
        engine::stableSortInPlace(got.begin(), got.end(), byKey);
        std::stable_sort(want.begin(), want.end(), byKey);
        EXPECT_EQ(got, want);
    }
}

}  // namespace
