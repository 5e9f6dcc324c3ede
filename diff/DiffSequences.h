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
// A search may be given a limit on its work (diff/SearchLimit.h); past it, levels split by a
// heuristic and the script may be longer than a shortest one. Without one, every script is a
// shortest one.
//
// A checkpoint, called at every level and every few dozen steps of a level's search, may
// end the search by throwing; the exception leaves DiffSequences once every thread of the
// search has finished, and no run is reported after it.

#include "diff/EditRun.h"
#include "diff/SearchLimit.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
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

// Below this many elements of both halves together a level is not worth a thread (nor below
// SearchLimit::threadWork of its own search's work).
inline constexpr std::int32_t ParallelLength = 2048;

// The room beyond 2 (n + m + 1) elements that the work of a range needs when spawnDepth more
// levels may split into threads: a split on two threads gives each half room of its own.
inline std::size_t SpawnRoom(int spawnDepth) { return (std::size_t{4} << spawnDepth) - 2; }

// The work a range of n and m elements needs.
inline std::size_t WorkSize(std::int32_t n, std::int32_t m, int spawnDepth) {
  return 2 * (static_cast<std::size_t>(n) + static_cast<std::size_t>(m) + 1) +
         SpawnRoom(spawnDepth);
}

// What one search shares among its levels and threads: its limit, where the levels that split
// by the heuristic are noted, and the starts of both sequences, from which their places count.
template <class First, class Second>
struct SearchShared {
  First firstStart;
  Second secondStart;
  SearchLimit limit;
  std::vector<SearchRange> approximated;
  std::mutex notes;
  std::atomic<std::int64_t> work = 0;

  void Note(First a, std::int32_t n, Second b, std::int32_t m) {
    const std::lock_guard<std::mutex> lock(notes);
    approximated.push_back({static_cast<std::int32_t>(a - firstStart), n,
                            static_cast<std::int32_t>(b - secondStart), m});
  }
};

// Where a level splits (splitFirst elements of the first sequence, splitSecond of the second
// before the point), whether by the heuristic, and the work its search did.
struct Split {
  std::int32_t first = 0, second = 0;
  bool heuristic = false;
  std::int64_t work = 0;
};

// What one pass did on a part of its diagonals.
struct PassPart {
  std::int32_t meeting = -1; // the first diagonal of the part where the searches met
  std::int32_t point = 0;    // there, the backward search's u
  std::int64_t slid = 0;     // pairs compared in slides, up to the meeting when there is one
  std::int32_t edge = -1;    // what the part's first diagonal gives the one below it
};

// Where the short steps of a pass stopped: the diagonal, and whether the searches met there.
struct ShortStepsEnd {
  std::int32_t k;
  bool met;
};

// The steps of a pass (see RunPass) from diagonal k on, as long as each point lies inside the
// rectangle and does not slide, so that it reaches both neighbours: most points of a long pass.
// Stops on the first diagonal (up to k1 + 2) that is not so, or where the searches met.
template <bool Backward, class First, class Second, class Same>
ShortStepsEnd RunShortSteps(First a, std::int32_t N, Second b, std::int32_t M, Same& same,
                            std::int32_t* F, std::int32_t* R, std::int32_t k, std::int32_t k1) {
  // The places as wide as pointers, the bounds unsigned: a point not reached (negative) is
  // past every bound.
  const auto n = static_cast<std::size_t>(N);
  for (; k <= k1; k += 2) {
    if constexpr (Backward) {
      // The point (N - u, k - u); it is inside when u < N and k - u > 0.
      const std::ptrdiff_t u = R[k];
      const std::ptrdiff_t before = k - 1 - u;
      if (static_cast<std::size_t>(u) >= n || before < 0 ||
          same(a[static_cast<std::ptrdiff_t>(N) - 1 - u], b[before]))
        return {k, false};
      if (u + F[k] >= N)
        return {k, true};
      R[k + 1] = std::max(R[k + 1], static_cast<std::int32_t>(u + 1));
      R[k - 1] = std::max(R[k - 1], static_cast<std::int32_t>(u));
    } else {
      // The point (x, x - N + k); it is inside when x < N and its y < M.
      const std::ptrdiff_t x = F[k];
      const std::ptrdiff_t y = x + (k - N);
      if (static_cast<std::size_t>(x) >= n || y >= M || same(a[x], b[y]))
        return {k, false};
      if (x + R[k] >= N)
        return {k, true};
      F[k + 1] = std::max(F[k + 1], static_cast<std::int32_t>(x));
      F[k - 1] = std::max(F[k - 1], static_cast<std::int32_t>(x + 1));
    }
  }
  return {k, false};
}

// One pass of a level's search (backward or forward) over the diagonals k0, k0 + 2, ... k1:
// each point slides along its diagonal, is tested for the meeting, and spreads to its two
// neighbours. The neighbours are of the other parity, which no other diagonal of the pass
// reads, so parts of a pass may run at once; a part that does not own the diagonal below its
// first (ownsEdge false) leaves what it would give it in edge, to be taken after the pass.
template <bool Backward, class First, class Second, class Same>
void RunPass(First a, std::int32_t N, Second b, std::int32_t M, Same& same, std::int32_t* F,
             std::int32_t* R, std::int32_t k0, std::int32_t k1, bool ownsEdge, PassPart& part) {
  const std::int32_t T = N + M;
  std::int64_t slid = 0;
  std::int32_t* const own = Backward ? R : F;
  std::int32_t edge = -1;
  // The diagonal below k takes value if it is further.
  auto spreadBelow = [&](std::int32_t k, std::int32_t value) {
    if (k == k0 && !ownsEdge)
      edge = std::max(edge, value);
    else
      own[k - 1] = std::max(own[k - 1], value);
  };
  for (std::int32_t k = k0; k <= k1; k += 2) {
    if (k > k0 || ownsEdge) {
      const ShortStepsEnd end = RunShortSteps<Backward>(a, N, b, M, same, F, R, k, k1);
      k = end.k;
      if (end.met) {
        part = {k, R[k], slid, edge}; // no slide: the backward point as it was
        return;
      }
      if (k > k1)
        break;
    }
    if constexpr (Backward) {
      std::int32_t u = R[k];
      if (u < 0)
        continue;
      if (u < N && u < k && same(a[N - 1 - u], b[k - 1 - u])) {
        // Slide while the elements before the point are equal.
        const std::int32_t from = u;
        do
          ++u;
        while (u < N && u < k && same(a[N - 1 - u], b[k - 1 - u]));
        R[k] = u;
        slid += u - from;
      }
      if (u + F[k] >= N) {
        part = {k, u, slid, edge};
        return;
      }
      // One more element of the first sequence consumed, or one more of the second; a
      // diagonal keeps the point furthest along it (branch-free: which one it is rarely
      // follows a pattern).
      if (u < N)
        R[k + 1] = std::max(R[k + 1], u + 1);
      if (u < k)
        spreadBelow(k, u);
    } else {
      std::int32_t x = F[k];
      if (x < 0)
        continue;
      if (x - N + k < M && x < N && same(a[x], b[x - N + k])) {
        // Slide while the elements after the point are equal.
        const std::int32_t from = x;
        do
          ++x;
        while (x - N + k < M && x < N && same(a[x], b[x - N + k]));
        F[k] = x;
        slid += x - from;
      }
      if (x + R[k] >= N) {
        // The split is the backward search's point on the diagonal.
        part = {k, R[k], slid, edge};
        return;
      }
      if (x + k < T)
        F[k + 1] = std::max(F[k + 1], x);
      if (x < N)
        spreadBelow(k, x + 1);
    }
  }
  part = {-1, 0, slid, edge};
}

// Threads that take the upper parts of each long pass of one level's search: a pass is
// posted, the poster runs its first part and then waits for each helper's; a part a helper has
// not begun by then the poster runs itself, so a helper that the system does not run soon
// costs little.
class PassHelpers {
public:
  // Starts up to count threads (as many as can be had).
  explicit PassHelpers(int count) : helpers(new Helper[static_cast<std::size_t>(count)]) {
    for (; started < count; ++started) {
      try {
        helpers[started].thread = std::thread([this, index = started] { Serve(index); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  ~PassHelpers() {
    for (int index = 0; index < started; ++index) {
      helpers[index].state.store(Quit, std::memory_order_release);
      helpers[index].thread.join();
    }
  }
  PassHelpers(const PassHelpers&) = delete;
  PassHelpers& operator=(const PassHelpers&) = delete;

  // How many threads help.
  int Count() const { return started; }

  // Runs part(0) here and part(1) to part(parts - 1) on the helpers, or here for those a
  // helper has not taken; parts is at most Count() + 1.
  template <class Part>
  void Run(int parts, Part& part) {
    job = &part;
    call = [](void* posted, int index) { (*static_cast<Part*>(posted))(index); };
    for (int index = 0; index + 1 < parts; ++index)
      helpers[index].state.store(Posted, std::memory_order_release);
    part(0);
    for (int index = 0; index + 1 < parts; ++index) {
      std::atomic<int>& state = helpers[index].state;
      int expected = Posted;
      if (state.compare_exchange_strong(expected, Idle, std::memory_order_acq_rel)) {
        part(index + 1);
        continue;
      }
      for (int spins = 0; state.load(std::memory_order_acquire) != Done; ++spins)
        if (spins > 64)
          std::this_thread::yield();
      state.store(Idle, std::memory_order_relaxed);
    }
  }

private:
  enum : int { Idle, Posted, Taken, Done, Quit };

  // On a cache line of its own: each helper's state is read in a loop.
  struct alignas(64) Helper {
    std::atomic<int> state = Idle;
    std::thread thread;
  };

  void Serve(int index) {
    std::atomic<int>& state = helpers[index].state;
    for (int spins = 0;; ++spins) {
      int expected = Posted;
      if (state.compare_exchange_weak(expected, Taken, std::memory_order_acq_rel)) {
        call(job, index + 1);
        state.store(Done, std::memory_order_release);
        spins = 0;
      } else if (expected == Quit) {
        return;
      } else if (spins > 64) {
        std::this_thread::yield();
      }
    }
  }

  std::unique_ptr<Helper[]> helpers;
  int started = 0;
  void* job = nullptr;
  void (*call)(void*, int) = nullptr;
};

// A level of at least this many elements may have helpers for its passes, and a pass gives
// each part at least this many diagonals: a pass takes a few nanoseconds a diagonal, the
// hand-over well under a microsecond.
inline constexpr std::int32_t HelpedLength = 1 << 14;
inline constexpr std::int32_t HelpedDiagonals = 1 << 10;

// The split of a level of N and M elements (both at least 1, no common first or last
// element): the meeting point of the two searches or, once the search's work passes
// allowance, the point one of them has come furthest. work holds at least 2 (N + M + 1)
// elements. helpers: how many more threads may share the long passes (the same split).
//
// Diagonal k holds the points (x, y) with k = N + y - x. F[k] is the largest x the forward
// search reached on k; R[k] the largest u (elements of the first sequence consumed from
// its end) the backward search reached, at the point (N - u, k - u). Negative: not reached.
template <class First, class Second, class Same, class Checkpoint>
Split FindSplit(First a, std::int32_t N, Second b, std::int32_t M, Same& same,
                Checkpoint& checkpoint, std::int32_t* work, std::int64_t allowance, int helpers) {
  const std::int32_t T = N + M;
  std::int32_t* const F = work;
  std::int32_t* const R = work + T + 1;
  std::fill(F, F + 2 * (T + 1), -T);
  F[N] = 0;
  R[M] = 0;
  const std::int64_t setUp = (T + 1) / 2; // the arrays' entries, four a unit
  std::int64_t spent = setUp;
  // The helpers are started with the first pass long enough to share: most levels, even
  // long ones, meet before that.
  std::optional<PassHelpers> helping;
  const int mayHelp = T >= HelpedLength ? helpers : 0;

  // One pass over the diagonals kmin, kmin + 2, ... kmax; the first meeting there, if any.
  constexpr int MostParts = 64;
  auto pass = [&]<bool Backward>(std::int32_t kmin, std::int32_t kmax) -> PassPart {
    const std::int32_t count = (kmax - kmin) / 2 + 1;
    int parts = std::min({mayHelp + 1, count / HelpedDiagonals, MostParts});
    if (parts >= 2) {
      if (!helping)
        helping.emplace(mayHelp);
      parts = std::min(parts, helping->Count() + 1);
    }
    if (parts < 2) {
      PassPart whole;
      RunPass<Backward>(a, N, b, M, same, F, R, kmin, kmax, true, whole);
      return whole;
    }
    // Part p: the diagonals from the (count * p / parts)-th on.
    auto first = [&](int p) {
      return kmin + 2 * static_cast<std::int32_t>(std::int64_t{count} * p / parts);
    };
    std::array<PassPart, MostParts> done;
    auto part = [&](int p) {
      RunPass<Backward>(a, N, b, M, same, F, R, first(p), first(p + 1) - 2, p == 0, done[p]);
    };
    helping->Run(parts, part);
    // As on one thread: the first meeting, and the slides up to it.
    std::int64_t slid = 0;
    std::int32_t* const own = Backward ? R : F;
    for (int p = 0; p < parts; ++p) {
      slid += done[p].slid;
      if (done[p].meeting >= 0) {
        done[p].slid = slid;
        return done[p];
      }
      if (p > 0 && done[p].edge >= 0)
        own[first(p) - 1] = std::max(own[first(p) - 1], done[p].edge);
    }
    return {-1, 0, slid, -1};
  };

  std::int32_t h = 0;
  for (; h <= T; ++h) {
    const std::int32_t d = h / 2;
    if (h % CheckpointSteps == CheckpointSteps - 1)
      checkpoint();
    const bool backward = h % 2 == 0;
    const std::int32_t kmin = backward ? (d <= M ? M - d : (d - M) % 2)
                                       : (d <= N ? N - d : (d - N) % 2);
    const std::int32_t kmax = std::min((backward ? M : N) + d, T);
    const PassPart done = backward ? pass.template operator()<true>(kmin, kmax)
                                   : pass.template operator()<false>(kmin, kmax);
    if (done.meeting >= 0)
      return {N - done.point, done.meeting - done.point, false,
              spent + done.slid + (done.meeting - kmin) + 2};
    spent += done.slid + (kmax - kmin) + 2; // two units a diagonal
    // The allowance is for the search's steps: a level past the limit still takes as many
    // as levelWork allows, so that its split is far enough from its start.
    if (!backward && spent - setUp > allowance)
      break;
  }

  // Past the allowance: the point furthest from its end, the forward search's on a tie. The
  // points one step beyond the last pass count too, but not the far end itself (where that
  // step would have met), nor the level's own start: the halves are both smaller than the
  // level. After the first pair of passes, a point one step from an end is there.
  const std::int32_t d = h / 2;
  Split split{0, 0, true, spent};
  std::int64_t best = 0;
  for (std::int32_t k = std::max(0, N - d - 1); k <= std::min(T, N + d + 1); ++k) {
    const std::int32_t x = F[k];
    const std::int64_t reached = 2 * std::int64_t{x} - N + k;
    if (x >= 0 && reached > best && reached < T) {
      best = reached;
      split.first = x;
      split.second = x - N + k;
    }
  }
  for (std::int32_t k = std::max(0, M - d - 1); k <= std::min(T, M + d + 1); ++k) {
    const std::int32_t u = R[k];
    const std::int64_t reached = 2 * std::int64_t{u} + M - k;
    if (u >= 0 && reached > best && reached < T) {
      best = reached;
      split.first = N - u;
      split.second = k - u;
    }
  }
  split.work += 4 * std::int64_t{d} + 6; // the diagonals looked at, a unit each
  return split;
}

// What is left of a level's share after its own work, for the half of size part of the
// level's total: the shares of the halves add up to what is left.
inline std::int64_t ShareOf(std::int64_t left, std::int32_t part, std::int32_t total) {
  if (left <= 0)
    return 0;
  return left / total * part + left % total * part / total;
}

// Compares the range and reports its runs. spawnDepth: how many more levels may compare their
// halves on two threads. work holds at least WorkSize(n, m, spawnDepth) elements. budget: the
// work this range may do towards a shortest script.
template <class First, class Second, class Same, class Report, class Checkpoint>
std::int32_t DiffRange(First a, std::int32_t n, Second b, std::int32_t m, Same& same,
                       Report& report, Checkpoint& checkpoint, std::int32_t* work, int spawnDepth,
                       std::int64_t budget, SearchShared<First, Second>& shared) {
  // The levels still to compare, the last one next; a level's halves go on it as two entries,
  // the first half on top, after an entry for its common suffix (one with count -1). So the
  // runs come in the order of a recursion, without its depth on the call stack.
  struct Pending {
    First a;
    Second b;
    std::int32_t n, m; // n -1: the common suffix of m elements
    std::int64_t budget;
  };
  std::vector<Pending> pending;
  std::int32_t edits = 0;
  for (;;) {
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
      edits += N > 0 ? N : M;
      shared.work += i + j;
    } else {
      const std::int32_t T = N + M;
      const Split split = FindSplit(a, N, b, M, same, checkpoint, work,
                                    std::max(budget - i - j, shared.limit.levelWork),
                                    (1 << spawnDepth) - 1);
      if (split.heuristic)
        shared.Note(a, N, b, M);
      shared.work += i + j + split.work;
      const std::int64_t left = budget - i - j - split.work;
      const std::int64_t firstBudget = ShareOf(left, split.first + split.second, T);
      const std::int64_t secondBudget = ShareOf(left, T - split.first - split.second, T);
      if (spawnDepth > 0 && T >= ParallelLength && split.work >= shared.limit.threadWork) {
        // The halves are independent: the first on a thread of its own, its runs kept until
        // the second's are known, so that they are reported in the same order. This level's
        // arrays are done with: the second half works at the start of work, the first after
        // it.
        EditRunList firstRuns, secondRuns;
        std::int32_t firstEdits = 0, secondEdits = 0;
        std::thread firstHalf;
        std::exception_ptr firstFailure; // a checkpoint's exception on the first half's thread
        std::int32_t* const firstWork =
            work + WorkSize(N - split.first, M - split.second, spawnDepth - 1);
        try {
          firstHalf = std::thread([&] {
            try {
              firstEdits = DiffRange(a, split.first, b, split.second, same, firstRuns, checkpoint,
                                     firstWork, spawnDepth - 1, firstBudget, shared);
            } catch (...) {
              firstFailure = std::current_exception();
            }
          });
        } catch (const std::system_error&) {
          // No thread to be had: the first half is compared here, after the second.
        }
        try {
          secondEdits = DiffRange(a + split.first, N - split.first, b + split.second,
                                  M - split.second, same, secondRuns, checkpoint, work,
                                  firstHalf.joinable() ? spawnDepth - 1 : 0, secondBudget, shared);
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
          firstEdits = DiffRange(a, split.first, b, split.second, same, firstRuns, checkpoint, work,
                                 0, firstBudget, shared);
        }
        for (const EditRun& run : firstRuns.runs)
          report(run.kind, run.length);
        for (const EditRun& run : secondRuns.runs)
          report(run.kind, run.length);
        if (j > 0)
          report(RunKind::Common, j);
        edits += firstEdits + secondEdits;
      } else {
        if (j > 0)
          pending.push_back({a + N, b + M, -1, j, 0});
        pending.push_back(
            {a + split.first, b + split.second, N - split.first, M - split.second, secondBudget});
        pending.push_back({a, b, split.first, split.second, firstBudget});
      }
    }
    spawnDepth = 0;
    for (;;) {
      if (pending.empty())
        return edits;
      const Pending next = pending.back();
      pending.pop_back();
      if (next.n >= 0) {
        a = next.a;
        b = next.b;
        n = next.n;
        m = next.m;
        budget = next.budget;
        break;
      }
      report(RunKind::Common, next.m);
    }
  }
}

// How many levels of the recursion may split into threads for at most threads at once.
inline int SpawnDepth(unsigned threads) {
  int depth = 0;
  while (depth < 6 && (2u << depth) <= threads)
    ++depth;
  return depth;
}

// The parts noted by the levels that split by the heuristic, in order, without those inside
// another (the halves of such a level may split so too).
inline void KeepOutermost(std::vector<SearchRange>& ranges) {
  std::sort(ranges.begin(), ranges.end(), [](const SearchRange& x, const SearchRange& y) {
    if (x.firstStart != y.firstStart)
      return x.firstStart < y.firstStart;
    if (x.secondStart != y.secondStart)
      return x.secondStart < y.secondStart;
    return x.firstCount + x.secondCount > y.firstCount + y.secondCount;
  });
  std::vector<SearchRange> outermost;
  for (const SearchRange& range : ranges) {
    if (!outermost.empty()) {
      const SearchRange& last = outermost.back();
      if (range.firstStart + range.firstCount <= last.firstStart + last.firstCount &&
          range.secondStart + range.secondCount <= last.secondStart + last.secondCount &&
          range.secondStart >= last.secondStart)
        continue;
    }
    outermost.push_back(range);
  }
  ranges = std::move(outermost);
}

template <class First, class Second, class Same, class Report, class Checkpoint>
std::int32_t Search(First first, std::int32_t firstCount, Second second, std::int32_t secondCount,
                    Same& same, Report& report, int spawnDepth, Checkpoint& checkpoint,
                    const SearchLimit& limit, SearchOutcome* outcome) {
  std::vector<std::int32_t> work(WorkSize(firstCount, secondCount, spawnDepth));
  SearchShared<First, Second> shared{first, second, limit, {}, {}, 0};
  const std::int32_t edits = DiffRange(first, firstCount, second, secondCount, same, report,
                                       checkpoint, work.data(), spawnDepth, limit.work, shared);
  if (outcome != nullptr) {
    KeepOutermost(shared.approximated);
    outcome->approximated = std::move(shared.approximated);
    outcome->work = shared.work;
  }
  return edits;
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
  return detail::Search(first, firstCount, second, secondCount, same, report, 0, checkpoint,
                        SearchLimit{}, nullptr);
}

// The same runs, with the halves after the larger splits compared on up to threads threads
// at once (0: as many as the machine runs at once), and the long steps of the larger levels'
// searches cut in parts for as many threads as they may use. same is then called from several
// threads and must allow that, and must not throw; so is checkpoint, which may throw. The runs do
// not depend on the number of threads.
//
// Past limit, the levels split by the heuristic of diff/SearchLimit.h; outcome, when given,
// hears where and how much work the search did. The runs, and these parts, do not depend on
// the number of threads either.
template <class First, class Second, class Same, class Report, class Checkpoint = NoCheckpoint>
std::int32_t DiffSequencesInParallel(First first, std::int32_t firstCount, Second second,
                                     std::int32_t secondCount, Same same, Report&& report,
                                     unsigned threads, Checkpoint checkpoint = {},
                                     const SearchLimit& limit = {},
                                     SearchOutcome* outcome = nullptr) {
  if (threads == 0)
    threads = std::max(1u, std::thread::hardware_concurrency());
  return detail::Search(first, firstCount, second, secondCount, same, report,
                        detail::SpawnDepth(threads), checkpoint, limit, outcome);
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
