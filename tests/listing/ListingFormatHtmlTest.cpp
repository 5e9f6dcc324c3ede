// The HTML report: its page, its escaping, that it needs nothing from outside, and the changes
// its keys move between.

#include "listing/ListingChanges.h"
#include "listing/ListingFormat.h"
#include "listing/ListingFormatHtml.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace mirvo {
namespace {

using Kind = ChangeKind;
using Style = RunStyle;

ListingLine Line(Kind kind, std::vector<StyledRun> runs) { return {kind, std::move(runs)}; }
ListingLine Plain(std::u16string text) { return Line(Kind::Unchanged, {{Style::Unchanged, text}}); }
ListingLine Added(std::u16string text) { return Line(Kind::Added, {{Style::Added, text}}); }
ListingLine Deleted(std::u16string text) { return Line(Kind::Deleted, {{Style::Deleted, text}}); }

// Lines of the given kinds, each its kind's number as text.
ListingDocument OfKinds(const std::vector<Kind>& kinds) {
  ListingDocument document;
  for (const Kind kind : kinds) {
    const std::u16string text(1, static_cast<char16_t>(u'0' + static_cast<int>(kind)));
    document.lines.push_back(kind == Kind::Unchanged ? Plain(text) : Added(text));
    document.lines.back().kind = kind;
  }
  return document;
}

std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++count;
  return count;
}

// The text between the first start and the end after it; empty without them.
std::string Between(const std::string& text, const std::string& start, const std::string& end) {
  const std::size_t from = text.find(start);
  if (from == std::string::npos)
    return {};
  const std::size_t to = text.find(end, from + start.size());
  if (to == std::string::npos)
    return {};
  return text.substr(from + start.size(), to - from - start.size());
}

// A settings colour (0x00BBGGRR) as CSS writes it.
std::string Css(Color color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return text;
}

// The listing of the examples below: a plain line, a changed line, a deleted and an added
// one (three changes, one of each kind), a plain line, an added last line.
ListingDocument Example() {
  ListingDocument document;
  document.lines.push_back(Plain(u"#include <stdio.h>"));
  document.lines.push_back(Line(Kind::Changed, {{Style::Unchanged, u"int total = "},
                                                {Style::Deleted, u"1"},
                                                {Style::Added, u"2"},
                                                {Style::Unchanged, u";"}}));
  document.lines.push_back(Deleted(u"gone"));
  document.lines.push_back(Added(u"new"));
  document.lines.push_back(Line(Kind::Unchanged, {})); // an empty line: no run
  document.lines.push_back(Added(u"end"));
  return document;
}

// U+FFFD in UTF-8.
const std::string Replacement = "\xEF\xBF\xBD";

struct EscapeCase {
  std::u16string text;
  std::string html;
};

TEST(ListingFormatHtml, EscapesByItsTable) {
  const EscapeCase cases[] = {
      {u"plain text", "plain text"},
      {u"&", "&amp;"},
      {u"<", "&lt;"},
      {u">", "&gt;"},
      {u"\"", "&quot;"},
      {u"'", "&#39;"},
      {u"\r", "&#13;"},
      {std::u16string(u"\0", 1), Replacement},
      {u"a\xD800z", "a" + Replacement + "z"},
      // The other controls a terminal acts on as numeric references; left as they are: a
      // tab, a line feed, a C1 control (a browser reads &#155; as another character), any
      // other character.
      {u"\x01\x1b]0;t\x07\x7f", "&#1;&#27;]0;t&#7;&#127;"},
      {u"\t\n\x85\x9b", "\t\n\xC2\x85\xC2\x9B"},
      {u"caf\u00E9 \U0001F600", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {u"&amp;", "&amp;amp;"},
      {u"</script><img src=x onerror='alert(1)'>",
       "&lt;/script&gt;&lt;img src=x onerror=&#39;alert(1)&#39;&gt;"},
      {u"", ""},
  };
  for (const EscapeCase& c : cases) {
    std::string out = "kept ";
    AppendHtmlText(c.text, out);
    EXPECT_EQ(out, "kept " + c.html);
  }
}

TEST(ListingFormatHtml, IsOnePageWithItsHeadHeaderAndListing) {
  const std::string page = FormatListing(ListingFormat::Html, Example(), u"old.c", u"new.c");
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
                               "<meta charset=\"utf-8\">\n"))
      << page;
  // The summary follows the listing, when the changes are counted.
  EXPECT_TRUE(page.ends_with("</pre>\n<p id=\"summary\">4 changes<span id=\"keys\" hidden> "
                             "(n: next, p: previous)</span><span id=\"position\" "
                             "aria-live=\"polite\"></span></p>\n</body>\n</html>\n"))
      << page;
  EXPECT_NE(page.find("<title>Mirvo - old.c against new.c</title>"), std::string::npos);
  EXPECT_NE(page.find("<h1>Old: old.c<br>\nNew: new.c</h1>"), std::string::npos);
  for (const char* once : {"<head>", "</head>", "<body>", "</body>", "<style>", "</style>",
                           "<script>", "</script>", "<header>", "</header>", "<pre ", "</pre>"})
    EXPECT_EQ(Count(page, once), 1u) << once;
  // In order: the head's style and script, then the header, then the listing.
  EXPECT_LT(page.find("</style>"), page.find("<script>"));
  EXPECT_LT(page.find("</script>"), page.find("</head>"));
  EXPECT_LT(page.find("</header>"), page.find("<pre "));

  EXPECT_EQ(Between(page, "<pre id=\"listing\">\n", "</pre>"),
            "<span class=\"unchanged\">#include &lt;stdio.h&gt;</span>\n"
            "<span class=\"change\" id=\"change-1\">"
            "<span class=\"unchanged\">int total = </span><span class=\"deleted\">1</span>"
            "<span class=\"added\">2</span><span class=\"unchanged\">;</span>\n</span>"
            "<span class=\"change\" id=\"change-2\"><span class=\"deleted\">gone</span>\n</span>"
            "<span class=\"change\" id=\"change-3\"><span class=\"added\">new</span>\n</span>"
            "\n" // the empty plain line
            "<span class=\"change\" id=\"change-4\"><span class=\"added\">end</span>\n</span>");
}

TEST(ListingFormatHtml, AnEmptyListingIsAnEmptyBlockWithNoChanges) {
  const std::string page = FormatHtmlListing({}, u"a", u"b");
  EXPECT_NE(page.find("<pre id=\"listing\">\n</pre>\n<p id=\"summary\">No changes<span"),
            std::string::npos);
  EXPECT_EQ(page.find("class=\"change\""), std::string::npos);
}

TEST(ListingFormatHtml, TheSummaryCountsTheChangesTheKeysMoveBetween) {
  const std::string one = FormatHtmlListing(OfKinds({Kind::Unchanged, Kind::Deleted}), u"", u"");
  EXPECT_NE(one.find("<p id=\"summary\">1 change<span"), std::string::npos);
  EXPECT_EQ(Count(one, "class=\"change\""), 1u);

  const ListingDocument document =
      OfKinds({Kind::Added, Kind::Unchanged, Kind::Deleted, Kind::Added, Kind::Unchanged,
               Kind::Unchanged, Kind::Changed});
  const std::string page = FormatHtmlListing(document, u"", u"");
  // A change is a run of one kind: the deleted line and the added line after it are two.
  EXPECT_NE(page.find("<p id=\"summary\">4 changes<span"), std::string::npos);
  EXPECT_EQ(Count(page, "class=\"change\""), 4u);
  const std::string listing = Between(page, "<pre id=\"listing\">\n", "</pre>");
  EXPECT_EQ(listing,
            "<span class=\"change\" id=\"change-1\"><span class=\"added\">1</span>\n</span>"
            "<span class=\"unchanged\">0</span>\n"
            "<span class=\"change\" id=\"change-2\"><span class=\"added\">2</span>\n</span>"
            "<span class=\"change\" id=\"change-3\"><span class=\"added\">1</span>\n</span>"
            "<span class=\"unchanged\">0</span>\n<span class=\"unchanged\">0</span>\n"
            "<span class=\"change\" id=\"change-4\"><span class=\"added\">3</span>\n</span>");
}

TEST(ListingFormatHtml, MarksTheChangesTheWindowMovesBetween) {
  constexpr Kind U = Kind::Unchanged;
  constexpr Kind A = Kind::Added;
  constexpr Kind D = Kind::Deleted;
  constexpr Kind C = Kind::Changed;
  const std::vector<Kind> lists[] = {
      {}, {U, U, U}, {A}, {D, A, C, C, A}, {U, D, A, U}, {U, C, U, U, D, D, A, U, C},
  };
  for (const std::vector<Kind>& kinds : lists) {
    // Each change's block opens before the change's first line and closes right after the
    // line feed of its last: a line's markup may begin with the close of the change before it
    // and then with the open of its own.
    const std::string listing =
        Between(FormatHtmlListing(OfKinds(kinds), u"", u""), "<pre id=\"listing\">\n", "</pre>");
    std::string expected;
    for (const ListingChange& change : FindChanges(kinds))
      expected += std::to_string(change.firstLine) + "+" + std::to_string(change.lineCount) + " ";
    std::string marked;
    std::size_t first = 0;
    std::size_t line = 0;
    for (std::size_t at = 0; at <= listing.size(); ++line) {
      std::size_t end = listing.find('\n', at);
      end = end == std::string::npos ? listing.size() : end;
      std::string_view markup = std::string_view(listing).substr(at, end - at);
      if (markup.starts_with("</span>")) {
        marked += std::to_string(first) + "+" + std::to_string(line - first) + " ";
        markup.remove_prefix(7);
      }
      if (markup.starts_with("<span class=\"change\" id=\"change-"))
        first = line;
      at = end + 1;
    }
    EXPECT_EQ(marked, expected) << kinds.size() << " lines";
  }
}

TEST(HtmlListingSink, StreamsThePageAndHandsItOnInPieces) {
  // Written as the listing comes, runs split into pieces, the page is the gathered one's.
  std::string output;
  std::string drained;
  HtmlListingSink sink(output, u"old.c", u"new.c");
  sink.DrainEvery(1, [&](std::string& piece) {
    drained += piece;
    piece.clear();
  });
  for (const ListingLine& line : Example().lines) {
    sink.BeginLine(line.kind);
    for (const StyledRun& run : line.runs) {
      for (std::size_t at = 0; at < run.text.size(); at += 2)
        sink.Append(std::u16string_view(run.text).substr(at, 2), run.style);
      sink.Append(u"", run.style);
    }
    sink.EndLine();
  }
  EXPECT_EQ(output, "");
  sink.Finish();
  EXPECT_EQ(drained + output, FormatHtmlListing(Example(), u"old.c", u"new.c"));
}

TEST(ListingFormatHtml, LoadsNothingFromOutside) {
  const std::string page = FormatHtmlListing(Example(), u"/src/old.c", u"/src/new.c");
  for (const char* load :
       {"src=", "href=", "http:", "https:", "ftp:", "file:", "data:", "://", "url(", "@import",
        "<link", "<img", "<iframe", "<object", "<embed", "srcset", "import("})
    EXPECT_EQ(page.find(load), std::string::npos) << load;
  // The policy forbids any load, and any style or script but the page's own two.
  const std::string policy =
      Between(page, "<meta http-equiv=\"Content-Security-Policy\" content=\"", "\">");
  ASSERT_FALSE(policy.empty()) << page;
  EXPECT_NE(policy.find("default-src 'none'; "), std::string::npos) << policy;
  EXPECT_NE(policy.find("base-uri 'none'"), std::string::npos) << policy;
  EXPECT_NE(policy.find("form-action 'none'"), std::string::npos) << policy;
  EXPECT_EQ(policy.find("unsafe"), std::string::npos) << policy;
  const std::string style = Between(page, "<style>", "</style>");
  const std::string script = Between(page, "<script>", "</script>");
  ASSERT_FALSE(style.empty());
  ASSERT_FALSE(script.empty());
  EXPECT_NE(policy.find("style-src 'sha256-" + Sha256Base64(style) + "'; "), std::string::npos)
      << policy;
  EXPECT_NE(policy.find("script-src 'sha256-" + Sha256Base64(script) + "'; "), std::string::npos)
      << policy;
  // The policy comes before anything it governs; the character set within the first 1024
  // bytes, where a browser looks for it.
  EXPECT_LT(page.find("Content-Security-Policy"), page.find("<style>"));
  EXPECT_LT(page.find("<meta charset=\"utf-8\">"), 1000u);
}

TEST(ListingFormatHtml, FileTextAndNamesAddNoMarkup) {
  // The same listing twice: plain text, and text that tries to end the block, the style or
  // the script, add an element or an attribute, or hide a NUL or a carriage return. Escaped,
  // both give the same markup: the same number of < and > and of quotes.
  const std::u16string hostile[] = {
      u"</pre></script><script>alert(1)</script>",
      u"<img src=x onerror=\"alert(1)\">",
      u"</style><style>body{display:none}</style>",
      u"' \" & &lt; <!-- -->",
      std::u16string(u"a\0b\rc]]>", 8),
  };
  ListingDocument plain;
  ListingDocument marked;
  for (const std::u16string& text : hostile) {
    plain.lines.push_back(Deleted(u"x"));
    marked.lines.push_back(Deleted(text));
    plain.lines.push_back(Line(Kind::Changed, {{Style::Unchanged, u"x"}, {Style::Added, u"x"}}));
    marked.lines.push_back(Line(Kind::Changed, {{Style::Unchanged, text}, {Style::Added, text}}));
    plain.lines.push_back(Plain(u"x"));
    marked.lines.push_back(Plain(text));
  }
  const std::string plainPage = FormatHtmlListing(plain, u"old", u"new");
  const std::string page = FormatHtmlListing(marked, hostile[0], hostile[1]);
  for (const std::string markup : {"<", ">", "\"", "'", "\r"})
    EXPECT_EQ(Count(page, markup), Count(plainPage, markup)) << markup;
  EXPECT_EQ(Count(page, std::string(1, '\0')), 0u);
  EXPECT_EQ(Count(page, "<script"), 1u);
  EXPECT_EQ(Count(page, "</script"), 1u);
  EXPECT_EQ(Count(page, "<img"), 0u);
  EXPECT_NE(page.find("<span class=\"deleted\">&lt;img src=x onerror=&quot;alert(1)&quot;&gt;"
                      "</span>\n"),
            std::string::npos);
  EXPECT_NE(page.find("<title>Mirvo - &lt;/pre&gt;&lt;/script&gt;&lt;script&gt;alert(1)"
                      "&lt;/script&gt; against &lt;img "),
            std::string::npos);
  EXPECT_NE(page.find("a" + Replacement + "b&#13;c]]&gt;"), std::string::npos);
}

TEST(ListingFormatHtml, TheStyleAndScriptAreTheSameWhateverTheFiles) {
  const std::string page = FormatHtmlListing(Example(), u"old.c", u"new.c");
  const std::string other = FormatHtmlListing(OfKinds({Kind::Unchanged}), u"</script>", u"'");
  EXPECT_EQ(Between(page, "<meta", "<title>"), Between(other, "<meta", "<title>"));
  EXPECT_EQ(Between(page, "</title>", "</head>"), Between(other, "</title>", "</head>"));
  // The keys the script listens for, and the element its count goes to.
  const std::string script = Between(page, "<script>", "</script>");
  EXPECT_NE(script.find("\"keydown\""), std::string::npos);
  EXPECT_NE(script.find("key === \"n\""), std::string::npos);
  EXPECT_NE(script.find("key === \"p\""), std::string::npos);
  EXPECT_NE(script.find("\"#listing > .change\""), std::string::npos);
}

TEST(ListingFormatHtml, LooksLikeTheWindowByDefault) {
  const Settings defaults;
  const std::string style = Between(FormatHtmlListing(Example(), u"", u""), "<style>", "</style>");
  EXPECT_NE(style.find("body { margin: 0; background: " + Css(defaults.backgroundColor) + ";"),
            std::string::npos)
      << style;
  EXPECT_NE(style.find(".unchanged { color: " + Css(defaults.unchangedColor) + "; }"),
            std::string::npos)
      << style;
  EXPECT_NE(style.find(".added { color: " + Css(defaults.addedColor) + "; font-weight: bold; }"),
            std::string::npos)
      << style;
  EXPECT_NE(style.find(".deleted { color: " + Css(defaults.deletedColor) +
                       "; text-decoration: line-through; }"),
            std::string::npos)
      << style;
  EXPECT_EQ(defaults.fontFace, u"Courier New");
  EXPECT_NE(style.find("font-family: \"Courier New\", monospace; font-size: " +
                       std::to_string(defaults.fontSize) + "pt;"),
            std::string::npos)
      << style;
  // The summary, written after the listing, is shown under the file names.
  EXPECT_NE(style.find("display: flex;\n  flex-direction: column;"), std::string::npos) << style;
  EXPECT_NE(style.find("header { order: 1;"), std::string::npos) << style;
  EXPECT_NE(style.find("#summary { order: 2;"), std::string::npos) << style;
  EXPECT_NE(style.find("#listing { order: 3;"), std::string::npos) << style;
  // The current change stands out from the background.
  EXPECT_NE(style.find(".change.current { background: #ffff99;"), std::string::npos) << style;
}

TEST(ListingFormatHtml, HashesAsTheContentSecurityPolicyDoes) {
  // SHA-256 test vectors, in base64: empty, one block, two blocks, and the lengths around
  // the padding's edge.
  EXPECT_EQ(Sha256Base64(""), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
  EXPECT_EQ(Sha256Base64("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  EXPECT_EQ(Sha256Base64("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE=");
  EXPECT_EQ(Sha256Base64(std::string(55, 'a')), "n0OQ+NMMLdkuyfCVtl4rmumwqSWlJY4kHJ8ekQ9zQxg=");
  EXPECT_EQ(Sha256Base64(std::string(56, 'a')), "s1Q5pKxvCUi21vnjxq8PX1kM4g8b3nCQ73lwaG7Gc4o=");
  EXPECT_EQ(Sha256Base64(std::string(64, 'a')), "/+BU/nrgy23GXDr5th1SCfQ5hR20PQulmXM33xVGaOs=");
  EXPECT_EQ(Sha256Base64(std::string(1000, 'a')), "Qe3s5C1j6Nm/UVqbppMuHCDLyfWl0TRkWttdsblzfqM=");
}

} // namespace
} // namespace mirvo
