#pragma once
// A stable sort that allocates nothing, for the short lists sorted every frame (canvases,
// hits, lights); std::stable_sort takes a buffer from the heap each time. Insertion sort:
// quadratic, so for lists of tens, not thousands.

#include <iterator>
#include <utility>

namespace engine {

template <class It, class Less>
void stableSortInPlace(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto moving = std::move(*i);
        It j = i;
        for (; j != first && less(moving, *std::prev(j)); --j) *j = std::move(*std::prev(j));
        *j = std::move(moving);
    }
}

}  // namespace engine
