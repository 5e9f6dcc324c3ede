/*
 * Walks the character runs in order, cutting each character from the old or new text at positions
 * that are kept between calls, not reset.
 */
#include "listing/TokenCharWriter.h"

#include <string_view>

namespace mirvo {

void TokenCharWriter::WriteTokenChars(const EditRunList& runs) {
  const std::u16string_view oldChars = oldText, newChars = newText;
  for (const EditRun& run : runs.runs) {
    const std::int32_t length = run.length;
    switch (run.kind) {
    case RunKind::Common:
      for (std::int32_t k = 0; k < length; ++k)
        AppendRun(oldChars.substr(oldPos + k, 1), view, RunStyle::Unchanged);
      // A common run uses up both texts: from new 5 and old 2, length 3 leads to 8 and 5.
      newPos += length;
      oldPos += length;
      break;
    case RunKind::Inserted:
      for (std::int32_t k = 0; k < length; ++k)
        AppendRun(newChars.substr(newPos + k, 1), view, RunStyle::Added);
      newPos += length;
      break;
    case RunKind::Deleted:
      for (std::int32_t k = 0; k < length; ++k)
        AppendRun(oldChars.substr(oldPos + k, 1), view, RunStyle::Deleted);
      // The new position stays: deleted characters have no place in the new text.
      oldPos += length;
      break;
    }
  }
}

} // namespace mirvo
