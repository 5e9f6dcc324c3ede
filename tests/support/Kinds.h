#pragma once
// Line kinds written as numbers, for short tables: Kinds({0, 1, 1, 0}).

#include "listing/ChangeKind.h"

#include <initializer_list>

namespace mirvo::test {

inline ChangeKindList Kinds(std::initializer_list<int> values) {
  ChangeKindList kinds;
  for (int value : values)
    kinds.push_back(static_cast<ChangeKind>(value));
  return kinds;
}

} // namespace mirvo::test
