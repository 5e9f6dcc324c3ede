// The ids LinesOfContents gives both files together, reading no line of their common start and
// end, give the listing that ids of every line through the map give.

#include "listing/ListingWriter.h"
#include "listing/MovedBlocks.h"
#include "listing/MovedListing.h"
#include "text/FileBytes.h"
#include "text/LineIdMap.h"
#include "text/LoadLines.h"

#include "tests/support/RecordingSink.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace mirvo {
namespace {

// A file's bytes as ReadFileContent holds them.
FileContent ContentOf(const std::string& bytes) { return FileContentOf(bytes); }

// The straightforward form: every line of the new file and then of the old file through the
// map, each on its own.
LoadedFiles EveryLineThroughTheMap(const std::string& oldBytes, const std::string& newBytes) {
  LoadedFiles files;
  FileContent newContent = ContentOf(newBytes), oldContent = ContentOf(oldBytes);
  files.newLines = LinesOfContent(newContent, u"new", files.idMap);
  files.oldLines = LinesOfContent(oldContent, u"old", files.idMap);
  return files;
}

LoadedFiles Together(const std::string& oldBytes, const std::string& newBytes) {
  FileContent newContent = ContentOf(newBytes), oldContent = ContentOf(oldBytes);
  return LinesOfContents(oldContent, u"old", newContent, u"new");
}

struct Listing {
  ChangeKindList kinds;
  std::vector<test::RecordedRun> runs;
  std::vector<MovedBlock> moves;
};

Listing ListingOf(const LoadedFiles& files, bool withMoves) {
  Listing listing;
  test::RecordingSink sink;
  if (withMoves) {
    MovedBlocks moves;
    listing.kinds = WriteMovedListing(files.oldLines, files.newLines, sink, &moves);
    listing.moves = moves.blocks;
  } else {
    listing.kinds = WriteListing(files.oldLines, files.newLines, sink);
  }
  listing.runs = sink.runs;
  return listing;
}

// Both forms load the pair; their listings, with and without moves, are the same, and so is the
// answer of -q.
void ExpectSameListings(const std::string& oldBytes, const std::string& newBytes) {
  const LoadedFiles plain = EveryLineThroughTheMap(oldBytes, newBytes);
  const LoadedFiles together = Together(oldBytes, newBytes);
  ASSERT_EQ(together.oldLines.size(), plain.oldLines.size());
  ASSERT_EQ(together.newLines.size(), plain.newLines.size());
  for (bool withMoves : {false, true}) {
    SCOPED_TRACE(withMoves ? "with moves" : "without moves");
    const Listing expected = ListingOf(plain, withMoves);
    const Listing got = ListingOf(together, withMoves);
    EXPECT_EQ(got.kinds, expected.kinds);
    EXPECT_EQ(got.runs, expected.runs);
    EXPECT_EQ(got.moves, expected.moves);
  }
  // -q's answer: the files are the same up to spacing when their ids are, line for line.
  auto sameIds = [](const LoadedFiles& files) {
    if (files.oldLines.size() != files.newLines.size())
      return false;
    for (std::size_t i = 0; i < files.oldLines.size(); ++i)
      if (files.oldLines[i].id != files.newLines[i].id)
        return false;
    return true;
  };
  EXPECT_EQ(sameIds(together), sameIds(plain));
}

std::string Joined(const std::vector<std::string>& lines, bool crLf, bool finalLineFeed) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i)
    bytes += lines[i] + (i + 1 < lines.size() || finalLineFeed ? (crLf ? "\r\n" : "\n") : "");
  return bytes;
}

TEST(IdsOfBothFiles, DelicatePairsGiveTheListingOfIdsThroughTheMap) {
  struct Case {
    const char* name;
    std::vector<std::string> oldLines, newLines;
  };
  const Case cases[] = {
      {"both empty", {}, {}},
      {"old empty", {}, {"a", "b"}},
      {"new empty", {"a", "b"}, {}},
      {"the same", {"a", "b", "c"}, {"a", "b", "c"}},
      {"the same up to spacing", {"a", " b", "c"}, {"a", "b ", "c"}},
      {"one a prefix of the other", {"a", "b", "c"}, {"a", "b", "c", "d", "e"}},
      {"one a suffix of the other", {"d", "e", "a", "b", "c"}, {"a", "b", "c"}},
      // The line search's prefix, equal up to spacing, would run into the common end's lines
      // of the shorter file.
      {"a respaced copy before the end", {"a", "b", "x", "y"}, {"a", "b", " x", "x", "y"}},
      {"respaced copies before the end", {"a", "b", "x", "y"}, {"a", "b", "x ", " y", "x", "y"}},
      {"a respaced copy after the start", {"a", "b", "x", "y"}, {"a", "b", "a ", "x", "y"}},
      // A single common line at an end joins the change block, where the pairing compares it
      // with the block's lines.
      {"a lone closing brace", {"f();", "  x;", "}"}, {"f();", "  y;", "  }", "}"}},
      {"a lone first line", {"{", "  x;", "  y;"}, {"{", "  {", "  z;", "  y;"}},
      {"one line changed at the start", {"a", "b", "c", "d"}, {"z", "b", "c", "d"}},
      {"one line changed in the middle", {"a", "b", "c", "d"}, {"a", "b", "z", "d"}},
      {"one line changed at the end", {"a", "b", "c", "d"}, {"a", "b", "c", "z"}},
      {"the ends' lines elsewhere too", {"a", "b", "b", "a", "c", "d"}, {"a", "b", "a", "c", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool crLf : {false, true})
      ExpectSameListings(Joined(c.oldLines, crLf, true), Joined(c.newLines, false, true));
  }
}

// A line of a small alphabet, sometimes indented, with a run of spaces or a space at the end.
std::string RandomLine(std::mt19937& random, const std::string& alphabet) {
  std::string line;
  for (int n = static_cast<int>(random() % 5); n > 0; --n)
    line += alphabet[random() % alphabet.size()];
  switch (random() % 8) {
  case 0: return "  " + line;
  case 1: return line + " ";
  default: return line;
  }
}

std::string Respaced(std::mt19937& random, const std::string& line) {
  switch (random() % 3) {
  case 0: return " " + line;
  case 1: return line + "  ";
  default: {
    const std::size_t space = line.find(' ');
    return space == std::string::npos ? line + " "
                                      : line.substr(0, space) + "  " + line.substr(space);
  }
  }
}

TEST(IdsOfBothFiles, GeneratedPairsGiveTheListingOfIdsThroughTheMap) {
  std::mt19937 random(4711); // a fixed start: the same pairs every run
  const std::string alphabets[] = {"ab", "ab ", "x{} ;", "abc "};
  for (int pair = 0; pair < 600; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    const std::string& alphabet = alphabets[random() % std::size(alphabets)];
    std::vector<std::string> oldLines;
    for (int n = static_cast<int>(random() % 24); n > 0; --n)
      oldLines.push_back(RandomLine(random, alphabet));
    std::vector<std::string> newLines = oldLines;
    auto at = [&](std::size_t size) { return static_cast<std::ptrdiff_t>(random() % (size + 1)); };
    switch (random() % 6) {
    case 0: // a few edits anywhere
      for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
        const std::ptrdiff_t place = at(newLines.size());
        const auto line = newLines.begin() + place;
        switch (random() % 4) {
        case 0:
          if (line != newLines.end())
            newLines.erase(line);
          break;
        case 1: newLines.insert(line, RandomLine(random, alphabet)); break;
        case 2:
          if (line != newLines.end())
            *line = Respaced(random, *line);
          break;
        default:
          if (!oldLines.empty())
            newLines.insert(line, Respaced(random, oldLines[random() % oldLines.size()]));
        }
      }
      break;
    case 1: // one line other at the start, the end or the middle
      if (!newLines.empty()) {
        const std::size_t places[] = {0, newLines.size() - 1, newLines.size() / 2};
        newLines[places[random() % 3]] = RandomLine(random, alphabet);
      }
      break;
    case 2: newLines.resize(random() % (newLines.size() + 1)); break; // a prefix
    case 3: newLines.erase(newLines.begin(), newLines.begin() + at(newLines.size())); break;
    case 4: // a respaced copy of a line near an end
      if (!oldLines.empty()) {
        const std::size_t line = random() % 2 == 0 ? random() % 3 : oldLines.size() - 1;
        newLines.insert(newLines.begin() + static_cast<std::ptrdiff_t>(line % newLines.size()),
                        Respaced(random, oldLines[line % oldLines.size()]));
      }
      break;
    default: newLines.clear(); break;
    }
    if (random() % 2 == 0)
      std::swap(oldLines, newLines);
    ExpectSameListings(Joined(oldLines, random() % 5 == 0, random() % 4 != 0),
                       Joined(newLines, random() % 5 == 0, random() % 4 != 0));
  }
}

} // namespace
} // namespace mirvo
