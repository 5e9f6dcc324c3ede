#pragma once
// One line of a loaded file, and the ordered lines of one file.

#include "text/CodeUnitBuffer.h"
#include "text/LineIdMap.h"
#include "text/TextForm.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirvo {

struct Line {
  // The class of texts equal to this one up to spacing.
  LineId id = 0;
  // The line as read, without its line feed; lone carriage returns and NULs stay. It views
  // text that the line's table keeps.
  std::u16string_view text;
};

// The lines of one file, line 0 first, and the text they view. A file's text is kept in one
// piece and its lines are views of it, so a table costs a few allocations whatever its
// length; the ids are held densely, for the line search. Moving a table keeps its lines'
// views valid (so do the maps that view them).
class LineTable {
public:
  std::size_t size() const { return ids.size(); }
  bool empty() const { return ids.empty(); }
  Line operator[](std::size_t index) const { return Line{ids[index], texts[index]}; }
  // The ids of lines 0 .. size() - 1.
  const LineId* Ids() const { return ids.data(); }
  void reserve(std::size_t count) {
    ids.reserve(count);
    texts.reserve(count);
  }

  // How the file wrote its text (loaded tables only).
  TextForm form;

  // Keeps text for lines to view (AddLinesOf) and returns where the table holds it.
  std::u16string_view Keep(std::u16string&& text) { return kept.emplace_back(std::move(text)); }
  std::u16string_view Keep(CodeUnitBuffer&& text) {
    return keptBuffers.emplace_back(std::move(text)).View();
  }
  // Appends the lines of text, which this table keeps: they end at line feeds, and a final
  // line feed does not start an empty line. Their ids come from idMap, which may view them.
  // With counterpart (the other file's table, its ids from the same map), a line that is
  // the very text of counterpart's line at the same index, or at the same distance from the
  // end, takes that line's id without going through the map: the id the map would give.
  void AddLinesOf(std::u16string_view text, LineIdMap& idMap,
                  const LineTable* counterpart = nullptr);
  // Gives the lines other ids, one per line (ExactLineIds: ids of the very texts).
  void ReplaceIds(std::vector<LineId> lineIds) { ids = std::move(lineIds); }
  // Appends a line with a copy of text, its id from idMap.
  void Add(std::u16string_view text, LineIdMap& idMap) {
    const std::u16string_view copy = Keep(std::u16string(text));
    texts.push_back(copy);
    ids.push_back(idMap.Insert(copy));
  }

private:
  std::vector<LineId> ids;
  std::vector<std::u16string_view> texts;
  // A deque moves no element as it grows, so the views of its strings stay valid.
  std::deque<std::u16string> kept;
  // A buffer's units stay where they are when the buffer moves.
  std::vector<CodeUnitBuffer> keptBuffers;
};

// Equality of the main line comparison: the two lines' texts are equal up to spacing.
inline bool SameLineId(const Line& oldLine, const Line& newLine) {
  return oldLine.id == newLine.id;
}

} // namespace mirvo
