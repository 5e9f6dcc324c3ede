// The sequence difference engine (diff/DiffSequences.h) on two sequences of small numbers
// made from the input. Its first byte chooses the alphabet (few values for many ties) and
// whether the sequences are short (the rest cut in two at its first 0xFF) or long enough for
// the parallel halves: the bytes before the cut repeated, and beside them either the bytes
// after it repeated or the first sequence with those bytes applied to it as edits.
//
// Properties:
// - the runs replay both sequences: every run has a length of at least 1, common runs pair
//   equal elements, and together the runs reach the end of both; the returned count is the
//   number of inserted and deleted elements;
// - the script is a shortest one: on small inputs its count is n + m - 2 LCS, the longest
//   common subsequence taken from a plain dynamic-programming table;
// - the equality is always called with an element of the first sequence first (the two
//   element types here do not convert into each other);
// - the overload over whole ranges gives the runs and the count of DiffSequences, and so
//   does DiffSequencesInParallel with 1 thread, 3, or as many as the machine has, on
//   sequences long enough for its halves to go to threads of their own.

#include "fuzz/FuzzSupport.h"

#include "diff/DiffSequences.h"
#include "diff/EditRun.h"

#include <algorithm>
#include <string>
#include <vector>

namespace mirvo::fuzz {
namespace {

// Elements of the two sequences, of types that do not convert into each other.
struct OldElement {
  int value;
};
struct NewElement {
  int value;
};

struct Same {
  bool operator()(const OldElement& oldElement, const NewElement& newElement) const {
    return oldElement.value == newElement.value;
  }
};

constexpr std::size_t MaxElements = 1600;
// Beyond this many cells the table of the longest common subsequence is left out.
constexpr std::size_t TableCells = std::size_t{1} << 18;

template <class Element>
std::vector<Element> Repeated(Bytes bytes, std::size_t times, int alphabet) {
  std::vector<Element> out;
  for (std::size_t t = 0; t < times && (t == 0 || out.size() + bytes.size() <= MaxElements); ++t) {
    for (std::uint8_t byte : bytes)
      out.push_back({byte % alphabet});
  }
  return out;
}

// The first sequence with edits applied, three bytes each: what, where, which value.
std::vector<NewElement> Edited(const std::vector<OldElement>& first, Bytes edits, int alphabet) {
  std::vector<NewElement> out;
  for (const OldElement& element : first)
    out.push_back({element.value});
  for (std::size_t e = 0; e + 3 <= edits.size(); e += 3) {
    const std::size_t place =
        out.empty() ? 0 : (std::size_t{edits[e + 1]} * 97 + e * 31) % (out.size() + 1);
    const NewElement value{edits[e + 2] % alphabet};
    switch (edits[e] % 3) {
    case 0: out.insert(out.begin() + static_cast<std::ptrdiff_t>(place), value); break;
    case 1:
      if (place < out.size())
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(place));
      break;
    default:
      if (place < out.size())
        out[place] = value;
      break;
    }
  }
  return out;
}

std::int32_t LongestCommonSubsequence(const std::vector<OldElement>& first,
                                      const std::vector<NewElement>& second) {
  std::vector<std::int32_t> row(second.size() + 1, 0), next(second.size() + 1, 0);
  for (std::size_t i = 1; i <= first.size(); ++i) {
    for (std::size_t j = 1; j <= second.size(); ++j)
      next[j] = first[i - 1].value == second[j - 1].value ? row[j - 1] + 1
                                                          : std::max(row[j], next[j - 1]);
    std::swap(row, next);
  }
  return row[second.size()];
}

void CheckRuns(const std::vector<OldElement>& first, const std::vector<NewElement>& second,
               const EditRunList& runs, std::int32_t edits) {
  std::size_t i = 0, j = 0;
  std::int32_t changed = 0;
  for (std::size_t r = 0; r < runs.runs.size(); ++r) {
    const EditRun& run = runs.runs[r];
    const auto length = static_cast<std::size_t>(run.length);
    auto at = [&] { return "run " + std::to_string(r); };
    MIRVO_CHECK(run.length >= 1, at() + " is empty");
    switch (run.kind) {
    case RunKind::Common:
      MIRVO_CHECK(i + length <= first.size() && j + length <= second.size(),
                  at() + " runs past a sequence");
      for (std::size_t k = 0; k < length; ++k)
        MIRVO_CHECK(first[i + k].value == second[j + k].value, at() + " pairs different elements");
      i += length;
      j += length;
      break;
    case RunKind::Inserted:
      MIRVO_CHECK(j + length <= second.size(), at() + " inserts past the second sequence");
      j += length;
      changed += run.length;
      break;
    case RunKind::Deleted:
      MIRVO_CHECK(i + length <= first.size(), at() + " deletes past the first sequence");
      i += length;
      changed += run.length;
      break;
    default: MIRVO_CHECK(false, at() + " has no kind");
    }
  }
  MIRVO_CHECK(i == first.size() && j == second.size(),
              "the runs do not reach the end of both sequences");
  MIRVO_CHECK(changed == edits, "the count " + std::to_string(edits) + " is not the " +
                                    std::to_string(changed) + " inserted and deleted elements");
}

void CheckPair(const std::vector<OldElement>& first, const std::vector<NewElement>& second) {
  const auto n = static_cast<std::int32_t>(first.size());
  const auto m = static_cast<std::int32_t>(second.size());
  EditRunList runs;
  const std::int32_t edits = DiffSequences(first.data(), n, second.data(), m, Same{}, runs);
  CheckRuns(first, second, runs, edits);

  if (first.size() * second.size() <= TableCells) {
    const std::int32_t common = LongestCommonSubsequence(first, second);
    MIRVO_CHECK(edits == n + m - 2 * common,
                std::to_string(edits) + " edits, but the longest common subsequence has " +
                    std::to_string(common) + " of " + std::to_string(n) + " and " +
                    std::to_string(m) + " elements");
  }

  // Below this many elements no half goes to a thread of its own.
  if (n + m < detail::ParallelLength) {
    EditRunList whole;
    MIRVO_CHECK(DiffSequences(first, second, Same{}, whole) == edits && whole.runs == runs.runs,
                "the overload over whole ranges gives other runs");
    return;
  }
  // One thread, one split onto two threads, and as many threads as the machine has.
  for (unsigned threads : {1u, 3u, 0u}) {
    EditRunList parallel;
    const std::int32_t parallelEdits =
        DiffSequencesInParallel(first.data(), n, second.data(), m, Same{}, parallel, threads);
    MIRVO_CHECK(parallelEdits == edits && parallel.runs == runs.runs,
                "DiffSequencesInParallel on " + std::to_string(threads) +
                    " threads gives other runs than DiffSequences");
  }
}

} // namespace
} // namespace mirvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirvo::fuzz;
  if (size < 2)
    return 0;
  const std::uint8_t mode = data[0], repeats = data[1];
  const int alphabet = (mode & 7) == 7 ? 256 : 1 + (mode & 7);
  const auto [firstBytes, secondBytes] = SplitInTwo(Bytes(data + 2, size - 2));
  if ((mode & 0x80) == 0) {
    CheckPair(Repeated<OldElement>(firstBytes, 1, alphabet),
              Repeated<NewElement>(secondBytes, 1, alphabet));
    return 0;
  }
  const auto first = Repeated<OldElement>(firstBytes, 1 + 4u * (repeats & 15), alphabet);
  if (mode & 0x40)
    CheckPair(first, Edited(first, secondBytes, alphabet));
  else
    CheckPair(first, Repeated<NewElement>(secondBytes, 1 + 4u * (repeats >> 4), alphabet));
  return 0;
}
