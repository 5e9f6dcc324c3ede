/*
 * Looks for a NUL near the start of bytes; empty input counts as text.
 */
#include "text/BinaryContent.h"

namespace mirvo {

bool IsBinaryContent(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
    return false;
  return bytes.substr(0, BinaryTestBytes).find('\0') != std::string_view::npos;
}

} // namespace mirvo
