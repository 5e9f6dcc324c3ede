#include "view/ChangeNavigation.h"

namespace mirvo {

std::optional<std::size_t> FirstChangeLine(const ChangeKindList& kinds) {
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i] != ChangeKind::Unchanged)
      return i;
  return std::nullopt;
}

std::optional<std::size_t> LastChangeLine(const ChangeKindList& kinds) {
  for (std::size_t i = kinds.size(); i-- > 0;)
    if (kinds[i] != ChangeKind::Unchanged)
      return i;
  return std::nullopt;
}

std::optional<std::size_t> NextChangeLine(const ChangeKindList& kinds, long line) {
  const std::size_t from = line < 0 ? 0 : static_cast<std::size_t>(line);
  if (from >= kinds.size())
    return std::nullopt;
  ChangeKind current = kinds[from];
  for (std::size_t i = from + 1; i < kinds.size(); ++i) {
    if (kinds[i] == current)
      continue;
    if (kinds[i] != ChangeKind::Unchanged)
      return i;
    current = ChangeKind::Unchanged;
  }
  return std::nullopt;
}

std::optional<std::size_t> PreviousChangeLine(const ChangeKindList& kinds, long line) {
  if (line <= 0 || static_cast<std::size_t>(line) >= kinds.size())
    return std::nullopt;
  ChangeKind current = kinds[static_cast<std::size_t>(line)];
  for (std::size_t i = static_cast<std::size_t>(line); i-- > 0;) {
    if (kinds[i] == current)
      continue;
    if (kinds[i] != ChangeKind::Unchanged)
      return i;
    current = ChangeKind::Unchanged;
  }
  return std::nullopt;
}

} // namespace mirvo
