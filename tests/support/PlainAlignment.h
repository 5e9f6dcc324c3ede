#pragma once
// The straightforward form of the edit counts' alignment, kept beside the fast one for the
// tests and the fuzz targets to compare with.

#include "inline/DiffCounts.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace mirvo::test {

// The alignment of the edit counts written out plainly, over any sequence (a string, a
// vector): full cost rows for every split, the single old element matched with the last
// equal new one, the first of equally good crossing columns. The script CountCharEdits and
// CountTokenEdits must give, tie-breaks included, however they fill their rows.
template <class Sequence>
class PlainAlignment {
public:
  PlainAlignment(const Sequence& oldSequence, const Sequence& newSequence)
      : oldSide(oldSequence), newSide(newSequence) {
    Align(0, static_cast<int>(oldSide.size()), 0, static_cast<int>(newSide.size()));
  }
  std::vector<EditOp> ops;

private:
  void Align(int i0, int i1, int j0, int j1) {
    if (i0 == i1) {
      ops.insert(ops.end(), static_cast<std::size_t>(j1 - j0), EditOp::Inserted);
      return;
    }
    if (j0 == j1) {
      ops.insert(ops.end(), static_cast<std::size_t>(i1 - i0), EditOp::Deleted);
      return;
    }
    if (i1 == i0 + 1) {
      int match = j0;
      for (int j = j0 + 1; j < j1; ++j) {
        if (newSide[j] == oldSide[i0])
          match = j;
      }
      for (int j = j0; j < j1; ++j)
        ops.push_back(j != match                  ? EditOp::Inserted
                      : newSide[j] == oldSide[i0] ? EditOp::Equal
                                                  : EditOp::Changed);
      return;
    }
    const int mid = (i0 + i1) / 2;
    // forward[k]: old [i0, mid) against new [j0, j0 + k); reverse[k]: old [mid, i1) against
    // new [j0 + k, j1), from the last row of the table over both ranges reversed.
    const std::vector<int> forward = LastRow(Sequence(oldSide.begin() + i0, oldSide.begin() + mid),
                                             Sequence(newSide.begin() + j0, newSide.begin() + j1));
    const std::vector<int> reverseBack =
        LastRow(Sequence(oldSide.rbegin() + (static_cast<int>(oldSide.size()) - i1),
                         oldSide.rbegin() + (static_cast<int>(oldSide.size()) - mid)),
                Sequence(newSide.rbegin() + (static_cast<int>(newSide.size()) - j1),
                         newSide.rbegin() + (static_cast<int>(newSide.size()) - j0)));
    std::vector<int> reverse(forward.size());
    for (std::size_t k = 0; k < reverse.size(); ++k)
      reverse[k] = reverseBack[reverse.size() - 1 - k];
    std::size_t split = 0;
    for (std::size_t k = 0; k < forward.size(); ++k) {
      if (forward[k] + reverse[k] < forward[split] + reverse[split])
        split = k;
    }
    Align(i0, mid, j0, j0 + static_cast<int>(split));
    Align(mid, i1, j0 + static_cast<int>(split), j1);
  }

  // Row |a| of the full table of a against b.
  static std::vector<int> LastRow(const Sequence& a, const Sequence& b) {
    std::vector<int> row(b.size() + 1), next(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
      row[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
      next[0] = static_cast<int>(i);
      for (std::size_t j = 1; j <= b.size(); ++j)
        next[j] =
            std::min({next[j - 1] + 1, row[j] + 1, row[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      std::swap(row, next);
    }
    return row;
  }

  const Sequence& oldSide;
  const Sequence& newSide;
};

} // namespace mirvo::test
