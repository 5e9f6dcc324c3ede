#pragma once
// Random edits of a line's text, for the tests that give generated pairs of lines to two forms
// of the same computation.

#include <cstddef>
#include <random>
#include <string>

namespace mirvo::test {

// How much a text is edited: fewer than edits edits, each an insertion of the first 1 to
// inserted units of a new statement, an erasure of 1 to erased units, or a unit made a letter.
struct EditShape {
  unsigned edits;
  std::size_t inserted;
  std::size_t erased;
};

// The text edited so; statement() gives the text that insertions take from.
template <class Statement>
std::u16string RandomlyEdited(std::u16string text, std::mt19937& random, const EditShape& shape,
                              Statement statement) {
  for (int n = static_cast<int>(random() % shape.edits); n > 0; --n) {
    const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
    switch (random() % 3) {
    case 0: text.insert(at, statement().substr(0, 1 + random() % shape.inserted)); break;
    case 1:
      if (at < text.size())
        text.erase(at, 1 + random() % shape.erased);
      break;
    default:
      if (at < text.size())
        text[at] = static_cast<char16_t>(u'a' + random() % 26);
    }
  }
  return text;
}

} // namespace mirvo::test
