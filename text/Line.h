#pragma once
// One line of a loaded file, and the ordered lines of one file.

#include "text/LineIdMap.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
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
// length. Moving a table keeps its lines' views valid (so do the maps that view them).
class LineTable {
public:
  std::size_t size() const { return lines.size(); }
  bool empty() const { return lines.empty(); }
  const Line& operator[](std::size_t index) const { return lines[index]; }
  std::vector<Line>::const_iterator begin() const { return lines.begin(); }
  std::vector<Line>::const_iterator end() const { return lines.end(); }
  void reserve(std::size_t count) { lines.reserve(count); }

  // Keeps text for lines to view (AddViewed) and returns where the table holds it.
  std::u16string_view Keep(std::u16string&& text) { return kept.emplace_back(std::move(text)); }
  // Appends a line whose text is a view of text this table keeps, its id from idMap (which
  // then may view the same text).
  void AddViewed(std::u16string_view text, LineIdMap& idMap) {
    lines.push_back(Line{idMap.Insert(text), text});
  }
  // Appends the lines of text, which this table keeps: they end at line feeds, and a final
  // line feed does not start an empty line. Their ids come from idMap, which may view them.
  void AddLinesOf(std::u16string_view text, LineIdMap& idMap) {
    const std::size_t first = lines.size();
    while (!text.empty()) {
      const std::size_t end = text.find(u'\n');
      lines.push_back(Line{0, text.substr(0, end)});
      text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + 1);
    }
    idMap.InsertAll(lines.data() + first, lines.size() - first);
  }
  // Appends a line with a copy of text.
  void Add(std::u16string_view text, LineIdMap& idMap) {
    AddViewed(Keep(std::u16string(text)), idMap);
  }

private:
  std::vector<Line> lines;
  // A deque moves no element as it grows, so the views of its strings stay valid.
  std::deque<std::u16string> kept;
};

// Equality of the main line comparison: the two lines' texts are equal up to spacing.
inline bool SameLineId(const Line& oldLine, const Line& newLine) {
  return oldLine.id == newLine.id;
}

} // namespace mirvo
