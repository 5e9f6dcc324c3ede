/*
 * Hashes bytes in blocks of 32, one word of each block to each of four lanes. Add holds bytes
 * short of a block in pending until later calls fill it, so the cuts between calls leave the
 * result unchanged. Value folds lanes, length and pending bytes together without altering them, so
 * more bytes may follow.
 */
#include "text/ContentHash.h"

#include <algorithm>
#include <cstring>

namespace mirvo {
namespace {

// Odd constants with well mixed bits, as multiplicative hashes use.
constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87u;
constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4Fu;
constexpr std::uint64_t Prime3 = 0x165667B19E3779F9u;

// bits must lie from 1 to 63: with 0 the right shift would be by 64, which is undefined.
std::uint64_t RotateLeft(std::uint64_t value, int bits) {
  return (value << bits) | (value >> (64 - bits));
}

std::uint64_t Word(const char* bytes) {
  std::uint64_t word = 0;
  // Copied because block may be unaligned; the word follows the machine's byte order, and so does
  // the hash.
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// One lane takes one word.
std::uint64_t Mix(std::uint64_t lane, std::uint64_t word) {
  return RotateLeft(lane + word * Prime2, 31) * Prime1;
}

// The bits of a value spread over all of them.
std::uint64_t Spread(std::uint64_t value) {
  value ^= value >> 33;
  value *= Prime2;
  value ^= value >> 29;
  value *= Prime3;
  return value ^ (value >> 32);
}

} // namespace

void ContentHash::AddBlock(const char* block) {
  // Four lanes apart, so that a processor works on them at once.
  lanes[0] = Mix(lanes[0], Word(block));
  lanes[1] = Mix(lanes[1], Word(block + 8));
  lanes[2] = Mix(lanes[2], Word(block + 16));
  lanes[3] = Mix(lanes[3], Word(block + 24));
}

void ContentHash::Add(std::string_view bytes) {
  length += bytes.size();
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  if (pendingSize > 0) {
    // With 20 bytes pending and 50 given, 12 complete the block, 32 are hashed in place and 6
    // wait.
    const std::size_t taken = std::min(left, BlockSize - pendingSize);
    std::memcpy(pending + pendingSize, next, taken);
    pendingSize += taken;
    next += taken;
    left -= taken;
    if (pendingSize < BlockSize)
      return;
    AddBlock(pending);
    pendingSize = 0;
  }
  for (; left >= BlockSize; next += BlockSize, left -= BlockSize)
    AddBlock(next);
  // Nothing is pending here and left is below BlockSize, so the tail fits.
  std::memcpy(pending, next, left);
  pendingSize = left;
}

std::uint64_t ContentHash::Value() const {
  std::uint64_t value = RotateLeft(lanes[0], 1) + RotateLeft(lanes[1], 7) +
                        RotateLeft(lanes[2], 12) + RotateLeft(lanes[3], 18);
  value = Spread(value ^ length);
  for (std::size_t i = 0; i < pendingSize; ++i)
    value = RotateLeft(value ^ static_cast<unsigned char>(pending[i]), 11) * Prime1;
  return Spread(value);
}

std::uint64_t HashOfContent(std::string_view bytes) {
  ContentHash hash;
  hash.Add(bytes);
  return hash.Value();
}

} // namespace mirvo
