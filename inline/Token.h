#pragma once
// One token of a line's C/C++ text.

#include <cstdint>
#include <string>

namespace mirvo {

// What a token is. The values only tell tokens apart; the lexer defines them all.
enum class TokenKind : std::int32_t {
  Newline = 0,
  Spaces = 1,
  Tab = 2,
  Directive = 3,
  TripleBrace = 4,
  CharLiteral = 5,
  StringLiteral = 6,
  Number = 103,
  Identifier = 104,
  OtherChar = 105,
  EndOfText = 106,
};

struct Token {
  TokenKind kind;
  std::u16string text;

  friend bool operator==(const Token&, const Token&) = default;
};

} // namespace mirvo
