#pragma once
// One line of a loaded file, and the ordered lines of one file.

#include "text/CodeUnitBuffer.h"
#include "text/LineIdMap.h"
#include "text/TextForm.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirvo {

struct Line {
  // The class of texts equal to this one up to spacing (for a line of the files' common start
  // or end, a class of its own: LineTable::GiveIdsOfBoth).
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
  // Appends the lines of text as AddLinesOf does, without ids yet (GiveIds or ReplaceIds
  // gives them). When text has more than mostLines lines, returns false and adds none.
  bool SplitLines(std::u16string_view text, std::size_t mostLines);
  // The same on a text whose line feeds are known: lineFeeds holds the index of each, in
  // order. Its memory is taken for the lines' ids.
  bool SplitLines(std::u16string_view text, std::vector<std::uint32_t>&& lineFeeds,
                  std::size_t mostLines);
  // Gives the lines of the table, split and without ids, their ids as AddLinesOf would.
  void GiveIds(LineIdMap& idMap, const LineTable* counterpart = nullptr) {
    GiveIdsOfRange(0, size(), idMap, counterpart, 0, counterpart ? counterpart->size() : 0);
  }
  // Gives the lines of both tables (of one comparison, split and without ids) their ids from
  // idMap, the new file's before the old file's, so that the new file's texts are canonical.
  //
  // The lines of the files' common start and end are not read: when the first two or more
  // lines of both files, or the last two or more, are the very same texts, each such pair
  // takes a class of its own (LineIdMap::AddClassOfItsOwn). Every other line goes through
  // the map. So two lines that the comparison ever compares get equal ids exactly when they
  // are equal up to spacing, and the listing is the one of ids all from the map:
  // - The line search strips its first level's common prefix and suffix before it compares
  //   any other pair, and the common start is in that prefix. So is the common end in that
  //   suffix when both files have as many lines; otherwise the prefix is checked to end
  //   before the common end of the shorter file, and when it would not, the end's lines go
  //   through the map.
  // - Each of those runs of common lines, two or more, is written on its own as unchanged
  //   lines (a single one would join a change block): the pairing and the moved lines'
  //   search, which take the lines of change blocks alone, never see them.
  // - Lines at the same index have equal ids exactly when they are equal up to spacing
  //   while both files have as many lines, so -q's comparison of the ids holds too.
  static void GiveIdsOfBoth(LineTable& oldLines, LineTable& newLines, LineIdMap& idMap);
  // Gives the lines other ids, one per line (ExactLineIds: ids of the very texts).
  void ReplaceIds(std::vector<LineId> lineIds) { ids = std::move(lineIds); }
  // Appends a line with a copy of text, its id from idMap.
  void Add(std::u16string_view text, LineIdMap& idMap) {
    const std::u16string_view copy = Keep(std::u16string(text));
    texts.push_back(copy);
    ids.push_back(idMap.Insert(copy));
  }

private:
  // Gives lines [first, last) their ids from idMap. A line that is the very text of
  // counterpart's line at the same index, or at the same distance from the end, takes that
  // line's id, when that line is one of counterpart's [otherFirst, otherLast), which have
  // their ids from idMap.
  void GiveIdsOfRange(std::size_t first, std::size_t last, LineIdMap& idMap,
                      const LineTable* counterpart, std::size_t otherFirst, std::size_t otherLast);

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
