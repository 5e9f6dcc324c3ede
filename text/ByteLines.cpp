#include "text/ByteLines.h"

#include <cstddef>

namespace mirvo {

std::vector<std::string_view> SplitByteLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lineFeed = bytes.find('\n', start);
    const std::size_t end = lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1;
    lines.push_back(bytes.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string_view ByteLineCursor::Next() {
  const std::size_t lineFeed = rest.find('\n');
  const std::size_t end = lineFeed == std::string_view::npos ? rest.size() : lineFeed + 1;
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end);
  return line;
}

} // namespace mirvo
