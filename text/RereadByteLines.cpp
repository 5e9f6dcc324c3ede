#include "text/RereadByteLines.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

namespace mirvo {

namespace {
constexpr const char* Changed = "changed while it was compared";
}

RereadByteLines::RereadByteLines(const std::u16string& path, const FileFingerprint& fingerprint,
                                 std::size_t piece)
    : file(OpenForReading(path)), expected(fingerprint),
      pieceSize(std::max<std::size_t>(piece, 1)) {
  // What the system says is checked first, so that a file changed since it was read is found
  // before anything is made of its lines.
  if (!file || !LooksUnchanged(file.get(), path, expected))
    Fail(Changed);
}

void RereadByteLines::Fail(std::string why) {
  problem = std::move(why);
  ended = true;
  start = end = searched = 0;
  buffer = {};
  file.reset();
}

void RereadByteLines::ReadPiece() {
  if (start > 0) { // the line begun goes to the front
    std::memmove(buffer.data(), buffer.data() + start, end - start);
    end -= start;
    searched -= start;
    start = 0;
  }
  if (end == buffer.size()) // a piece, or the line begun fills it: twice the room
    buffer.resize(std::max(pieceSize, 2 * buffer.size()));
  const std::uint64_t left = expected.size - hash.Length();
  const std::size_t wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size() - end, left));
  if (wanted == 0) {
    // The file read as far as it was: it must end there, with the same bytes.
    char probe = 0;
    const BytesRead more = ReadFromFile(file.get(), &probe, 1);
    if (more.error != 0 || more.count != 0 || hash.Value() != expected.hash)
      Fail(more.error != 0 ? DescribeLoadFailure(LoadFailure::ReadError,
                                                 std::generic_category().message(more.error))
                           : Changed);
    else
      ended = true;
    file.reset();
    return;
  }
  const BytesRead read = ReadFromFile(file.get(), buffer.data() + end, wanted);
  hash.Add(std::string_view(buffer.data() + end, read.count));
  end += read.count;
  if (read.error != 0)
    Fail(DescribeLoadFailure(LoadFailure::ReadError, std::generic_category().message(read.error)));
  else if (read.count < wanted) // it became shorter
    Fail(Changed);
}

std::string_view RereadByteLines::Next() {
  for (;;) {
    const void* lineFeed =
        searched < end ? std::memchr(buffer.data() + searched, '\n', end - searched) : nullptr;
    if (lineFeed != nullptr) {
      const std::size_t lineEnd = static_cast<const char*>(lineFeed) - buffer.data() + 1;
      const std::string_view line(buffer.data() + start, lineEnd - start);
      start = searched = lineEnd;
      return line;
    }
    searched = end;
    if (ended) { // the last line, without a line feed, or nothing
      const std::string_view line(buffer.data() + start, end - start);
      start = end;
      return line;
    }
    ReadPiece();
  }
}

bool RereadByteLines::AtEnd() {
  while (start == end && !ended)
    ReadPiece();
  return start == end;
}

} // namespace mirvo
