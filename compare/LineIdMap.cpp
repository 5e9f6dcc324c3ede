/*
 * Finds or stores a line's canonical text with one ordered search and returns its address.
 */
#include "compare/LineIdMap.h"

namespace mirvo {

LineId LineIdMap::Insert(std::u16string_view text) {
  auto found = texts.lower_bound(text);
  if (found == texts.end() || CompareLineText(text, *found) != 0)
    found = texts.emplace_hint(found, text);
  return found->data();
}

} // namespace mirvo
