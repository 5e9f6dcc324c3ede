#include "text/TextMode.h"

namespace mirvo {

std::string_view ApplyTextMode(std::string& bytes) {
  std::size_t end = bytes.find('\x1A');
  if (end == std::string::npos)
    end = bytes.size();
  std::size_t out = 0;
  for (std::size_t in = 0; in < end; ++in) {
    if (bytes[in] == '\r' && in + 1 < end && bytes[in + 1] == '\n')
      continue;
    bytes[out++] = bytes[in];
  }
  return std::string_view(bytes.data(), out);
}

} // namespace mirvo
