#include "listing/ListingFormatHtml.h"

#include "listing/ListingChanges.h"
#include "listing/TerminalEscape.h"
#include "text/TextConversion.h"

#include <array>
#include <bit>
#include <cstdint>

namespace mirvo {
namespace {

// "#rrggbb", as a style sheet gives a colour.
std::string CssColor(Color color) {
  constexpr char digits[] = "0123456789abcdef";
  std::string css = "#";
  for (const std::uint8_t component : {RedOf(color), GreenOf(color), BlueOf(color)}) {
    css += digits[component >> 4];
    css += digits[component & 0xF];
  }
  return css;
}

// The window's look in the palette's colours and the default font: Courier New at 11 points,
// unchanged text grey, added text blue and bold, deleted text red and struck out, on white for
// the default palette. The current change is marked by a background of its own. The listing's
// line height is fixed, so that a character from a fallback font (U+FFFD for a NUL, say) does
// not make its line taller than the others.
//
// The summary comes after the listing, when the changes are counted, and is shown in the
// header's place: the body is a column whose order puts it under the file names.
//
// With moves, a line that moved is struck out in the MovedOut colour where it was and bold in
// the MovedIn colour where it is; without, the style is the one it always was.
std::string PageStyle(const Palette& palette, bool moves) {
  std::string face;
  AppendAsUtf8(DefaultFontFace, face);
  return R"(
body { margin: 0; background: )" +
         CssColor(palette.backgroundColor) + R"(; color: #000000; display: flex;
  flex-direction: column; }
header { order: 1; padding: 0.5em 1em 0; font-family: sans-serif; }
h1 { margin: 0; font-size: 1em; font-weight: normal; }
#summary { order: 2; margin: 0; padding: 0.25em 1em 0.5em; border-bottom: 1px solid #c0c0c0;
  font-family: sans-serif; }
#listing { order: 3; margin: 0; padding: 0.5em 1em; font-family: ")" +
         face + R"(", monospace; font-size: )" + std::to_string(DefaultFontSize) +
         R"(pt;
  line-height: 1.25; }
.unchanged { color: )" +
         CssColor(palette.unchangedColor) + R"(; }
.added { color: )" +
         CssColor(palette.addedColor) + R"(; font-weight: bold; }
.deleted { color: )" +
         CssColor(palette.deletedColor) + R"(; text-decoration: line-through; }
.change { display: block; }
.change.current { background: #ffff99; outline: 1px solid #808000; }
)" +
         (moves ? ".moved-out { color: " + CssColor(palette.movedOutColor) +
                      "; text-decoration: line-through; }\n.moved-in { color: " +
                      CssColor(palette.movedInColor) + "; font-weight: bold; }\n"
                : std::string());
}

// Moves between the changes of the listing: n the next, p the previous (from none: the first
// and the last), no further than the first and the last. Reads nothing of the files' text.
constexpr std::string_view PageScript = R"(
"use strict";
document.addEventListener("DOMContentLoaded", function () {
  var changes = Array.prototype.slice.call(document.querySelectorAll("#listing > .change"));
  var position = document.getElementById("position");
  var current = -1;

  function show(index) {
    if (current >= 0) {
      changes[current].classList.remove("current");
      changes[current].removeAttribute("aria-current");
    }
    current = index;
    var change = changes[index];
    change.classList.add("current");
    change.setAttribute("aria-current", "location");
    position.textContent = "; at change " + (index + 1) + " of " + changes.length;
    var box = change.getBoundingClientRect();
    var height = document.documentElement.clientHeight;
    if (box.top < 0 || box.bottom > height)
      change.scrollIntoView({ block: box.height < height ? "center" : "start" });
  }

  function move(step) {
    if (changes.length === 0)
      return;
    var index = current < 0 ? (step > 0 ? 0 : changes.length - 1) : current + step;
    show(Math.max(0, Math.min(changes.length - 1, index)));
  }

  function showNamed() {
    var index = changes.indexOf(document.getElementById(location.hash.slice(1)));
    if (index >= 0)
      show(index);
  }

  if (changes.length > 0)
    document.getElementById("keys").hidden = false;
  document.addEventListener("keydown", function (event) {
    if (event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey ||
        event.isComposing)
      return;
    var key = event.key;
    var step = key === "n" || key === "N" ? 1 : key === "p" || key === "P" ? -1 : 0;
    if (step === 0)
      return;
    event.preventDefault();
    move(step);
  });
  window.addEventListener("hashchange", showNamed);
  showNamed();
});
)";

constexpr std::array<std::uint32_t, 64> Sha256Rounds = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

std::array<std::uint8_t, 32> Sha256(std::string_view bytes) {
  std::array<std::uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  // The message, a one bit, zeros up to 56 bytes past a multiple of 64, and its length in
  // bits as 8 bytes, most significant first.
  std::string message(bytes);
  message += '\x80';
  while (message.size() % 64 != 56)
    message += '\0';
  const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
  for (int shift = 56; shift >= 0; shift -= 8)
    message += static_cast<char>((bits >> shift) & 0xFF);

  for (std::size_t block = 0; block < message.size(); block += 64) {
    std::array<std::uint32_t, 64> w{};
    for (std::size_t i = 0; i < 16; ++i) {
      for (std::size_t b = 0; b < 4; ++b)
        w[i] = (w[i] << 8) | static_cast<std::uint8_t>(message[block + 4 * i + b]);
    }
    for (std::size_t i = 16; i < 64; ++i) {
      const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^
                               (w[i - 15] >> 3);
      const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::array<std::uint32_t, 8> v = state; // a, b, c, d, e, f, g, h
    for (std::size_t i = 0; i < 64; ++i) {
      const std::uint32_t s1 = std::rotr(v[4], 6) ^ std::rotr(v[4], 11) ^ std::rotr(v[4], 25);
      const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
      const std::uint32_t t1 = v[7] + s1 + choice + Sha256Rounds[i] + w[i];
      const std::uint32_t s0 = std::rotr(v[0], 2) ^ std::rotr(v[0], 13) ^ std::rotr(v[0], 22);
      const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
      v = {t1 + s0 + majority, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    for (std::size_t i = 0; i < 8; ++i)
      state[i] += v[i];
  }

  std::array<std::uint8_t, 32> digest{};
  for (std::size_t i = 0; i < 32; ++i)
    digest[i] = static_cast<std::uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
  return digest;
}

std::string Base64(const std::array<std::uint8_t, 32>& bytes) {
  constexpr std::string_view digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = bytes.size() - i < 3 ? bytes.size() - i : 3;
    std::uint32_t group = 0;
    for (std::size_t b = 0; b < 3; ++b)
      group = (group << 8) | (b < count ? bytes[i + b] : 0u);
    for (std::size_t d = 0; d < 4; ++d)
      out += d <= count ? digits[(group >> (18 - 6 * d)) & 0x3F] : '=';
  }
  return out;
}

void AppendChangeCount(std::size_t count, std::string& out) {
  if (count == 0) {
    out += "No changes";
    return;
  }
  out += std::to_string(count);
  out += count == 1 ? " change" : " changes";
}

} // namespace

void AppendHtmlText(std::u16string_view text, std::string& out, bool forTerminal) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const char* entity = nullptr;
    switch (c) {
    case u'&': entity = "&amp;"; break;
    case u'<': entity = "&lt;"; break;
    case u'>': entity = "&gt;"; break;
    case u'"': entity = "&quot;"; break;
    case u'\'': entity = "&#39;"; break;
    case u'\r': entity = "&#13;"; break;
    case u'\0': entity = "\xEF\xBF\xBD"; break;
    default:
      if (c == u'\n' || !IsTerminalControl(c) || (c >= 0x80 && !forTerminal))
        continue;
      break;
    }
    AppendAsUtf8(text.substr(plain, i - plain), out);
    if (entity != nullptr) {
      out += entity;
    } else { // a control, as its number
      out += "&#";
      out += std::to_string(static_cast<unsigned>(c));
      out += ';';
    }
    plain = i + 1;
  }
  AppendAsUtf8(text.substr(plain), out);
}

std::string Sha256Base64(std::string_view bytes) { return Base64(Sha256(bytes)); }

HtmlListingSink::HtmlListingSink(std::string& output, std::u16string_view oldPath,
                                 std::u16string_view newPath, const Palette& palette,
                                 bool forTerminal, bool showsMoves)
    : ListingLineFormatSink(output), terminal(forTerminal) {
  // The policy names the style and the script by their hashes, so that nothing else runs or
  // is styled, and nothing is loaded.
  const std::string style = PageStyle(palette, showsMoves);
  out += "<!DOCTYPE html>\n"
         "<html lang=\"en\">\n"
         "<head>\n"
         "<meta charset=\"utf-8\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'sha256-";
  out += Sha256Base64(style);
  out += "'; script-src 'sha256-";
  out += Sha256Base64(PageScript);
  out += "'; base-uri 'none'; form-action 'none'\">\n<title>Mirvo - ";
  AppendHtmlText(oldPath, out, terminal);
  out += " against ";
  AppendHtmlText(newPath, out, terminal);
  out += "</title>\n<style>";
  out += style;
  out += "</style>\n<script>";
  out += PageScript;
  out += "</script>\n</head>\n<body>\n<header>\n<h1>Old: ";
  AppendHtmlText(oldPath, out, terminal);
  out += "<br>\nNew: ";
  AppendHtmlText(newPath, out, terminal);
  // A line feed right after <pre> is dropped by the parser; this one keeps a first empty
  // line of the listing.
  out += "</h1>\n</header>\n<pre id=\"listing\">\n";
}

void HtmlListingSink::WriteLine(const ListingLine& line) {
  // A change is a block of its own, so that its mark spans the width; the line feed of its
  // last line ends the block, so no empty line is added.
  const bool begins = changes.Next(line.kind);
  if (inChange && (begins || !IsChangeLine(line.kind))) {
    out += "</span>";
    inChange = false;
  }
  if (begins) {
    out += "<span class=\"change\" id=\"change-";
    out += std::to_string(changes.Count());
    out += "\">";
    inChange = true;
  }
  for (const StyledRun& run : line.runs) {
    out += "<span class=\"";
    out += StyleName(run.style);
    if (line.movedLine != 0) {
      out += line.kind == ChangeKind::Deleted ? "\" title=\"moved to line "
                                              : "\" title=\"moved from line ";
      out += std::to_string(line.movedLine);
    }
    out += "\">";
    AppendHtmlText(run.text, out, terminal);
    out += "</span>";
  }
  out += '\n';
}

void HtmlListingSink::Finish() {
  if (finished)
    return;
  ListingLineFormatSink::Finish();
  finished = true;
  if (inChange)
    out += "</span>";
  out += "</pre>\n<p id=\"summary\">";
  AppendChangeCount(changes.Count(), out);
  out += "<span id=\"keys\" hidden> (n: next, p: previous)</span>"
         "<span id=\"position\" aria-live=\"polite\"></span></p>\n</body>\n</html>\n";
}

std::string FormatHtmlListing(const ListingDocument& document, std::u16string_view oldPath,
                              std::u16string_view newPath) {
  std::string out;
  HtmlListingSink sink(out, oldPath, newPath);
  ReplayListing(document, sink);
  sink.Finish();
  return out;
}

} // namespace mirvo
