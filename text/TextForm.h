#pragma once
// How a file wrote its text: what a comparison of the texts alone does not see.

#include <cstddef>
#include <cstdint>

namespace mirvo {

// The signature a file begins with.
enum class TextSignature { None, Utf8, Utf16LittleEndian, Utf16BigEndian };

// The line feeds of a text that were CR LF in the file: their number and a hash of their
// lines, so that two texts' line ends can be told apart.
struct CrLfLineEnds {
  std::size_t count = 0;
  std::uint64_t places = 0;

  // line: the number of line feeds before this one.
  void Add(std::size_t line) {
    ++count;
    places = (places ^ (line + 1)) * 0x100000001B3u;
    places ^= places >> 29;
  }
  friend bool operator==(const CrLfLineEnds&, const CrLfLineEnds&) = default;
};

struct TextForm {
  TextSignature signature = TextSignature::None;
  bool utf8 = false;          // decoded as UTF-8 (with a signature or without)
  CrLfLineEnds crLf;          // the line ends written as CR LF
  bool finalLineFeed = false; // the text ends with a line feed
  bool endMark = false;       // a final 0x1A was dropped
};

} // namespace mirvo
