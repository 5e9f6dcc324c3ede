#pragma once
// The C/C++ lexer of the intra-line comparison.
//
// A deterministic automaton over UTF-16 code units, read without backtracking: a token is
// the longest run of characters for which the automaton has transitions, and the one
// character without a transition is pushed back to start the next token. So the odd cases
// are part of the result: «int32» is the keyword int, «a1b2» is «a1b» then «2», «}}}}» is
// «}}}» then «}», «0x1F» is «0» then «x1F». Every character up to the first NUL gets into
// exactly one token: the token texts, concatenated, give the text up to its first NUL.

#include "inline/Token.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mirvo {

// The reading state over one NUL-terminated text.
struct TokenReader {
  const char16_t* position = nullptr; // the next character to read
  char16_t pushedBack = 0;            // given back by the previous token; 0 when empty
};

// The automaton's transition: the state after reading character in state, or -1 when state
// has no transition for it (also for any state outside the automaton). State 0 is the start.
std::int32_t NextState(char16_t character, std::int32_t state);

// True when state is accepting, setting kind to its token kind. The start state is not.
bool AcceptKind(std::int32_t state, TokenKind& kind);

// Reads one token into text (emptied first) and kind. False when no token can be read,
// which happens only at the end of the text (the reader then stays on the NUL).
bool NextToken(TokenReader& reader, std::u16string& text, TokenKind& kind);

// Appends the tokens of text, up to its first NUL, to tokens (which it does not clear).
void Tokenize(const std::u16string& text, std::vector<Token>& tokens);

} // namespace mirvo
