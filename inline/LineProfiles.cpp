/*
 * Records, for each line of a block, how many of its characters and tokens fall in each bucket,
 * and uses those counts to reject pairs of lines without an edit script. Reserve chooses between
 * whole and compact profiles, Add appends in that form, and CannotBeSimilar reads both sides in
 * it. A compact profile holds a bitmap of filled buckets and an offset into one byte vector shared
 * by all lines, so a count is found by its rank among the set bits.
 */
#include "inline/LineProfiles.h"

#include "inline/BitCount.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace mirvo {
namespace {

constexpr std::uint64_t CountedBit = std::uint64_t{1} << 63;
constexpr std::uint64_t ByIdsBit = std::uint64_t{1} << 62;
// ByIdsBit - 1 sets bits 0 to 61, so the mask strips both flags from an offset.
constexpr std::uint64_t FirstBits = ByIdsBit - 1;
// A line of at most this many characters has no count above it: a byte a count.
constexpr std::size_t ByteCountLength = 255;

static_assert(LineProfile::CharBuckets == 128 && LineProfile::TokenBuckets == 64,
              "two words of character buckets, one of token buckets");

// The counts of one line's profile.
class Counts {
public:
  Counts(const std::uint8_t* first, bool bytes) : start(first), wide(!bytes) {}
  // The count of the bucket of this rank among the line's buckets that hold something.
  std::int64_t At(int rank) const {
    if (!wide)
      return start[rank];
    std::uint16_t count;
    // A two-byte count can start at an odd offset, after a line with an odd number of one-byte
    // counts, so it is copied and not read through a cast pointer.
    std::memcpy(&count, start + 2 * rank, sizeof count);
    return count;
  }

private:
  // Points into the vector of counts without owning it; an Add that grows the vector would leave
  // it dangling.
  const std::uint8_t* start;
  bool wide;
};

// The sum over the buckets of words first .. last - 1 of the smaller of the two lines'
// counts; the ranks of word first's buckets start at oldRank and newRank.
std::int64_t CommonCounts(const LineProfiles::Profile& oldProfile, const Counts& oldCounts,
                          const LineProfiles::Profile& newProfile, const Counts& newCounts,
                          int first, int last, int oldRank, int newRank) {
  std::int64_t common = 0;
  for (int word = first; word < last; ++word) {
    const std::uint64_t oldBits = oldProfile.buckets[word], newBits = newProfile.buckets[word];
    for (std::uint64_t both = oldBits & newBits; both != 0; both &= both - 1) {
      // both & (~both + 1) isolates the lowest shared bucket, and less 1 it masks those before it.
      // With old bits 1101 and new bits 1010, both is 1000 and below 0111: the count is at old
      // rank 2 and new rank 1.
      const std::uint64_t below = (both & (~both + 1)) - 1; // the buckets before the lowest
      common += std::min(oldCounts.At(oldRank + CountBits(oldBits & below)),
                         newCounts.At(newRank + CountBits(newBits & below)));
    }
    // The ranks pass all of a line's filled buckets in this word, not just the shared ones, since
    // each of them has a stored count.
    oldRank += CountBits(oldBits);
    newRank += CountBits(newBits);
  }
  return common;
}

} // namespace

// The chosen form stays as it was until the next Reserve.
void LineProfiles::Clear() {
  wholeProfiles.clear();
  profiles.clear();
  counts.clear();
}

void LineProfiles::Reserve(std::size_t lines, std::size_t blockLines) {
  // This flag also decides which vector Size and CannotBeSimilar read, so change it only while no
  // lines are held.
  whole = blockLines <= WholeProfileLines;
  if (whole)
    wholeProfiles.reserve(lines);
  else
    profiles.reserve(lines);
}

void LineProfiles::Add(const TokenizedLine& line) {
  if (whole) {
    wholeProfiles.push_back(ProfileOf(line));
    return;
  }
  const LineProfile dense = ProfileOf(line);
  Profile profile;
  // Taken before any count is appended, so it is the position of this line's first one.
  profile.first = counts.size();
  assert(profile.first <= FirstBits);
  // The width is not stored: CannotBeSimilar derives it again from the text's length, so both
  // places must use the same limit.
  const bool bytes = line.line.text.size() <= ByteCountLength;
  auto add = [&](std::uint16_t count, std::size_t bucket) {
    if (count == 0)
      return;
    profile.buckets[bucket / 64] |= std::uint64_t{1} << (bucket % 64);
    if (bytes) {
      counts.push_back(static_cast<std::uint8_t>(count));
    } else {
      std::uint8_t two[2];
      std::memcpy(two, &count, sizeof two);
      counts.insert(counts.end(), two, two + 2);
    }
  };
  if (dense.counted) {
    // Characters go before tokens, both in ascending order, because a count's position must equal
    // its bucket's rank in the bitmap.
    for (std::size_t bucket = 0; bucket < LineProfile::CharBuckets; ++bucket)
      add(dense.chars[bucket], bucket);
    for (std::size_t bucket = 0; bucket < LineProfile::TokenBuckets; ++bucket)
      add(dense.tokens[bucket], LineProfile::CharBuckets + bucket);
    profile.first |= CountedBit;
  }
  if (dense.byIds)
    profile.first |= ByIdsBit;
  profiles.push_back(profile);
}

bool CannotBeSimilar(const TokenizedLine& oldLine, const LineProfiles& oldProfiles,
                     std::size_t oldIndex, const TokenizedLine& newLine,
                     const LineProfiles& newProfiles, std::size_t newIndex) {
  if (oldProfiles.whole && newProfiles.whole)
    return CannotBeSimilar(oldLine, oldProfiles.wholeProfiles[oldIndex], newLine,
                           newProfiles.wholeProfiles[newIndex]);
  assert(!oldProfiles.whole && !newProfiles.whole);
  const LineProfiles::Profile& oldProfile = oldProfiles.profiles[oldIndex];
  const LineProfiles::Profile& newProfile = newProfiles.profiles[newIndex];
  // Equal ids mean similar lines, an uncounted line has no counts to compare, and buckets filled
  // by ids do not correspond to buckets filled by text. None of these pairs may be rejected.
  if (oldLine.line.id == newLine.line.id || !(oldProfile.first & CountedBit) ||
      !(newProfile.first & CountedBit) ||
      (oldProfile.first & ByIdsBit) != (newProfile.first & ByIdsBit))
    return false;
  const auto oldLength = static_cast<std::int64_t>(oldLine.line.text.size());
  const auto newLength = static_cast<std::int64_t>(newLine.line.text.size());
  const Counts oldCounts(oldProfiles.counts.data() + (oldProfile.first & FirstBits),
                         oldLength <= static_cast<std::int64_t>(ByteCountLength));
  const Counts newCounts(newProfiles.counts.data() + (newProfile.first & FirstBits),
                         newLength <= static_cast<std::int64_t>(ByteCountLength));
  // Every element is in one bucket: the sum of the absolute differences is both lines'
  // elements less twice the smaller counts of the buckets both hold.
  const int oldCharBuckets = CountBits(oldProfile.buckets[0]) + CountBits(oldProfile.buckets[1]);
  const int newCharBuckets = CountBits(newProfile.buckets[0]) + CountBits(newProfile.buckets[1]);
  const auto oldTokens = static_cast<std::int64_t>(TokenCount(oldLine));
  const auto newTokens = static_cast<std::int64_t>(TokenCount(newLine));
  // For bucket counts 3, 2, 0 against 1, 2, 4 this gives 5 + 7 - 2 * (1 + 2) = 6, the same as 2 +
  // 0 + 4. Word 2 holds the token buckets, whose ranks start after all of the line's character
  // buckets.
  const std::int64_t tokenAbsolute = oldTokens + newTokens -
                                     2 * CommonCounts(oldProfile, oldCounts, newProfile, newCounts,
                                                      2, 3, oldCharBuckets, newCharBuckets);
  return BucketDifferencesRuleOut(oldLine, newLine, tokenAbsolute, [&] {
    return oldLength + newLength -
           2 * CommonCounts(oldProfile, oldCounts, newProfile, newCounts, 0, 2, 0, 0);
  });
}

} // namespace mirvo
