#pragma once
// The lines of a file's bytes read again from the file, in pieces, as they are reached: a
// file compared need not be held as bytes beside its text for a patch of it.

#include "text/ByteLines.h"
#include "text/ContentHash.h"
#include "text/FileBytes.h"
#include "text/FileFingerprint.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace mirvo {

// Reads the file at path again, from its start, as its lines are taken, and makes sure that
// they are the bytes of the fingerprint, read before: on opening, the system's size, time and
// identity of the file; at the end, the count and the hash of every byte read. Only the line
// being taken and one piece are held (a line longer than a piece whole).
//
// When the file is not the one of the fingerprint any more, or cannot be read, Failed() and
// Problem() say so, and from then on there are no more lines. A change the system tells is
// found on opening, before any line; one of fewer bytes when they run out; one of the bytes
// alone (the same size and time) or of more bytes only at the end, when AtEnd() is asked
// after the last line (or the last line, without a line feed, is taken): what was made of
// the lines before is then to be thrown away.
class RereadByteLines : public ByteLineSource {
public:
  static constexpr std::size_t PieceSize = std::size_t{1} << 16;

  RereadByteLines(const std::u16string& path, const FileFingerprint& fingerprint,
                  std::size_t pieceSize = PieceSize);
  std::string_view Next() override;
  bool AtEnd() override;
  bool Failed() const override { return !problem.empty(); }
  // Why the lines are not the file's, in a few words: "changed while it was compared", or a
  // read error. Empty while they are.
  const std::string& Problem() const { return problem; }

private:
  // Reads the next piece after the bytes of the line begun; at the end, checks them all.
  void ReadPiece();
  void Fail(std::string why);

  File file;
  FileFingerprint expected;
  std::size_t pieceSize;
  std::string buffer; // [start, end) read and not yet taken
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t searched = 0; // where the search for the line feed goes on
  bool ended = false;       // every byte is read and checked, or reading failed
  ContentHash hash;
  std::string problem;
};

} // namespace mirvo
