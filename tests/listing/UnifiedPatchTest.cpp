// The unified diff made with each file read again as the listing reaches its lines
// (RereadByteLines) is the one made from the files' bytes held: the same bytes, for pairs of
// awkward bytes, every context and pieces of any size.

#include "listing/UnifiedPatch.h"

#include "listing/ListingWriter.h"
#include "text/FileFingerprint.h"
#include "text/LoadLines.h"
#include "text/RereadByteLines.h"

#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mirvo {
namespace {

// Lines of source text, some spaced and some not, with the line end given.
std::string SourceLines(int count, std::string_view lineEnd) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += (i % 5 == 0 ? "  " : "") + std::string("x") + std::to_string(i % 97) + " = " +
            std::to_string(i) + ";" + std::string(lineEnd);
  return text;
}

// The bytes with about one line in eight deleted, changed or followed by a new one, from a
// fixed random start, each kept line as it is (its line end included).
std::string Edited(std::string_view bytes, std::uint32_t start) {
  std::uint32_t state = start;
  const auto draw = [&state] {
    state = state * 1664525u + 1013904223u;
    return (state >> 24) % 24;
  };
  std::string edited;
  for (const std::string_view line : SplitByteLines(bytes)) {
    switch (draw()) {
    case 0: break; // deleted
    case 1:
      edited += "changed ";
      edited += line;
      break;
    case 2:
      edited += line;
      edited += "added line\n";
      break;
    default: edited += line; break;
    }
  }
  return edited;
}

struct Pair {
  const char* name;
  std::string oldBytes;
  std::string newBytes;
};

std::vector<Pair> AwkwardPairs() {
  const std::string lf = SourceLines(40, "\n");
  const std::string crlf = SourceLines(40, "\r\n");
  const std::string large = SourceLines(10000, "\n"); // a few pieces
  std::vector<Pair> pairs = {
      {"both empty", "", ""},
      {"empty and not", "", "a\nb\n"},
      {"not and empty", "a\nb", ""},
      {"the same bytes", lf, lf},
      {"LF and CR LF", lf, crlf},
      {"CR LF edited", crlf, Edited(crlf, 1)},
      {"no final line feed", lf + "last", Edited(lf, 2) + "last"},
      {"a final line feed taken off", lf + "last\n", lf + "last"},
      {"a final 0x1A", lf + "\x1A", Edited(lf, 3) + "\x1A"},
      {"a final 0x1A added", lf, lf + "\x1A"},
      {"Latin-1", "caf\xE9\n" + lf + "\xFF\xFE\n", "caf\xE8\n" + Edited(lf, 4) + "\xFF\xFE\n"},
      {"a UTF-8 signature", "\xEF\xBB\xBF" + lf,
       "\xEF\xBB\xBF"
       "caf\xC3\xA9\n" +
           Edited(lf, 5)},
      {"a UTF-8 signature added", lf, "\xEF\xBB\xBF" + lf},
      {"spacing alone", "a  b\nc\n", "a b\nc\n"},
      {"much larger than a piece", large, Edited(large, 6)},
      {"a line longer than a piece", lf + std::string(150000, 'y') + "\n" + lf,
       lf + std::string(150000, 'y') + "z\n" + Edited(lf, 7)},
  };
  for (std::uint32_t start = 10; start < 16; ++start)
    pairs.push_back({"edited both ways", Edited(lf, start), Edited(lf, start + 100)});
  return pairs;
}

TEST(UnifiedPatch, MadeByReadingTheFilesAgainIsThePatchOfTheBytesHeld) {
  test::TempFolder folder;
  for (const Pair& pair : AwkwardPairs()) {
    SCOPED_TRACE(pair.name);
    const std::u16string oldPath = folder.Write("old.txt", pair.oldBytes);
    const std::u16string newPath = folder.Write("new.txt", pair.newBytes);
    const std::optional<FileFingerprint> oldPrint = FingerprintOf(oldPath, pair.oldBytes);
    const std::optional<FileFingerprint> newPrint = FingerprintOf(newPath, pair.newBytes);
    ASSERT_TRUE(oldPrint && newPrint);
    for (const TextEncoding encoding : {TextEncoding::Latin1, TextEncoding::Auto}) {
      LineIdMap idMap;
      const LineTable newLines = LoadLines(newPath, idMap, {}, encoding);
      const LineTable oldLines = LoadLines(oldPath, idMap, {}, encoding, &newLines);
      for (const std::size_t context : {0, 1, 3, 7}) {
        SCOPED_TRACE(context);
        std::string held;
        ByteLineCursor oldHeld(pair.oldBytes), newHeld(pair.newBytes);
        UnifiedPatchSink heldSink(held, context, "--- old", "+++ new", oldHeld, newHeld);
        WriteListing(oldLines, newLines, heldSink);
        heldSink.Finish();
        EXPECT_EQ(held.empty(), pair.oldBytes == pair.newBytes);
        for (const std::size_t piece : {std::size_t{5}, RereadByteLines::PieceSize}) {
          RereadByteLines oldAgain(oldPath, *oldPrint, piece);
          RereadByteLines newAgain(newPath, *newPrint, piece);
          std::string reread;
          UnifiedPatchSink rereadSink(reread, context, "--- old", "+++ new", oldAgain, newAgain);
          WriteListing(oldLines, newLines, rereadSink);
          rereadSink.Finish();
          EXPECT_FALSE(oldAgain.Failed() || newAgain.Failed());
          EXPECT_EQ(reread, held) << "pieces of " << piece;
        }
      }
    }
  }
}

} // namespace
} // namespace mirvo
