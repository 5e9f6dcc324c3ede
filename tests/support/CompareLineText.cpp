/*
 * Compares two texts in one pass without building normalised copies: outer spaces are trimmed off
 * first, then each inner run is stepped over to its last space.
 */
#include "tests/support/CompareLineText.h"

namespace mirvo {
namespace {

std::u16string_view Trimmed(std::u16string_view text) {
  auto first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos)
    return {};
  auto last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

} // namespace

int CompareLineText(std::u16string_view a, std::u16string_view b) {
  a = Trimmed(a);
  b = Trimmed(b);
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    // A run of spaces counts as its last space.
    if (a[i] == u' ')
      while (i + 1 < a.size() && a[i + 1] == u' ')
        ++i;
    if (b[j] == u' ')
      while (j + 1 < b.size() && b[j + 1] == u' ')
        ++j;
    if (a[i] != b[j])
      return a[i] < b[j] ? -1 : 1;
    ++i;
    ++j;
  }
  // After trimming, what is left over holds a character other than a space, so the longer text is
  // larger.
  if (i == a.size() && j == b.size())
    return 0;
  return i < a.size() ? 1 : -1;
}

} // namespace mirvo
