#pragma once
// The straightforward form of the line similarity test, step by step over both full edit
// scripts, kept beside the fast one for the tests and the fuzz targets to compare with.

#include "inline/DiffCounts.h"
#include "inline/TokenizedLine.h"

#include <cstdint>

namespace mirvo::test {

// The steps that accept a pair from its token script's counts alone, before the proportion
// of edits: a pure insertion, a pure deletion, one changed token among more than two equal.
// n and m are the lines' lengths.
inline bool ShapeStepAccepts(std::int64_t n, std::int64_t m, const DiffCounts& t) {
  if (t.insertedCount > 0 && t.deletedCount == 0 && t.changedCount == 0 && n + m > 20)
    return true;
  if (t.insertedCount == 0 && t.deletedCount > 0 && t.changedCount == 0 && n > 5 && m > 5 &&
      n + m > 20)
    return true;
  return t.insertedCount == 0 && t.deletedCount == 0 && t.changedCount == 1 && t.equalCount > 2;
}

// The whole test: equal ids, then the token steps, then the proportion of character edits.
inline bool StepByStepSimilar(const TokenizedLine& oldLine, const TokenizedLine& newLine) {
  if (oldLine.line.id == newLine.line.id)
    return true;
  const auto n = static_cast<std::int64_t>(oldLine.line.text.size());
  const auto m = static_cast<std::int64_t>(newLine.line.text.size());
  DiffCounts t;
  CountTokenEdits(oldLine.tokens, t, newLine.tokens);
  if (ShapeStepAccepts(n, m, t))
    return true;
  if (t.changedCount + t.deletedCount + t.insertedCount < t.opCount / 3)
    return true;
  DiffCounts c;
  CountCharEdits(oldLine.line.text, c, newLine.line.text);
  return c.changedCount + c.deletedCount + c.insertedCount < c.opCount / 4;
}

} // namespace mirvo::test
