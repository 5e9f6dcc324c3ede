#include "inline/LineProfiles.h"

#include <algorithm>
#include <cassert>

namespace mirvo {
namespace {

// An entry is a bucket and a count of 1 to EntryCounts, as bucket * EntryCounts + count - 1;
// a list holds its buckets in increasing order, a count above EntryCounts spread over entries
// of the same bucket.
constexpr std::uint32_t EntryCounts = 512;
static_assert(LineProfile::CharBuckets * EntryCounts <= 0x10000 &&
                  LineProfile::TokenBuckets * EntryCounts <= 0x10000,
              "a bucket and a count fit in an entry");
// Bit 15 of a profile's entry counts holds a flag: a bucket list has at most 65 535 /
// EntryCounts + 1 entries for each of its buckets, fewer than this in all.
constexpr std::uint16_t FlagBit = 0x8000;

// Appends the entries of buckets counts to entries; their number goes to entryCount.
void AppendCounts(const std::uint16_t* counts, std::size_t buckets,
                  std::vector<std::uint16_t>& entries, std::uint16_t& entryCount) {
  std::size_t added = 0;
  for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
    for (std::uint32_t left = counts[bucket]; left > 0;) {
      const std::uint32_t piece = left < EntryCounts ? left : EntryCounts;
      entries.push_back(static_cast<std::uint16_t>(bucket * EntryCounts + piece - 1));
      left -= piece;
      ++added;
    }
  }
  assert(added < FlagBit);
  entryCount = static_cast<std::uint16_t>(added);
}

// Walks the entries of one bucket list, a bucket's total at a time.
class BucketReader {
public:
  BucketReader(const std::uint16_t* first, std::size_t count) : next(first), end(first + count) {}
  bool Done() const { return next == end; }
  std::uint32_t Bucket() const { return *next / EntryCounts; }
  // The count of bucket (0 when the list lacks it), the reader moved past it.
  std::int32_t Take(std::uint32_t bucket) {
    std::int32_t count = 0;
    while (next != end && *next / EntryCounts == bucket)
      count += static_cast<std::int32_t>(*next++ % EntryCounts) + 1;
    return count;
  }

private:
  const std::uint16_t* next;
  const std::uint16_t* end;
};

// The sum over the buckets of the absolute difference of two lists' counts.
std::int64_t AbsoluteDifference(BucketReader oldBuckets, BucketReader newBuckets) {
  std::int64_t absolute = 0;
  while (!oldBuckets.Done() || !newBuckets.Done()) {
    const std::uint32_t bucket = oldBuckets.Done() ? newBuckets.Bucket()
                                 : newBuckets.Done()
                                     ? oldBuckets.Bucket()
                                     : std::min(oldBuckets.Bucket(), newBuckets.Bucket());
    const std::int32_t delta = oldBuckets.Take(bucket) - newBuckets.Take(bucket);
    absolute += delta < 0 ? -delta : delta;
  }
  return absolute;
}

} // namespace

void LineProfiles::Clear() {
  profiles.clear();
  entries.clear();
}

void LineProfiles::Add(const TokenizedLine& line) {
  const LineProfile dense = ProfileOf(line);
  Profile profile;
  profile.first = entries.size();
  if (dense.counted) {
    AppendCounts(dense.chars.data(), dense.chars.size(), entries, profile.charEntries);
    AppendCounts(dense.tokens.data(), dense.tokens.size(), entries, profile.tokenEntries);
    profile.charEntries |= FlagBit;
  }
  if (dense.byIds)
    profile.tokenEntries |= FlagBit;
  profiles.push_back(profile);
}

bool CannotBeSimilar(const TokenizedLine& oldLine, const LineProfiles& oldProfiles,
                     std::size_t oldIndex, const TokenizedLine& newLine,
                     const LineProfiles& newProfiles, std::size_t newIndex) {
  constexpr std::uint16_t flag = FlagBit;
  const LineProfiles::Profile& oldProfile = oldProfiles.profiles[oldIndex];
  const LineProfiles::Profile& newProfile = newProfiles.profiles[newIndex];
  if (oldLine.line.id == newLine.line.id || !(oldProfile.charEntries & flag) ||
      !(newProfile.charEntries & flag) ||
      (oldProfile.tokenEntries & flag) != (newProfile.tokenEntries & flag))
    return false;
  const auto entriesOf = [](std::uint16_t count) {
    return std::size_t{count} & ~std::size_t{flag};
  };
  const std::size_t oldChars = entriesOf(oldProfile.charEntries);
  const std::size_t newChars = entriesOf(newProfile.charEntries);
  const std::uint16_t* oldEntries = oldProfiles.entries.data() + oldProfile.first;
  const std::uint16_t* newEntries = newProfiles.entries.data() + newProfile.first;
  const std::int64_t tokenAbsolute =
      AbsoluteDifference({oldEntries + oldChars, entriesOf(oldProfile.tokenEntries)},
                         {newEntries + newChars, entriesOf(newProfile.tokenEntries)});
  return BucketDifferencesRuleOut(oldLine, newLine, tokenAbsolute, [&] {
    return AbsoluteDifference({oldEntries, oldChars}, {newEntries, newChars});
  });
}

} // namespace mirvo
