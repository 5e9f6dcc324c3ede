#pragma once
// A bound on the work of one search of DiffSequences, and the parts of the sequences where the
// search passed it.
//
// The work is counted in units of about a nanosecond of the Release build here: two for a
// diagonal visited in a step of a level's search, one for a pair of elements compared while
// sliding along a diagonal or while stripping a level's common prefix and suffix, one for four
// entries of a level's arrays set up (bench_line_search gives the nanoseconds a unit on file
// pairs: 1.1 to 1.3 on one thread). Each level is
// given a share of the limit (the whole of it at the top); what a level leaves over is shared
// between its halves by their sizes, so the shares, and the runs, do not depend on how many
// threads compare the halves. A level whose search passes its share (or levelWork, when that
// is more) stops searching for the meeting point and splits where its forward or its backward
// search has come furthest from its end, as GNU diff does without --minimal: the script is
// then no longer a shortest one, but every element is still reported once, in order.

#include <cstdint>
#include <limits>
#include <vector>

namespace mirvo {

struct SearchLimit {
  // The work the search may do to find a shortest script: by default, any.
  std::int64_t work = std::numeric_limits<std::int64_t>::max();
  // The work every level may do, also once the search is past the limit above: it bounds the
  // search of each level that splits by the heuristic.
  std::int64_t levelWork = std::numeric_limits<std::int64_t>::max();
  // Not a limit but when threads pay: the halves of a level whose own search did less work
  // than this (about a millisecond) are compared on its thread, one after the other. Their
  // searches mostly do less than the level's, and starting a thread for one costs about a
  // tenth of a millisecond.
  std::int64_t threadWork = std::int64_t{1} << 20;
};

// The middle of a level that split by the heuristic: the elements from firstStart and
// secondStart (from 0) on, firstCount and secondCount of them (at least 1 each).
struct SearchRange {
  std::int32_t firstStart = 0, firstCount = 0;
  std::int32_t secondStart = 0, secondCount = 0;

  friend bool operator==(const SearchRange&, const SearchRange&) = default;
};

// What a search with a limit reports beyond its runs.
struct SearchOutcome {
  // The middle of every level that split by the heuristic and lies in no other such level,
  // in order along the sequences.
  std::vector<SearchRange> approximated;
  // The work all levels did, in the units above.
  std::int64_t work = 0;
};

} // namespace mirvo
