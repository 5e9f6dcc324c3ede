#pragma once
// Every text up to a given length over a small alphabet: exhaustive inputs for text orders.

#include <string>
#include <string_view>
#include <vector>

namespace mirvo::test {

inline std::vector<std::u16string> AllTexts(std::u16string_view alphabet, std::size_t maxLength) {
  std::vector<std::u16string> texts{u""};
  for (std::size_t start = 0, length = 0; length < maxLength; ++length) {
    const std::size_t end = texts.size();
    for (std::size_t i = start; i < end; ++i)
      for (char16_t c : alphabet)
        texts.push_back(texts[i] + c);
    start = end;
  }
  return texts;
}

} // namespace mirvo::test
