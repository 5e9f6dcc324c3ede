#pragma once
// The canonical line texts of one comparison, shared by both files.

#include "compare/CompareLineText.h"

#include <set>
#include <string>
#include <string_view>

namespace mirvo {

// Identifies a class of line texts that are equal up to spacing: the address of the first
// character of the class's canonical text in the LineIdMap. Only equality is meaningful.
using LineId = const char16_t*;

// An ordered set of texts under CompareLineText. The first text of each class inserted
// during a comparison is its canonical text; stored texts never move while the map lives,
// so their addresses serve as line ids in both files.
class LineIdMap {
public:
  // Returns the id of text's class, storing a copy of text when the class is new.
  LineId Insert(std::u16string_view text);

  std::size_t Size() const { return texts.size(); }

private:
  struct Order {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const {
      return CompareLineText(a, b) < 0;
    }
  };
  std::set<std::u16string, Order> texts;
};

} // namespace mirvo
