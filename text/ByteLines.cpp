/*
 * Cuts bytes into views by running one cursor until nothing is left.
 */
#include "text/ByteLines.h"

#include <cstddef>

namespace mirvo {

std::vector<std::string_view> SplitByteLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  for (ByteLineCursor cursor(bytes); !cursor.AtEnd();)
    lines.push_back(cursor.Next());
  return lines;
}

std::string_view ByteLineCursor::Next() {
  const std::size_t lineFeed = rest.find('\n');
  // Without a line feed the whole rest is the last line: "a\nb" gives "a\n", then "b".
  const std::size_t end = lineFeed == std::string_view::npos ? rest.size() : lineFeed + 1;
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end);
  return line;
}

} // namespace mirvo
