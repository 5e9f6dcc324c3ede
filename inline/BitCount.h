#pragma once
// How many bits of a word are set.

#include <cstdint>

namespace mirvo {

// std::popcount's value, counted in the word's own registers: a build for every x86-64
// processor (without the POPCNT instruction) makes std::popcount a call into the runtime
// library, which costs more than this where it runs in an inner loop.
constexpr int CountBits(std::uint64_t word) {
  word -= (word >> 1) & 0x5555555555555555u;
  word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
  word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((word * 0x0101010101010101u) >> 56);
}

} // namespace mirvo
