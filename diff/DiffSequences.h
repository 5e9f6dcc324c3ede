#pragma once
// A shortest edit script between two sequences, in linear space.
//
// The method is the bisection of E. W. Myers, "An O(ND) Difference Algorithm and Its
// Variations" (Algorithmica 1, 1986), section 4b: a forward and a backward search run in
// alternation until they meet on a diagonal; the sequences are split at the point the
// backward search reached there and both halves are compared in turn. The common prefix
// and suffix of every level are stripped first.
//
// The run boundaries are part of the result: runs are reported strictly from left to right
// and never merged, so two runs of the same kind can follow each other (the prefix, the
// leaves and the suffix of each level are reported separately).
//
// A checkpoint, called at every level and every few dozen steps of a level's search, may
// end the search by throwing; the exception leaves DiffSequences once every thread of the
// search has finished, and no run is reported after it.

#include "diff/EditRun.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

namespace mirvo {

// The checkpoint of a search that is never ended early.
struct NoCheckpoint {
  void operator()() const {}
};

namespace detail {

// How many steps of a level's search (each one more edit in one direction) pass between two
// checkpoints: each step covers up to its number of diagonals, so a few dozen are
// well under a millisecond on the largest inputs and the checkpoint's own cost is lost in them.
inline constexpr std::int32_t CheckpointSteps = 64;

// Diagonal k holds the points (x, y) with k = N + y - x. F[k] is the largest x the forward
// search reached on k; R[k] the largest u (elements of the first sequence consumed from
// its end) the backward search reached, at the point (N - u, k - u). Negative: not reached.
// Below this many elements of both halves together a level is not worth a thread.
inline constexpr std::int32_t ParallelLength = 2048;

// The room beyond 2 (n + m + 1) elements that the work of a range needs when spawnDepth more
// levels may split into threads: a split on two threads gives each half room of its own.
inline std::size_t SpawnRoom(int spawnDepth) { return (std::size_t{4} << spawnDepth) - 2; }

// The work a range of n and m elements needs.
inline std::size_t WorkSize(std::int32_t n, std::int32_t m, int spawnDepth) {
  return 2 * (static_cast<std::size_t>(n) + static_cast<std::size_t>(m) + 1) +
         SpawnRoom(spawnDepth);
}

// spawnDepth: how many more levels may compare their halves on two threads. work holds at
// least WorkSize(n, m, spawnDepth) elements.
template <class First, class Second, class Same, class Report, class Checkpoint>
std::int32_t DiffRange(First a, std::int32_t n, Second b, std::int32_t m, Same& same,
                       Report& report, Checkpoint& checkpoint, std::int32_t* work, int spawnDepth) {
  checkpoint();
  std::int32_t i = 0;
  while (i < n && i < m && same(a[i], b[i]))
    ++i;
  std::int32_t j = 0;
  while (n - i - j > 0 && m - i - j > 0 && same(a[n - 1 - j], b[m - 1 - j]))
    ++j;
  if (i > 0)
    report(RunKind::Common, i);

  const std::int32_t N = n - i - j;
  const std::int32_t M = m - i - j;
  a += i;
  b += i;

  if (N == 0 || M == 0) {
    if (N > 0)
      report(RunKind::Deleted, N);
    else if (M > 0)
      report(RunKind::Inserted, M);
    if (j > 0)
      report(RunKind::Common, j);
    return N > 0 ? N : M;
  }

  const std::int32_t T = N + M;
  // The two arrays of this level; the halves reuse the storage once the split is known.
  std::int32_t* F = work;
  std::int32_t* R = work + T + 1;
  std::fill(F, F + 2 * (T + 1), -T);
  F[N] = 0;
  R[M] = 0;

  std::int32_t meeting = -1;
  for (std::int32_t h = 0; meeting < 0 && h <= T; ++h) {
    const std::int32_t d = h / 2;
    if (h % CheckpointSteps == CheckpointSteps - 1)
      checkpoint();
    if (h % 2 == 0) {
      // Backward pass.
      const std::int32_t kmin = d <= M ? M - d : (d - M) % 2;
      for (std::int32_t k = kmin; k <= M + d && k <= T; k += 2) {
        if (R[k] < 0)
          continue;
        if (R[k] < N) {
          while (R[k] < k && same(a[N - 1 - R[k]], b[k - 1 - R[k]])) {
            ++R[k];
            if (R[k] >= N)
              break;
          }
        }
        if (R[k] + F[k] >= N) {
          meeting = k;
          break;
        }
        const std::int32_t u = R[k];
        if (u < N && R[k + 1] <= u)
          R[k + 1] = u + 1;
        if (u < k && R[k - 1] < u)
          R[k - 1] = u;
      }
    } else {
      // Forward pass.
      const std::int32_t kmin = d <= N ? N - d : (d - N) % 2;
      for (std::int32_t k = kmin; k <= N + d && k <= T; k += 2) {
        if (F[k] < 0)
          continue;
        if (F[k] - N + k < M) {
          while (F[k] < N && same(a[F[k]], b[F[k] - N + k])) {
            ++F[k];
            if (F[k] - N + k >= M)
              break;
          }
        }
        if (F[k] + R[k] >= N) {
          meeting = k;
          break;
        }
        const std::int32_t x = F[k];
        if (x + k < T && F[k + 1] < x)
          F[k + 1] = x;
        if (x < N && F[k - 1] <= x)
          F[k - 1] = x + 1;
      }
    }
  }

  const std::int32_t u = R[meeting];
  const std::int32_t splitFirst = N - u;
  const std::int32_t splitSecond = meeting - u;

  std::int32_t edits = 0;
  if (spawnDepth > 0 && T >= ParallelLength) {
    // The halves are independent: the first on a thread of its own, its runs kept until the
    // second's are known, so that they are reported in the same order. This level's arrays
    // are done with: the second half works at the start of work, the first after it.
    EditRunList firstRuns, secondRuns;
    std::int32_t firstEdits = 0;
    std::thread firstHalf;
    std::exception_ptr firstFailure; // a checkpoint's exception on the first half's thread
    std::int32_t* const firstWork =
        work + WorkSize(N - splitFirst, M - splitSecond, spawnDepth - 1);
    try {
      firstHalf = std::thread([&] {
        try {
          firstEdits = DiffRange(a, splitFirst, b, splitSecond, same, firstRuns, checkpoint,
                                 firstWork, spawnDepth - 1);
        } catch (...) {
          firstFailure = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had: the first half is compared here, after the second.
    }
    try {
      edits = DiffRange(a + splitFirst, N - splitFirst, b + splitSecond, M - splitSecond, same,
                        secondRuns, checkpoint, work, firstHalf.joinable() ? spawnDepth - 1 : 0);
    } catch (...) {
      // The first half still uses the work arrays and the runs.
      if (firstHalf.joinable())
        firstHalf.join();
      throw;
    }
    if (firstHalf.joinable()) {
      firstHalf.join();
      if (firstFailure)
        std::rethrow_exception(firstFailure);
    } else {
      firstEdits = DiffRange(a, splitFirst, b, splitSecond, same, firstRuns, checkpoint, work, 0);
    }
    for (const EditRun& run : firstRuns.runs)
      report(run.kind, run.length);
    for (const EditRun& run : secondRuns.runs)
      report(run.kind, run.length);
    edits += firstEdits;
  } else {
    edits = DiffRange(a, splitFirst, b, splitSecond, same, report, checkpoint, work, 0);
    edits += DiffRange(a + splitFirst, N - splitFirst, b + splitSecond, M - splitSecond, same,
                       report, checkpoint, work, 0);
  }
  if (j > 0)
    report(RunKind::Common, j);
  return edits;
}

// How many levels of the recursion may split into threads for at most threads at once.
inline int SpawnDepth(unsigned threads) {
  int depth = 0;
  while (depth < 6 && (2u << depth) <= threads)
    ++depth;
  return depth;
}

} // namespace detail

// Compares first with second and reports the runs of a shortest edit script to
// report(RunKind, length). same(x, y) is always called with an element of first as x and
// one of second as y, so it need not be symmetric. Returns the number of inserted and
// deleted elements. checkpoint() is called often (see above) and may throw to end the search.
template <class First, class Second, class Same, class Report, class Checkpoint = NoCheckpoint>
std::int32_t DiffSequences(First first, std::int32_t firstCount, Second second,
                           std::int32_t secondCount, Same same, Report&& report,
                           Checkpoint checkpoint = {}) {
  std::vector<std::int32_t> work(detail::WorkSize(firstCount, secondCount, 0));
  return detail::DiffRange(first, firstCount, second, secondCount, same, report, checkpoint,
                           work.data(), 0);
}

// The same runs, with the halves after the larger splits compared on up to threads threads
// at once (0: as many as the machine runs at once). same is then called from several threads
// and must allow that, and must not throw; so is checkpoint, which may throw. The runs do
// not depend on the number of threads.
template <class First, class Second, class Same, class Report, class Checkpoint = NoCheckpoint>
std::int32_t DiffSequencesInParallel(First first, std::int32_t firstCount, Second second,
                                     std::int32_t secondCount, Same same, Report&& report,
                                     unsigned threads, Checkpoint checkpoint = {}) {
  if (threads == 0)
    threads = std::max(1u, std::thread::hardware_concurrency());
  const int spawnDepth = detail::SpawnDepth(threads);
  std::vector<std::int32_t> work(detail::WorkSize(firstCount, secondCount, spawnDepth));
  return detail::DiffRange(first, firstCount, second, secondCount, same, report, checkpoint,
                           work.data(), spawnDepth);
}

// The same over two whole random-access ranges.
template <class FirstRange, class SecondRange, class Same, class Report>
std::int32_t DiffSequences(const FirstRange& first, const SecondRange& second, Same same,
                           Report&& report) {
  return DiffSequences(std::begin(first), static_cast<std::int32_t>(std::size(first)),
                       std::begin(second), static_cast<std::int32_t>(std::size(second)), same,
                       report);
}

} // namespace mirvo
