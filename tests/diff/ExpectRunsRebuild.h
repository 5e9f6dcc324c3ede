#pragma once
// The check every line-search test makes of the runs it got.

#include "diff/DiffSequences.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace mirvo::test {

// The runs replayed rebuild both sequences: every element of each once, in order, and only
// equal elements in common runs. Fatal failures; callers check with ASSERT_NO_FATAL_FAILURE.
template <class First, class Second>
void ExpectRunsRebuild(const EditRunList& list, const First& first, const Second& second) {
  std::size_t x = 0, y = 0;
  for (const EditRun& run : list.runs) {
    ASSERT_GE(run.length, 1);
    for (std::int32_t t = 0; t < run.length; ++t) {
      if (run.kind == RunKind::Common) {
        ASSERT_LT(x, first.size());
        ASSERT_LT(y, second.size());
        ASSERT_EQ(first[x], second[y]);
        ++x, ++y;
      } else if (run.kind == RunKind::Deleted) {
        ++x;
      } else {
        ++y;
      }
    }
  }
  ASSERT_EQ(x, first.size());
  ASSERT_EQ(y, second.size());
}

} // namespace mirvo::test
