/*
 * Collects phrases for what still differs between two tables whose lines already match up to
 * spacing, then joins them into one sentence. The order of the checks is the order of the phrases
 * in that sentence.
 */
#include "text/FormDifferences.h"

#include <algorithm>

namespace mirvo {
namespace {

bool HasNonAscii(const LineTable& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u16string_view text = lines[i].text;
    if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x80; }))
      return true;
  }
  return false;
}

} // namespace

std::vector<std::string> FormDifferences(const LineTable& oldLines, const LineTable& newLines) {
  std::vector<std::string> differences;
  const TextForm& oldForm = oldLines.form;
  const TextForm& newForm = newLines.form;
  // Unequal line counts already mean spacing, and skipping the loop then keeps the index within
  // the shorter table.
  bool spacing = oldLines.size() != newLines.size();
  for (std::size_t i = 0; !spacing && i < oldLines.size(); ++i)
    spacing = oldLines[i].text != newLines[i].text;
  if (spacing)
    differences.emplace_back("spacing");
  if (!(oldForm.crLf == newForm.crLf))
    differences.emplace_back("line ends");
  if (oldForm.finalLineFeed != newForm.finalLineFeed)
    differences.emplace_back("the final line feed");
  // A differing signature hides the encoding phrase. Otherwise differing utf8 flags count only if
  // either text has a unit of 0x80 or above; the scans run last, as they may read every line.
  if (oldForm.signature != newForm.signature)
    differences.emplace_back("the signature");
  else if (oldForm.utf8 != newForm.utf8 && (HasNonAscii(oldLines) || HasNonAscii(newLines)))
    differences.emplace_back("the encoding"); // the same text, from other bytes
  if (oldForm.endMark != newForm.endMark)
    differences.emplace_back("the end-of-file mark");
  return differences;
}

std::string DescribeFormDifferences(const std::vector<std::string>& differences) {
  if (differences.empty())
    return {};
  std::string text = "the files differ only in ";
  for (std::size_t i = 0; i < differences.size(); ++i) {
    // With three phrases, i = 1 adds ", " and i = 2 adds " and ": "spacing, line ends and the
    // signature".
    if (i > 0)
      text += i + 1 == differences.size() ? " and " : ", ";
    text += differences[i];
  }
  return text;
}

} // namespace mirvo
