#pragma once
// The rows of the result view's control, against the lines of the listing it shows.
//
// A rich-text control lays a paragraph out, paints it and moves the caret in it in time that
// grows faster than its length: under Wine a line of 100 000 characters took seconds for each
// End key, one of a megabyte minutes to paint. So a listing line longer than rowLength
// characters is shown as several control rows (paragraphs): each row but the last holds
// rowLength characters of the line, then continuationMark, then a paragraph mark. The
// listing's lines, their text and the moves between them stay those of the listing; only the
// control's document has the rows.
//
// Positions: a control position counts the characters of the control's document, a listing
// position those of the same document without the continuation marks and their paragraph
// marks (the document a control would hold without rows). Rows are counted from 0 from the
// document's start, lines from 0 from the listing's start; rows after the listing (the
// timing line) count on as lines after the last listing line.
//
// Holds one entry per row break only, so a listing without long lines costs nothing.
// Portable: no windows.h.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

class ListingRows {
public:
  // The most characters of a listing line in one row. The control's time for a row grows
  // with the square of its length: under Wine a view full of rows of 1024 characters answers
  // End, Home or PageDown in about 20 ms, of 4096 in about 100 ms (tools/bench-window
  // --long-lines). Nearly every line of source code is shorter and keeps its one row. A
  // surrogate pair is never split: such a row holds one character more.
  static constexpr std::size_t rowLength = 1024;
  // Ends each row that the line goes on after: U+2192, RIGHTWARDS ARROW, of the WGL4 set
  // that Windows' fixed fonts (Courier New, Lucida Console, Consolas) cover.
  static constexpr char16_t continuationMark = u'\u2192';

  // Adds the row break before the character at listingPosition, in listing line line (after
  // rowLength characters of it: a mark and a paragraph mark in the control). Breaks come in
  // document order.
  void Add(std::size_t line, std::size_t listingPosition);
  void Clear() { breaks.clear(); }
  // No line has more than one row.
  bool Empty() const { return breaks.empty(); }
  // The number of rows that are not a line's first.
  std::size_t BreakCount() const { return breaks.size(); }

  // The row that line begins on.
  std::size_t FirstRow(std::size_t line) const;
  // The line that row belongs to.
  std::size_t LineOfRow(std::size_t row) const;

  // The control position of the character at listingPosition.
  std::size_t ControlPosition(std::size_t listingPosition) const;
  // The listing position of the character at controlPosition; a continuation mark and its
  // paragraph mark give the position of the character after them.
  std::size_t ListingPosition(std::size_t controlPosition) const;
  // The control positions in [controlFrom, controlTo) where a row begins that is not its
  // line's first, in order: the character before each is a paragraph mark that ends a row,
  // not a line.
  std::vector<std::size_t> RowBreaksBetween(std::size_t controlFrom, std::size_t controlTo) const;
  // The listing positions in [from, to) before which a continuation break falls, in order.
  std::vector<std::size_t> ContinuationsBetween(std::size_t from, std::size_t to) const;

  // The listing text of a stretch of the control's document that begins at controlStart:
  // its continuation marks and their paragraph marks left out.
  std::u16string ListingText(std::u16string_view controlText, std::size_t controlStart) const;

private:
  struct Break {
    std::size_t line;
    std::size_t listingPosition; // of the row's first character
    std::size_t controlPosition; // of the row's first character
  };
  // The continuation marks before the character at listingPosition.
  std::size_t MarksBefore(std::size_t listingPosition) const;

  std::vector<Break> breaks;
};

} // namespace mirvo
