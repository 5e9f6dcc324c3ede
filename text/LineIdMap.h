#pragma once
// The canonical line texts of one comparison, shared by both files.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mirvo {

// Identifies a class of line texts that are equal up to spacing: a dense index, 0 for the
// first class inserted, so that equality is one integer compare and side tables are plain
// arrays indexed by id.
using LineId = std::uint32_t;

// The classes of line texts that are equal up to spacing. The first text of each class
// inserted during a comparison is its canonical text.
//
// Each class is keyed by its normalised text (cut at the first NUL, trimmed, runs of spaces
// collapsed to one): two texts are equal up to spacing exactly when their normalised texts
// are equal, so one hash lookup finds the class.
class LineIdMap {
public:
  // Returns the id of text's class, storing a copy of text when the class is new.
  LineId Insert(std::u16string_view text);

  std::size_t Size() const { return canonical.size(); }
  // The canonical text of the class id.
  const std::u16string& Text(LineId id) const { return canonical[id]; }

private:
  std::unordered_map<std::u16string, LineId> classes; // normalised -> id
  std::vector<std::u16string> canonical;              // id -> first text of the class
  std::u16string key;                                  // reused for every lookup
};

} // namespace mirvo
