#pragma once
// The benches' search for the least work limit a comparison meets no limit under.

#include <cstdint>

namespace mirvo::bench {

// The least value from 0 to most for which meetsLimit(value) is false (most + 1 when it is
// true for most too), taking that to hold from some value on: a halving search.
template <class MeetsLimit>
std::int64_t LeastPassingWork(std::int64_t most, const MeetsLimit& meetsLimit) {
  if (meetsLimit(most))
    return most + 1;
  std::int64_t low = 0, high = most; // high meets no limit; below low every value does
  while (low < high) {
    const std::int64_t middle = low + (high - low) / 2;
    if (meetsLimit(middle))
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

} // namespace mirvo::bench
