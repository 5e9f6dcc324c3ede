/*
 * Splits two sequences where a forward and a reverse search for the shortest script meet, then
 * treats both halves the same way. StraightforwardDiff hands iterators and lengths to
 * StraightforwardRange, which reports runs front to back and returns the number of deleted and
 * inserted elements. Both searches index their entries by the same diagonal, so a meeting shows as
 * a comparison of two numbers.
 */
#pragma once
// The line search in its plainest form, as the tests' reference: the bisection of
// diff/DiffSequences.h written as one recursive function on one thread, without limits,
// local copies or an explicit stack. The engine must report the very runs this does.

#include "diff/EditRun.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mirvo::test {

// Runs reach report unmerged: "ab" against "x" gives Deleted 1 twice, then Inserted 1.
template <class First, class Second, class Same, class Report>
std::int32_t StraightforwardRange(First a, std::int32_t n, Second b, std::int32_t m, Same& same,
                                  Report& report) {
  std::int32_t i = 0;
  while (i < n && i < m && same(a[i], b[i]))
    ++i;
  // Subtracting i keeps an element from matching twice: "aa" against "a" has prefix 1, suffix 0
  // and one deletion.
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

  // Diagonal k is y - x + N for x elements of a and y of b passed, so it lies in 0 to T, starts at
  // N and ends at M. F[k] holds x; R[k] counts elements of a passed from the end. The initial -T
  // marks a diagonal not reached and keeps F[k] + R[k] below N.
  const std::int32_t T = N + M;
  std::vector<std::int32_t> F(static_cast<std::size_t>(T) + 1, -T);
  std::vector<std::int32_t> R(static_cast<std::size_t>(T) + 1, -T);
  F[N] = 0;
  R[M] = 0;
  std::int32_t meeting = -1;
  for (std::int32_t h = 0; meeting < 0 && h <= T; ++h) {
    const std::int32_t d = h / 2;
    if (h % 2 == 0) {
      // A start below 0 becomes 0 or 1 with the parity of M - d. A pass writes only k - 1 and k +
      // 1, so it never overwrites an entry it has yet to read.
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
  F = {};
  R = {};
  std::int32_t edits = StraightforwardRange(a, splitFirst, b, splitSecond, same, report);
  edits += StraightforwardRange(a + splitFirst, N - splitFirst, b + splitSecond, M - splitSecond,
                                same, report);
  if (j > 0)
    report(RunKind::Common, j);
  return edits;
}

// The runs and the count of DiffSequences(first, second, same, report), the plain way.
template <class FirstRange, class SecondRange, class Same, class Report>
std::int32_t StraightforwardDiff(const FirstRange& first, const SecondRange& second, Same same,
                                 Report&& report) {
  return StraightforwardRange(std::begin(first), static_cast<std::int32_t>(std::size(first)),
                              std::begin(second), static_cast<std::int32_t>(std::size(second)),
                              same, report);
}

} // namespace mirvo::test
