#pragma once
// The merged listing of two line lists, written through a recording sink by WriteListing,
// without files.

#include "listing/ChangeKind.h"
#include "listing/ListingWriter.h"
#include "tests/support/RecordingSink.h"

#include <string>
#include <vector>

namespace mirvo {

// Shows a kind by its number in failure messages.
inline void PrintTo(ChangeKind kind, std::ostream* out) { *out << static_cast<int>(kind); }

namespace test {

struct EmittedListing {
  ChangeKindList kinds;
  RecordingSink sink;
  // Marked(line) for every written line.
  std::vector<std::string> MarkedLines() const;
};

EmittedListing EmitListing(const std::vector<std::u16string>& oldTexts,
                           const std::vector<std::u16string>& newTexts);
// The same with the given limits, the approximations noted in approximations when given.
EmittedListing EmitListing(const std::vector<std::u16string>& oldTexts,
                           const std::vector<std::u16string>& newTexts,
                           const ComparisonLimits& limits,
                           ApproximationList* approximations = nullptr);

// One line per character: "abc" is the lines a, b, c.
std::vector<std::u16string> Letters(const std::u16string& letters);

// Checks what every line must hold whatever the files: one line break per kind; kinds 0, 1
// and 2 one run of text in their style with the line break in the same style; kind 3 runs in
// the three styles and an unchanged line break.
void ExpectListingStyles(const EmittedListing& listing);

} // namespace test
} // namespace mirvo
