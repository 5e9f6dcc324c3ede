#include "text/TextMode.h"

#include <algorithm>
#include <cstring>

namespace mirvo {

std::string_view ApplyTextMode(std::string& bytes) {
  return std::string_view(bytes.data(),
                          ApplyTextMode(bytes.data(), bytes.size(), EndOfFileMark::Anywhere));
}

std::size_t ApplyTextMode(char* const data, std::size_t size, EndOfFileMark mark,
                          CrLfLineEnds* crLf) {
  std::size_t end = size;
  if (mark == EndOfFileMark::Anywhere) {
    if (const void* found = std::memchr(data, '\x1A', size))
      end = static_cast<std::size_t>(static_cast<const char*>(found) - data);
  } else if (size > 0 && data[size - 1] == '\x1A') {
    end = size - 1;
  }
  // Stretches between carriage returns move down as a whole; most files have none, or one
  // before every line feed.
  std::size_t out = 0;
  std::size_t in = 0;
  // The line feeds before each CR LF, for the places of the CR LF line ends: those of the
  // text written so far, data[0 .. out), counted up to counted only when a CR LF comes, so
  // that a file without one is not read twice.
  std::size_t lineFeeds = 0;
  std::size_t counted = 0;
  while (in < end) {
    const void* found = std::memchr(data + in, '\r', end - in);
    const std::size_t cr = found ? static_cast<std::size_t>(static_cast<const char*>(found) - data)
                                 : end;
    if (out != in)
      std::memmove(data + out, data + in, cr - in);
    out += cr - in;
    in = cr;
    if (in == end)
      break;
    if (in + 1 < end && data[in + 1] == '\n') {
      ++in; // the CR of CR LF is dropped
      if (crLf) {
        lineFeeds += static_cast<std::size_t>(std::count(data + counted, data + out, '\n'));
        counted = out;
        crLf->Add(lineFeeds); // the line feed at in is not written yet
      }
    } else {
      data[out++] = '\r'; // a lone CR stays
      ++in;
    }
  }
  return out;
}

} // namespace mirvo
