/*
 * Tests the lexer at three levels: Tokenize on whole lines, NextToken reading one token at a time
 * through a TokenReader, and the automaton beneath them through NextState and AcceptKind. Describe
 * turns tokens into one string, so a table row can state texts and kinds together, while
 * Concatenated shows that the tokens cover the line without loss. The expected strings hold the
 * numeric values of TokenKind, so renumbering that enum means changing the table and the keyword
 * and punctuator tests.
 */
#include "inline/Tokenize.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {
namespace {

// The tokens view text, which must outlive them.
std::vector<Token> TokensOf(std::u16string_view text) {
  std::vector<Token> tokens;
  Tokenize(text, tokens);
  return tokens;
}

// Each token as [text]kind, with \t, \r, \n and every other character outside printable
// ASCII written as an escape.
std::string Describe(const std::vector<Token>& tokens) {
  // Tokens are separated by one space, and no tokens give an empty string. The text "a-1" becomes
  // "[a]104 [-1]103".
  std::string out;
  for (const Token& token : tokens) {
    if (!out.empty())
      out += ' ';
    out += '[';
    for (char16_t character : token.text) {
      if (character == u'\t') {
        out += "\\t";
      } else if (character == u'\r') {
        out += "\\r";
      } else if (character == u'\n') {
        out += "\\n";
      } else if (character >= 0x20 && character < 0x7F) {
        // A backslash is printable and goes out undoubled, so a backslash followed by a tab is
        // written as two backslashes and a t.
        out += static_cast<char>(character);
      } else {
        // Eight bytes are enough: a backslash, the u, four hex digits and the closing NUL take
        // seven, and a UTF-16 unit never needs a fifth digit.
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(character));
        out += escape;
      }
    }
    out += ']';
    out += std::to_string(static_cast<int>(token.kind));
  }
  return out;
}

// The result equals the line only if the tokens leave nothing out, repeat nothing and keep their
// order. An empty token would go unnoticed here.
std::u16string Concatenated(const std::vector<Token>& tokens) {
  std::u16string text;
  for (const Token& token : tokens)
    text += token.text;
  return text;
}

// The text is an owning string with its own length, so a case can contain NUL units.
struct Case {
  std::u16string text;
  std::string expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Case. Without it a failing case would be shown as raw bytes.
void PrintTo(const Case& item, std::ostream* out) { *out << "expected " << item.expected; }

// Rows with a NUL pass an explicit length, since construction from the bare literal would stop at
// the first NUL. Several rows pin down where a token ends. A sign joins the digits after it, so
// "a-1" has two tokens, but "a - 1" keeps the minus apart. An identifier takes letters, digits and
// letters again but no second group of digits, so "a1b2" splits into "a1b" and "2". Three closing
// braces form one token, and a fourth starts anew. An unclosed literal stops before a tab, NUL or
// line end, unless a backslash precedes the tab or NUL.
const Case Cases[] = {
    {u"", ""},
    {std::u16string(u"\0abc", 4), "[\\u0000]105 [abc]104"},
    {u"a = b;", "[a]104 [ ]1 [=]84 [ ]1 [b]104 [;]92"},
    {u"x  \t\ty", "[x]104 [  ]1 [\\t]2 [\\t]2 [y]104"},
    {u"if(a==-1)", "[if]33 [(]80 [a]104 [=]84 [=]84 [-1]103 [)]81"},
    {u"a-1", "[a]104 [-1]103"},
    {u"a - 1", "[a]104 [ ]1 [-]82 [ ]1 [1]103"},
    {u"+7 + -", "[+7]103 [ ]1 [+]83 [ ]1 [-]82"},
    {u"#include <x.h>", "[#include]3 [ ]1 [<]96 [x]104 [.]100 [h]104 [>]97"},
    {u"#  define X", "[#  define]3 [ ]1 [X]104"},
    {u"# 1", "[# ]102 [1]103"},
    {u"#if1", "[#if]3 [1]103"},
    {u"#_x", "[#]102 [_x]104"},
    {u"#", "[#]102"},
    {u"\"a\\\"b\"", "[\"a\\\"b\"]6"},
    {u"\"abc", "[\"abc]95"},
    {u"\"a\tb\"", "[\"a]95 [\\t]2 [b]104 [\"]95"},
    {u"\"a\\\tb\"", "[\"a\\\\tb\"]6"},
    {u"\"x\\", "[\"x\\]95"},
    {u"'c' '\\'' 'ab", "['c']5 [ ]1 ['\\'']5 [ ]1 ['ab]93"},
    {u"'\"' \"'\"", "['\"']5 [ ]1 [\"'\"]6"},
    {u"\"\u00E9\u20AC\uFFFF\"", "[\"\\u00E9\\u20AC\\uFFFF\"]6"},
    {u"abc\r\n", "[abc]104 [\\r\\n]0"},
    {u"abc\n", "[abc]104 [\\n]0"},
    {u"\n\n", "[\\n]0 [\\n]0"},
    {std::u16string(u"ab\0cd", 5), "[ab]104 [\\u0000]105 [cd]104"},
    {std::u16string(u"\"a\0b\"", 5), "[\"a]95 [\\u0000]105 [b]104 [\"]95"},
    {std::u16string(u"\"a\\\0b\"", 6), "[\"a\\\\u0000b\"]6"},
    {u"int32", "[int32]35"},
    {u"for1", "[for1]30"},
    {u"a1b2", "[a1b]104 [2]103"},
    {u"int32x int32x9", "[int32x]104 [ ]1 [int32x]104 [9]103"},
    {u"count abc123 x1y", "[count]104 [ ]1 [abc123]104 [ ]1 [x1y]104"},
    {u"in inta Int _int $x", "[in]104 [ ]1 [inta]104 [ ]1 [Int]104 [ ]1 [_int]104 [ ]1 [$x]104"},
    {u"}}}}", "[}}}]4 [}]86"},
    {u"}})", "[}}]86 [)]81"},
    {u"}", "[}]86"},
    {u"0x1F", "[0]103 [x1F]104"},
    {u"1e5", "[1]103 [e5]104"},
    {u"12. .5 1.2.3", "[12.]103 [ ]1 [.]100 [5]103 [ ]1 [1.2]103 [.]100 [3]103"},
    {u"a->b::c", "[a]104 [-]82 [>]97 [b]104 [:]94 [:]94 [c]104"},
    {u"@`\u007F\u0080\u8000\uFFFF",
     "[@]105 [`]105 [\\u007F]105 [\\u0080]105 [\\u8000]105 [\\uFFFF]105"},
    {u"\x01\x0B\x0C\x1F", "[\\u0001]105 [\\u000B]105 [\\u000C]105 [\\u001F]105"},
    // A carriage return on its own is kept as a character, and lexing goes on after it.
    {u"a\rb", "[a]104 [\\r]105 [b]104"},
    {u"\r\r\n\r", "[\\r]105 [\\r\\n]0 [\\r]105"},
    {u"\"ab\rc\"", "[\"ab]95 [\\r]105 [c]104 [\"]95"},
};

// The fixture has no state of its own; it only gives the parameter type that GetParam returns.
class TokenizeCases : public testing::TestWithParam<Case> {};

TEST_P(TokenizeCases, GivesTheTokenTextsAndKinds) {
  EXPECT_EQ(Describe(TokensOf(GetParam().text)), GetParam().expected);
}

// Each row becomes a separate test named by its index from 0, so inserting a row in the middle
// renumbers the later ones.
INSTANTIATE_TEST_SUITE_P(Tokenize, TokenizeCases, testing::ValuesIn(Cases));

TEST(Tokenize, EveryKeywordHasItsKindAlsoWithDigitsAfterIt) {
  const char* const keywords[] = {"asm",           "auto",      "bool",
                                  "break",         "case",      "catch",
                                  "char",          "class",     "const",
                                  "const_cast",    "continue",  "default",
                                  "delete",        "do",        "double",
                                  "dynamic_cast",  "else",      "enum",
                                  "explicit",      "export",    "extern",
                                  "false",         "float",     "for",
                                  "friend",        "goto",      "if",
                                  "inline",        "int",       "long",
                                  "mutable",       "namespace", "new",
                                  "operator",      "private",   "protected",
                                  "public",        "register",  "reinterpret_cast",
                                  "return",        "short",     "signed",
                                  "sizeof",        "static",    "static_cast",
                                  "struct",        "switch",    "template",
                                  "this",          "throw",     "true",
                                  "try",           "typedef",   "typeid",
                                  "typename",      "union",     "unsigned",
                                  "using",         "virtual",   "void",
                                  "volatile",      "wchar_t",   "while",
                                  "nullptr",       "constexpr", "decltype",
                                  "static_assert", "alignof"};
  // The keywords take the kinds 7 to 74 in the order of this list, right below the punctuators,
  // which start at 75. The word "if" is at index 26 and so has kind 33, as in the table above.
  ASSERT_EQ(std::size(keywords), 68u);
  int kind = 7;
  for (std::string_view keyword : keywords) {
    const std::u16string text(keyword.begin(), keyword.end());
    // "[keyword...]kind", appended: GCC 12 at -O2 warns falsely on "[" + std::string.
    const auto expected = [&](std::string_view digits) {
      // The lambda reads kind by reference, so it has to be called before the increment at the end
      // of the round.
      std::string description = "[";
      description += keyword;
      description += digits;
      description += ']';
      description += std::to_string(kind);
      return description;
    };
    EXPECT_EQ(Describe(TokensOf(text)), expected(""));
    // Digits directly after a keyword belong to its token and leave its kind alone: "int64" is one
    // token of the kind of "int".
    EXPECT_EQ(Describe(TokensOf(text + u"64")), expected("64"));
    // A longer, a shorter and a capitalised word are identifiers.
    EXPECT_EQ(TokensOf(text + u"s")[0].kind, TokenKind::Identifier) << keyword;
    // Cutting the last letter off a listed keyword never gives another one, so the identifier kind
    // holds for the whole list. The cut is made on a view of text.
    EXPECT_EQ(TokensOf(std::u16string_view(text).substr(0, text.size() - 1))[0].kind,
              TokenKind::Identifier)
        << keyword;
    std::u16string capitalised = text;
    // The shift relies on each keyword starting with a lowercase ASCII letter: 'i' is 105, and 105
    // - 97 + 65 is 73, which is 'I'.
    capitalised[0] = static_cast<char16_t>(capitalised[0] - u'a' + u'A');
    EXPECT_EQ(TokensOf(capitalised)[0].kind, TokenKind::Identifier) << keyword;
    // A letter after the digits makes the whole word an identifier again, as with "int32x" in the
    // table.
    EXPECT_EQ(TokensOf(text + u"1x")[0].kind, TokenKind::Identifier) << keyword;
    ++kind;
  }
}

TEST(Tokenize, EveryPunctuatorIsOneCharacterOfItsKind) {
  // The order of the characters is the order of their kinds: '!' at place 0 has 75, '-' at place 7
  // has 82 and '#' at place 27 has 102.
  const std::u16string punctuators = u"!%^&*()-+={}|~[]\\;':\"<>?,./#";
  ASSERT_EQ(punctuators.size(), 28u);
  for (std::size_t place = 0; place < punctuators.size(); ++place) {
    // The substring is taken from a view because the tokens point into it. The substr of the
    // string itself would return a temporary that is gone before the token text is compared below.
    const std::vector<Token> tokens = TokensOf(std::u16string_view(punctuators).substr(place, 1));
    ASSERT_EQ(tokens.size(), 1u) << place;
    EXPECT_EQ(static_cast<int>(tokens[0].kind), 75 + static_cast<int>(place)) << place;
    EXPECT_EQ(tokens[0].text, punctuators.substr(place, 1));
  }
}

TEST(Tokenize, AppendsWithoutClearing) {
  // The vector starts with a token that is not from the text, and it must still be in front
  // afterwards.
  std::vector<Token> tokens{{TokenKind::Identifier, u"kept"}};
  Tokenize(u"x;", tokens);
  EXPECT_EQ(Describe(tokens), "[kept]104 [x]104 [;]92");
}

// Awkward lines: lone carriage returns, unterminated literals, escapes before the end,
// control characters and code units from every range.
const std::u16string AwkwardLines[] = {
    u"\r",
    u"\r\r\r",
    u"x = 1;\r// tail",
    u"\"open \\",
    u"'\\",
    u"#   ",
    u"# \r define",
    u"}}}}}}}\r}",
    u"--1.2.3++4..5",
    u"\t \t  \x7F\x1B[0m\u00A0\U0001F600",
    u"a1b2c3d4e5 int32x7 $9_",
    u"\"\\\r\" '\\\n' \"\x01\"",
};

// Only the round trip is checked, so these lines need no expected kinds.
TEST(Tokenize, TokenTextsGiveTheLineBackOnAwkwardLines) {
  for (const std::u16string& line : AwkwardLines)
    EXPECT_EQ(Concatenated(TokensOf(line)), line) << Describe(TokensOf(line));
}

TEST(Tokenize, TokenTextsGiveTheLineBack) {
  // Generated lines over an alphabet that reaches every state of the lexer, NUL included.
  const std::u16string alphabet =
      std::u16string(u"aiz_$Q09+-.#}\"'\\ \t\r\n;@\x01\x7F\u00E9\u8000\uFFFF") + u'\0';
  // The fixed seed repeats the same 3000 lines on each run, so a failure can be reproduced.
  std::mt19937 random(12345);
  for (int round = 0; round < 3000; ++round) {
    std::u16string line;
    // Lengths run from 0 to 29; an empty line has to give an empty concatenation.
    const std::size_t length = random() % 30;
    for (std::size_t i = 0; i < length; ++i)
      line += alphabet[random() % alphabet.size()];
    const std::vector<Token> tokens = TokensOf(line);
    ASSERT_EQ(Concatenated(tokens), line) << Describe(tokens);
    // Joining the texts cannot reveal an empty token, so emptiness is checked for each one. The
    // end marker must not appear as a token either.
    for (const Token& token : tokens) {
      ASSERT_FALSE(token.text.empty());
      ASSERT_NE(token.kind, TokenKind::EndOfText);
    }
  }
}

TEST(NextToken, KeepsTheCharacterWithoutTransitionForTheNextToken) {
  const std::u16string text = u"ab;";
  // The reader holds the next unit to read and the end of the text; each call moves the position
  // forward.
  TokenReader reader{text.data(), text.data() + text.size()};
  // The text and the kind start with values the first call has to overwrite, so an output left
  // unset would be noticed.
  std::u16string_view tokenText = u"stale";
  TokenKind kind = TokenKind::EndOfText;

  ASSERT_TRUE(NextToken(reader, tokenText, kind));
  EXPECT_EQ(tokenText, u"ab");
  EXPECT_EQ(tokenText.data(), text.data()); // a view of the text read
  EXPECT_EQ(kind, TokenKind::Identifier);
  EXPECT_EQ(reader.position, text.data() + 2); // the ';' is still to be read

  ASSERT_TRUE(NextToken(reader, tokenText, kind));
  EXPECT_EQ(tokenText, u";");
  EXPECT_EQ(kind, TokenKind::Semicolon);

  // At the end the call returns false, empties the text and leaves the position at the end, and a
  // further call returns false again.
  EXPECT_FALSE(NextToken(reader, tokenText, kind));
  EXPECT_TRUE(tokenText.empty());
  EXPECT_EQ(reader.position, text.data() + 3);
  EXPECT_FALSE(NextToken(reader, tokenText, kind));
}

TEST(NextToken, ReadsANulAsATokenOfItsOwn) {
  // The length of 6 keeps both NULs in the string. The end is known by pointer, so a NUL does not
  // stop the reader, and two in a row are two tokens.
  const std::u16string text(u"ab\0\0cd", 6);
  TokenReader reader{text.data(), text.data() + text.size()};
  std::u16string_view tokenText;
  TokenKind kind = TokenKind::EndOfText;
  const std::u16string_view expected[] = {u"ab", std::u16string_view(u"\0", 1),
                                          std::u16string_view(u"\0", 1), u"cd"};
  for (std::u16string_view token : expected) {
    ASSERT_TRUE(NextToken(reader, tokenText, kind));
    EXPECT_EQ(tokenText, token);
  }
  EXPECT_FALSE(NextToken(reader, tokenText, kind));
  EXPECT_EQ(reader.position, text.data() + text.size());
}

TEST(NextState, StartHasATransitionForEveryCharacter) {
  TokenKind kind{};
  // State 0 is the start. It must not accept, since accepting there would allow a token of no
  // characters.
  EXPECT_FALSE(AcceptKind(0, kind));
  // The counter is wider than a code unit: a char16_t would wrap from 0xFFFF to 0 and the loop
  // would never end.
  for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
    const std::int32_t state = NextState(static_cast<char16_t>(unit), 0);
    ASSERT_GT(state, 0) << unit;
    // Any single unit leads to an accepting state, so whatever comes next in a text, at least a
    // token of one unit can be formed.
    ASSERT_TRUE(AcceptKind(state, kind)) << unit;
  }
}

TEST(NextState, CodeUnitsFromU0080OnAllBehaveAlike) {
  // Far past every state of the automaton, so that states outside it are covered too.
  for (std::int32_t state = -3; state < 2000; ++state) {
    const std::int32_t reference = NextState(u'\u0080', state);
    // The samples lie on both sides of 0x0100 and 0x8000, where a lookup by the low byte or
    // through a signed type would begin to differ from the reference.
    for (char16_t unit : {u'\u00FF', u'\u0100', u'\u7FFF', u'\u8000', u'\uFFFF'})
      ASSERT_EQ(NextState(unit, state), reference) << state << " " << unsigned{unit};
  }
}

TEST(NextState, StatesOutsideTheAutomatonHaveNoTransitionsAndDoNotAccept) {
  TokenKind kind{};
  // The value -1 is also what NextState returns when there is no transition, so feeding that
  // result back in must give -1 again. The last value is the largest 32-bit signed integer.
  for (std::int32_t state : {-1, -1000, 100000, 2147483647}) {
    EXPECT_EQ(NextState(u'a', state), -1);
    EXPECT_EQ(NextState(u' ', state), -1);
    EXPECT_FALSE(AcceptKind(state, kind));
  }
}

} // namespace
} // namespace mirvo
