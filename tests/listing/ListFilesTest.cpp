/*
 * Takes listings through real files: bytes are written to a temporary folder, loaded, compared and
 * recorded. Two tests use fixed files; the last generates an old file, edits it into a new one and
 * rebuilds both from the recorded runs. A line lost, repeated, put out of order or shown with
 * wrong text makes a rebuilt file differ from the lines that were written.
 */
#include "listing/ListingWriter.h"
#include "text/LoadLines.h"

#include "tests/listing/EmitListing.h"
#include "tests/support/CompareLineText.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempFiles.h"
#include "text/TextConversion.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::RecordingSink;
using test::TempFolder;

// Loads both files and writes their listing, as the window and the console program do.
ChangeKindList ListFiles(const std::u16string& oldPath, const std::u16string& newPath,
                         RecordingSink& sink) {
  const LoadedFiles files = LoadFiles(oldPath, newPath);
  return WriteListing(files.oldLines, files.newLines, sink);
}

TEST(ListFiles, LoadsBothFilesAndWritesTheListing) {
  TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "keep\nint total = 1;\ngone\nend\n");
  // The extra space is shown as added only because the digit changes too; a line that differs in
  // spacing alone counts as unchanged. The missing line feed after "end" makes no difference to
  // the listing.
  const std::u16string newPath = folder.Write("new.txt", "keep\nint  total = 2;\nend");
  RecordingSink sink;
  const ChangeKindList kinds = ListFiles(oldPath, newPath, sink);
  std::vector<std::string> marked;
  for (const auto& line : sink.Lines())
    marked.push_back(test::Marked(line));
  EXPECT_EQ(marked,
            (std::vector<std::string>{"keep", "int {+ +}total = [-1-]{+2+};", "[-gone-]", "end"}));
  using enum ChangeKind;
  EXPECT_EQ(kinds, (ChangeKindList{Unchanged, Changed, Deleted, Unchanged}));
  EXPECT_EQ(sink.beganLines, kinds);
}

TEST(ListFiles, EmptyFilesGiveAnEmptyListing) {
  TempFolder folder;
  const std::u16string empty = folder.Write("empty.txt", "");
  RecordingSink sink;
  EXPECT_TRUE(ListFiles(empty, empty, sink).empty());
  EXPECT_TRUE(sink.runs.empty());
}

// ---- The listing gives back both files ----

// Lines of C with a few shapes, so that generated files have equal lines, lines that differ
// in spacing only and lines that are alike.
std::string GeneratedLine(std::mt19937& random) {
  // The last word holds single bytes above 0x7F that are not valid UTF-8, so the loader has to
  // read them as Latin1 below does.
  static const char* const words[] = {"total", "count", "x", "next", "value", "\xE9t\xE9"};
  // The carriage return stands between two words, never before a line feed, and is expected to
  // stay inside its line.
  static const char* const shapes[] = {"int %w = %n;", "%w = %w + %n;", "if (%w) {", "}", "",
                                       "return %w;",   "f(%w, %w);",    "\t%w\r%w",  "  "};
  std::string line;
  // Replaces %w by a word and %n by a digit from 0 to 3, the extra step skipping the letter after
  // the percent sign. One space in eight is doubled, which gives lines that differ in spacing
  // only.
  for (const char* c = shapes[random() % std::size(shapes)]; *c; ++c) {
    if (*c == '%' && c[1] == 'w') {
      line += words[random() % std::size(words)];
      ++c;
    } else if (*c == '%' && c[1] == 'n') {
      line += std::to_string(random() % 4);
      ++c;
    } else if (*c == ' ' && random() % 8 == 0) {
      line += "  ";
    } else {
      line += *c;
    }
  }
  return line;
}

// The new file from the old one by deletions, insertions, spacing changes and edits.
std::vector<std::string> Edited(const std::vector<std::string>& lines, std::mt19937& random) {
  std::vector<std::string> edited;
  for (const std::string& line : lines) {
    // Half the lines, those drawing 5 to 9, stay as they are. The others are dropped, replaced,
    // preceded by a new line, padded with spaces or lengthened by a character, each one time in
    // ten.
    switch (random() % 10) {
    case 0: break;
    case 1: edited.push_back(GeneratedLine(random)); break;
    case 2:
      edited.push_back(GeneratedLine(random));
      edited.push_back(line);
      break;
    case 3: edited.push_back(" " + line + " "); break;
    case 4: edited.push_back(line + "1"); break;
    default: edited.push_back(line); break;
    }
  }
  if (random() % 3 == 0)
    edited.push_back(GeneratedLine(random));
  return edited;
}

std::string FileBytes(const std::vector<std::string>& lines, bool finalLineFeed) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i)
    bytes += lines[i] + (i + 1 < lines.size() || finalLineFeed ? "\n" : "");
  return bytes;
}

std::u16string Latin1(const std::string& bytes) {
  // The bytes are read as unsigned: where char is signed, 0xE9 would otherwise widen to 0xFFE9.
  std::u16string text;
  for (unsigned char byte : bytes)
    text.push_back(byte);
  return text;
}

TEST(ListFiles, TheListingGivesBackBothFiles) {
  TempFolder folder;
  // The standard fixes this generator's numbers, and only remainders are taken of them, so the
  // pairs do not depend on the library either.
  std::mt19937 random(20260101); // a fixed value: the same pairs every run
  std::size_t changedLines = 0;
  for (int pair = 0; pair < 150; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    std::vector<std::string> oldFile;
    for (int n = static_cast<int>(random() % 30); n > 0; --n)
      oldFile.push_back(GeneratedLine(random));
    const std::vector<std::string> newFile = Edited(oldFile, random);
    // A final empty line vanishes with the final line feed only when there is none.
    const bool finalLineFeed = random() % 2 == 0;
    // Gives the lines the loader should find. Without a final line feed, "a" and an empty line are
    // written as "a\n", which loads as the one line "a". Only one empty line goes: with two at the
    // end, the first still has its line feed.
    const auto loaded = [finalLineFeed](std::vector<std::string> lines) {
      if (!finalLineFeed && !lines.empty() && lines.back().empty())
        lines.pop_back();
      std::vector<std::u16string> texts;
      for (const std::string& line : lines)
        texts.push_back(Latin1(line));
      return texts;
    };
    const std::vector<std::u16string> oldLines = loaded(oldFile), newLines = loaded(newFile);

    RecordingSink sink;
    const ChangeKindList kinds =
        ListFiles(folder.Write("old.txt", FileBytes(oldFile, finalLineFeed)),
                  folder.Write("new.txt", FileBytes(newFile, finalLineFeed)), sink);

    test::EmittedListing listing{kinds, sink};
    test::ExpectListingStyles(listing);
    const std::vector<test::RecordedLine> written = sink.Lines();
    // Needed although ExpectListingStyles checks the same: a failed ASSERT there leaves only that
    // function, and the loop below would index past the written lines.
    ASSERT_EQ(written.size(), kinds.size());

    std::vector<std::u16string> newBack, oldBack;
    std::size_t counts[4] = {};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      std::u16string newText, oldText;
      // Unchanged runs go into both texts, deleted runs into the old one only and added runs into
      // the new one only.
      for (const test::RecordedRun& run : written[i].runs) {
        if (run.style != RunStyle::Deleted)
          newText += run.text;
        if (run.style != RunStyle::Added)
          oldText += run.text;
      }
      // Indexed by the kind's number: 0 unchanged, 1 added, 2 deleted, 3 changed.
      ++counts[static_cast<int>(kinds[i])];
      switch (kinds[i]) {
      case ChangeKind::Unchanged:
        newBack.push_back(newText);
        // Shown with the new text: the old line equals it up to spacing.
        ASSERT_LT(oldBack.size(), oldLines.size());
        // The size of oldBack is the index of the next old line, as each old line met so far was
        // pushed once.
        EXPECT_EQ(CompareLineText(oldLines[oldBack.size()], newText), 0);
        // The listing does not show the old spacing, so the old line itself is taken; the
        // comparison above is what checks it.
        oldBack.push_back(oldLines[oldBack.size()]);
        break;
      case ChangeKind::Added: newBack.push_back(newText); break;
      case ChangeKind::Deleted: oldBack.push_back(oldText); break;
      case ChangeKind::Changed:
        newBack.push_back(newText);
        oldBack.push_back(oldText);
        break;
      }
    }
    EXPECT_EQ(newBack, newLines);
    EXPECT_EQ(oldBack, oldLines);
    // An old line is unchanged, deleted or changed, and a new line unchanged, added or changed, so
    // a changed line counts once for each file.
    EXPECT_EQ(counts[0] + counts[2] + counts[3], oldLines.size());
    EXPECT_EQ(counts[0] + counts[1] + counts[3], newLines.size());
    changedLines += counts[3];
  }
  // The pairs exercise the inline form, not only whole added and deleted lines.
  EXPECT_GT(changedLines, 100u);
}

} // namespace
} // namespace mirvo
