#pragma once
// The text of a file's bytes: the encoding its signature names, and the line ends as a
// text-mode stream reads them.

#include "text/CodeUnits.h"
#include "text/FileBytes.h"
#include "text/TextForm.h"

#include <cstdint>
#include <vector>

namespace mirvo {

// Where a decoded text's line feeds are, if the decoding found them (known): the index of each,
// in order.
struct LineFeedPlaces {
  bool known = false;
  std::vector<std::uint32_t> places;
};

// How a file without a signature is read.
enum class TextEncoding {
  Latin1, // one character per byte (ISO 8859-1)
  Utf8,   // UTF-8, bytes that are not well-formed kept as below
  Auto,   // UTF-8 when the whole file is well-formed UTF-8, otherwise one character per byte
};

// Replaces content's units by the text of its bytes, decoded in place.
//
// - A file that begins with the UTF-16 signature (FF FE little-endian, FE FF big-endian) is
//   decoded as UTF-16, the signature dropped; a surrogate outside a pair and an odd last byte
//   are kept as CodeUnits.h says, two units each.
// - A file that begins with the UTF-8 signature (EF BB BF) is decoded as UTF-8, the signature
//   dropped. A byte that is not part of a well-formed sequence (a stray continuation byte, a
//   sequence cut off or too long, an overlong form, an encoded surrogate, a value above
//   U+10FFFF) is kept as a character of its own: U+DC00 plus its value (U+DC80 to U+DCFF).
//   Decoding goes on after it.
// What is kept for these is never a character nor one of the others (CodeUnits.h), so that
// different files never give equal texts; files give equal texts only where they hold the
// same characters.
// - Any other file is read as encoding says, by default one character per byte.
//
// Line ends are read as a text-mode stream reads them: CR LF becomes LF and a lone CR stays
// (for UTF-16, code units; for the others, bytes before decoding); a byte 0x1A that is the
// file's last byte (the old end-of-file mark) is dropped, anywhere else it is a character.
// NUL is a character like any other.
// Returns how the file wrote its text.
//
// lineFeeds, when given, hears where the text's line feeds are when the decoding found them
// on its way (one character per byte), so that the text need not be searched for them again.
TextForm DecodeText(FileContent& content, TextEncoding encoding = TextEncoding::Latin1,
                    LineFeedPlaces* lineFeeds = nullptr);

} // namespace mirvo
