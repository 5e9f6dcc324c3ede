#pragma once
// The canonical line texts of one comparison, shared by both files.

#include <unordered_map>
#include <string>
#include <string_view>

namespace mirvo {

// Identifies a class of line texts that are equal up to spacing: the address of the first
// character of the class's canonical text in the LineIdMap. Only equality is meaningful.
using LineId = const char16_t*;

// The classes of line texts under CompareLineText. The first text of each class inserted
// during a comparison is its canonical text; stored texts never move while the map lives, so
// their addresses serve as line ids in both files.
//
// Each class is keyed by its normalised text (cut at the first NUL, trimmed, runs of spaces
// collapsed to one): two texts compare equal under CompareLineText exactly when their
// normalised texts are equal, so one hash lookup finds the class.
class LineIdMap {
public:
  // Returns the id of text's class, storing a copy of text when the class is new.
  LineId Insert(std::u16string_view text);

  std::size_t Size() const { return classes.size(); }

private:
  std::unordered_map<std::u16string, std::u16string> classes; // normalised -> canonical
  std::u16string key; // reused for every lookup
};

} // namespace mirvo
