/*
 * Compares CountBits with std::popcount on random words, and with known counts for single bits and
 * runs of low ones.
 */
#include "inline/BitCount.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace mirvo {
namespace {

TEST(CountBits, CountsAsStdPopcountDoes) {
  static_assert(CountBits(0) == 0 && CountBits(~std::uint64_t{0}) == 64);
  for (int bit = 0; bit < 64; ++bit) {
    const std::uint64_t one = std::uint64_t{1} << bit;
    ASSERT_EQ(CountBits(one), 1) << bit;
    // Subtracting one clears this bit and sets those below it: for bit 3, 8 - 1 is 7, three ones;
    // for bit 0, none.
    ASSERT_EQ(CountBits(one - 1), bit) << bit;
  }
  std::mt19937_64 random(11);
  for (int round = 0; round < 100000; ++round) {
    // Sparse, dense and even words.
    const std::uint64_t word = round % 3 == 0   ? random() & random()
                               : round % 3 == 1 ? random() | random()
                                                : random();
    ASSERT_EQ(CountBits(word), std::popcount(word)) << word;
  }
}

} // namespace
} // namespace mirvo
