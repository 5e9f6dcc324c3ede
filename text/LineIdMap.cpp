#include "text/LineIdMap.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace mirvo {
namespace {

// Reads a text in its normalised form, one character at a time.
class NormalisedReader {
public:
  // afterCharacter: text follows a character other than a space of the same form, so that
  // a run of spaces at its start counts.
  explicit NormalisedReader(std::u16string_view text, bool afterCharacter = false)
      : position(text.data()), end(text.data() + text.size()), started(afterCharacter) {}

  // The next character of the normalised form; -1 at its end.
  std::int32_t Next() {
    while (position != end) {
      const char16_t c = *position;
      if (c == u' ') {
        ++position;
        spaceWaiting = started;
        continue;
      }
      if (spaceWaiting) {
        // The run of spaces before c is one space; c itself comes next time.
        spaceWaiting = false;
        return u' ';
      }
      ++position;
      started = true;
      return c;
    }
    return -1; // spaces at the end are not part of it
  }

private:
  const char16_t* position;
  const char16_t* end;
  bool started;              // a character other than a space has been read
  bool spaceWaiting = false; // spaces were passed over since the last character
};

// Four code units read as one word, the first in the low bits: the high bit of each unit
// that equals the unit in pattern (four copies of it), and no other bit.
std::uint64_t UnitsEqual(std::uint64_t units, std::uint64_t pattern) {
  constexpr std::uint64_t Lows = 0x7FFF7FFF7FFF7FFFu, Highs = 0x8000800080008000u;
  const std::uint64_t v = units ^ pattern;
  // A unit's high bit in nonzero is set exactly when the unit of v is not 0.
  const std::uint64_t nonzero = ((v & Lows) + Lows) | v;
  return ~nonzero & Highs;
}

// Where text's leading spaces end: four at a time through an indentation.
const char16_t* SkipLeadingSpaces(std::u16string_view text) {
  const char16_t* position = text.data();
  const char16_t* const end = position + text.size();
  for (; end - position >= 4; position += 4) {
    std::uint64_t four;
    std::memcpy(&four, position, sizeof four);
    if (four != 0x0020002000200020u)
      break;
  }
  while (position != end && *position == u' ')
    ++position;
  return position;
}

// The hash of text's normalised form, read unit by unit where spaces are (below).
std::uint32_t NormalisedHashOf(std::u16string_view text);

std::uint32_t NormalisedHash(std::u16string_view text) {
  // Most lines are their normalised form as they stand once their indentation is dropped: no
  // two spaces side by side and no space at the end. Their words of four units are read as
  // they stand, and mixed as the general reading below would mix them; a line found to be
  // otherwise is read that way from its start.
  constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15u;
  constexpr std::uint64_t Spaces = 0x0020002000200020u;
  const char16_t* position = SkipLeadingSpaces(text);
  const char16_t* const end = text.data() + text.size();
  if constexpr (std::endian::native == std::endian::little) {
    if (position != end && end[-1] != u' ') {
      std::uint64_t hash = 0xCBF29CE484222325u;
      std::uint64_t lastSpace = 0; // the high bit of the first unit when the last one was a space
      bool plain = true;
      for (; end - position >= 4; position += 4) {
        std::uint64_t four;
        std::memcpy(&four, position, sizeof four);
        const std::uint64_t spaces = UnitsEqual(four, Spaces);
        if (((spaces & (spaces >> 16)) | (spaces & lastSpace)) != 0) {
          plain = false;
          break;
        }
        lastSpace = (spaces >> 48) & 0x8000u;
        hash = (hash ^ four) * Multiplier;
        hash ^= hash >> 32;
      }
      if (plain) {
        std::uint64_t word = 0;
        const int units = static_cast<int>(end - position);
        for (int i = 0; i < units; ++i) {
          if (position[i] == u' ' && (i == 0 ? lastSpace != 0 : position[i - 1] == u' ')) {
            plain = false;
            break;
          }
          word |= static_cast<std::uint64_t>(position[i]) << (16 * i);
        }
        if (plain) {
          hash = (hash ^ word ^ (static_cast<std::uint64_t>(units) << 62)) * Multiplier;
          hash ^= hash >> 29;
          hash *= 0xBF58476D1CE4E5B9u;
          return static_cast<std::uint32_t>(hash >> 32);
        }
      }
    }
  }
  return NormalisedHashOf(text);
}

std::uint32_t NormalisedHashOf(std::u16string_view text) {
  // The normalised code units four at a time into one word (the first in the low bits),
  // each word mixed in by one multiplication; a final mix for the low bits. Equal forms give
  // equal hashes; the ids do not depend on the hash, only the speed of the table does.
  constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15u;
  std::uint64_t hash = 0xCBF29CE484222325u;
  std::uint64_t word = 0;
  int units = 0; // in word
  auto mix = [&](std::uint64_t full) {
    hash = (hash ^ full) * Multiplier;
    hash ^= hash >> 32;
  };
  auto take = [&](std::uint64_t unit) {
    word |= unit << (16 * units);
    if (++units == 4) {
      mix(word);
      word = 0;
      units = 0;
    }
  };
  const char16_t* position = text.data();
  const char16_t* const end = position + text.size();
  while (position != end && *position == u' ')
    ++position;
  // Here and at every step below, the unit before position, if any, is not a space.
  while (position != end) {
    if constexpr (std::endian::native == std::endian::little) {
      // Four units are four units of the form as they stand when no two spaces are
      // neighbours and the last is not a space (its run might go on, or end the text).
      if (end - position >= 4) {
        std::uint64_t four;
        std::memcpy(&four, position, sizeof four);
        const std::uint64_t spaces = UnitsEqual(four, 0x0020002000200020u);
        if (((spaces & (spaces >> 16)) | (spaces >> 48)) == 0) {
          mix(word | (four << (16 * units)));
          word = units == 0 ? 0 : four >> (16 * (4 - units));
          position += 4;
          continue;
        }
      }
    }
    const char16_t c = *position;
    if (c == u' ') {
      // A run of spaces is one space, unless only spaces follow it.
      const char16_t* next = position + 1;
      while (next != end && *next == u' ')
        ++next;
      if (next == end)
        break;
      take(u' ');
      position = next;
      continue;
    }
    take(c);
    ++position;
  }
  hash = (hash ^ word ^ (static_cast<std::uint64_t>(units) << 62)) * Multiplier;
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9u;
  return static_cast<std::uint32_t>(hash >> 32);
}

} // namespace

bool SameUpToSpacing(std::u16string_view a, std::u16string_view b) {
  // Texts of one class mostly differ in their indentation alone: past the leading spaces the
  // texts are compared as they stand, and only from where they differ form by form.
  auto dropLeadingSpaces = [](std::u16string_view& text) {
    text.remove_prefix(static_cast<std::size_t>(SkipLeadingSpaces(text) - text.data()));
  };
  dropLeadingSpaces(a);
  dropLeadingSpaces(b);
  if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0)
    return true;
  const std::size_t common = static_cast<std::size_t>(
      std::mismatch(a.begin(),
                    a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())),
                    b.begin())
          .first -
      a.begin());
  if (common == a.size() && common == b.size())
    return true;
  // Both texts begin with a[0 .. restart), which ends with a character other than a space
  // (or is empty), so both forms begin with its form.
  std::size_t restart = common;
  while (restart > 0 && a[restart - 1] == u' ')
    --restart;
  NormalisedReader first(a.substr(restart), restart > 0), second(b.substr(restart), restart > 0);
  for (;;) {
    const std::int32_t c = first.Next();
    if (c != second.Next())
      return false;
    if (c < 0)
      return true;
  }
}

namespace {

constexpr std::size_t InitialSlots = 1024;

// Asks for the memory at address to be brought into the caches; changes nothing else.
inline void Prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  static_cast<void>(address);
#endif
}

} // namespace

void LineIdMap::Grow() {
  std::vector<Slot> old = std::move(slots);
  slots.assign(old.empty() ? InitialSlots : 2 * old.size(), Slot{});
  const std::size_t mask = slots.size() - 1;
  for (const Slot& slot : old) {
    if (slot.id == 0)
      continue;
    std::size_t i = slot.hash & mask;
    while (slots[i].id != 0)
      i = (i + 1) & mask;
    slots[i] = slot;
  }
}

LineId LineIdMap::Insert(std::u16string_view text) { return Insert(text, NormalisedHash(text)); }

LineId LineIdMap::Insert(std::u16string_view text, std::uint32_t hash) {
  if (4 * (inTable + 1) > 3 * slots.size())
    Grow();
  const std::size_t mask = slots.size() - 1;
  std::size_t i = hash & mask;
  for (; slots[i].id != 0; i = (i + 1) & mask) {
    const Slot& slot = slots[i];
    if (slot.hash != hash)
      continue;
    const std::u16string_view candidate = canonical[slot.id - 1];
    // Most lines found are the very text of their class: that needs no normalising.
    const bool sameUnits =
        candidate.size() == text.size() &&
        std::memcmp(candidate.data(), text.data(), text.size() * sizeof(char16_t)) == 0;
    if (sameUnits || SameUpToSpacing(candidate, text))
      return slot.id - 1;
  }
  const auto id = static_cast<LineId>(canonical.size());
  canonical.push_back(text);
  slots[i] = {hash, id + 1};
  ++inTable;
  return id;
}

void LineIdMap::InsertAll(const std::u16string_view* texts, std::size_t count, LineId* ids) {
  // A pipeline over the texts: a text's hash is computed and its first slot fetched Ahead
  // texts before it is inserted; two thirds of that before, the class of that slot is
  // fetched, and a third before, that class's canonical text. The fetches only warm the
  // caches: every insertion still goes through Insert, in order, so a class added on the
  // way is found by the texts after it.
  constexpr std::size_t Ahead = 24;
  std::uint32_t hashes[Ahead];
  // The class in the first slot of text index's hash, if its hash is that one.
  auto candidateOf = [&](std::size_t index) -> const std::u16string_view* {
    const std::uint32_t hash = hashes[index % Ahead];
    const Slot& slot = slots[hash & (slots.size() - 1)];
    return slot.id != 0 && slot.hash == hash ? &canonical[slot.id - 1] : nullptr;
  };
  for (std::size_t i = 0; i < count + Ahead; ++i) {
    if (i >= Ahead) {
      const std::size_t index = i - Ahead; // its hash's place is then free for text i
      ids[index] = Insert(texts[index], hashes[index % Ahead]);
    }
    if (slots.empty()) {
      if (i < count)
        hashes[i % Ahead] = NormalisedHash(texts[i]);
      continue;
    }
    if (i < count) {
      const std::uint32_t hash = NormalisedHash(texts[i]);
      hashes[i % Ahead] = hash;
      Prefetch(&slots[hash & (slots.size() - 1)]);
    }
    if (i >= Ahead / 3 && i - Ahead / 3 < count)
      if (const std::u16string_view* candidate = candidateOf(i - Ahead / 3))
        Prefetch(candidate);
    if (i >= 2 * Ahead / 3 && i - 2 * Ahead / 3 < count)
      if (const std::u16string_view* candidate = candidateOf(i - 2 * Ahead / 3))
        Prefetch(candidate->data());
  }
}

} // namespace mirvo
