#pragma once
// A quick 64-bit hash of a run of bytes, taken in pieces of any size: the same bytes give the
// same value however they are cut. It tells bytes read again from the ones read before; it is
// no defence against bytes made to collide.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mirvo {

class ContentHash {
public:
  // Takes the bytes after those taken so far.
  void Add(std::string_view bytes);
  // The hash of every byte taken so far, in order.
  std::uint64_t Value() const;
  std::uint64_t Length() const { return length; }

private:
  static constexpr std::size_t BlockSize = 32; // four lanes of eight bytes

  void AddBlock(const char* block);

  std::uint64_t lanes[4] = {0x60EA27EEADC0B5D6u, 0xC2B2AE3D27D4EB4Fu, 0u, 0x61C8864E7A143579u};
  std::uint64_t length = 0;
  char pending[BlockSize] = {}; // the bytes of a block begun
  std::size_t pendingSize = 0;
};

// The hash of bytes taken at once.
std::uint64_t HashOfContent(std::string_view bytes);

} // namespace mirvo
