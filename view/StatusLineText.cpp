/*
 * Builds two independent texts from a listing position: one places it among the changes, the other
 * gives its line in the old and new files.
 */
#include "view/StatusLineText.h"

#include <string>

namespace mirvo {

namespace {

// Digits only: ASCII in either form.
std::u16string Number(std::size_t value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

} // namespace

std::u16string ChangeStatusText(const std::optional<ListingPosition>& position,
                                std::size_t changeCount) {
  if (changeCount == 0)
    return u"No changes";
  // Of 3 changes, a position in the second gives "Change 2 of 3"; one outside them gives "3
  // changes".
  if (position && position->change)
    return u"Change " + Number(*position->change) + u" of " + Number(changeCount);
  return Number(changeCount) + (changeCount == 1 ? u" change" : u" changes");
}

std::u16string LineStatusText(const std::optional<ListingPosition>& position,
                              const std::optional<MovedLineEnd>& moved) {
  if (!position)
    return {};
  const std::u16string oldPart = position->oldLine ? u"Old " + Number(*position->oldLine)
                                 : moved           ? u"Moved from line " + Number(moved->line)
                                                   : u"Added";
  const std::u16string newPart = position->newLine ? u"new " + Number(*position->newLine)
                                 : moved           ? u"moved to line " + Number(moved->line)
                                                   : u"deleted";
  return oldPart + u", " + newPart;
}

} // namespace mirvo
