#include "view/TimingLineText.h"

#include "listing/MovedBlocks.h"

#include <gtest/gtest.h>

namespace mirvo {
namespace {

// The timing line says when a search for moves met its limit, and where it stopped.
TEST(TimingLineText, NamesASearchForMovesThatMetItsLimit) {
  MovedBlocks whole, stopped, stoppedEdits;
  stopped.searchStopped = true;
  stopped.stoppedAtOldLine = 900;
  stoppedEdits.similarityStopped = true;
  stoppedEdits.similarityStoppedAtOldLine = 12;
  const struct {
    const MovedBlocks& moves;
    const wchar_t* line;
  } cases[] = {
      {whole, L"(12 ms) \r\n"},
      {stopped, L"(12 ms; moved lines were searched for in old lines 1-900 only: too many "
                L"candidate lines to compare) \r\n"},
      {stoppedEdits, L"(12 ms; moved and edited lines were searched for in old lines 1-12 only: "
                     L"too many similar lines to compare) \r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimingLineText(12, DescribeMoveSearchStop(c.moves)), c.line);
}

} // namespace
} // namespace mirvo
