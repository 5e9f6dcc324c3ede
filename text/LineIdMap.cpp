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
  auto found = classes.find(key);
  if (found == classes.end())
    found = classes.emplace(key, std::u16string(text)).first;
  return found->second.data();
}

} // namespace mirvo
