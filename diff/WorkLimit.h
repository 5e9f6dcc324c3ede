#pragma once
// An equality for DiffSequences that gives up after a number of calls, so that a search
// whose cost cannot be known in advance can be bounded.

#include <cstdint>
#include <utility>

namespace mirvo {

// Thrown by a LimitedSame that has been called more often than its limit allows.
struct WorkLimitReached {};

// Wraps an equality and counts its calls in a budget shared by all copies.
template <class Same>
class LimitedSame {
public:
  LimitedSame(Same wrapped, std::int64_t& budget) : same(std::move(wrapped)), left(&budget) {}

  template <class First, class Second>
  bool operator()(const First& first, const Second& second) {
    if (--*left < 0)
      throw WorkLimitReached{};
    return same(first, second);
  }

private:
  Same same;
  std::int64_t* left;
};

} // namespace mirvo
