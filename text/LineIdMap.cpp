#include "text/LineIdMap.h"

namespace mirvo {
namespace {

void Normalise(std::u16string_view text, std::u16string& key) {
  key.clear();
  for (char16_t c : text) {
    if (c == u'\0')
      break;
    if (c == u' ' && (key.empty() || key.back() == u' '))
      continue;
    key.push_back(c);
  }
  if (!key.empty() && key.back() == u' ')
    key.pop_back();
}

} // namespace

LineId LineIdMap::Insert(std::u16string_view text) {
  Normalise(text, key);
  const auto [found, inserted] = classes.try_emplace(key, static_cast<LineId>(canonical.size()));
  if (inserted)
    canonical.emplace_back(text);
  return found->second;
}

} // namespace mirvo
