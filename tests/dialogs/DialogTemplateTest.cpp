/*
 * Checks TemplateSize and SetTemplateFont on templates made in memory, so that both the extended
 * and the classic layout can be covered, with and without a font. TemplateBuilder serves as the
 * reference: a test builds a template, changes its font in place, then builds the same template
 * with the new font and compares the bytes. Alignment bytes are left out of that comparison, since
 * their content has no meaning. The last tests cover refused changes, which must leave the buffer
 * as it was, and random damage.
 */
#include "dialogs/DialogTemplate.h"

#include "tests/dialogs/TemplateBuilder.h"

#include <gtest/gtest.h>

#include <random>

namespace mirvo {
namespace {

using test::BuiltTemplate;
using test::TemplateBuilder;
using test::TemplateFont;

// True when the first bytes of actual equal expected, alignment bytes aside.
::testing::AssertionResult SameTemplate(const std::vector<std::byte>& actual,
                                        const BuiltTemplate& expected) {
  // A longer buffer is accepted, because the spare bytes after a template are not part of it.
  if (actual.size() < expected.bytes.size())
    return ::testing::AssertionFailure() << "buffer too short";
  for (std::size_t i = 0; i < expected.bytes.size(); ++i) {
    if (!expected.padding.contains(i) && actual[i] != expected.bytes[i])
      return ::testing::AssertionFailure() << "first difference at byte " << i;
  }
  return ::testing::AssertionSuccess();
}

std::vector<std::byte> WithSpare(const BuiltTemplate& built) {
  std::vector<std::byte> buffer = built.bytes;
  // The fill is not zero, so spare bytes taken for part of the template could not pass as
  // terminators or empty fields.
  buffer.resize(buffer.size() + TemplateFontGrowth, std::byte{0xEE});
  return buffer;
}

TEST(TemplateSize, MeasuresEveryLayout) {
  for (bool extended : {true, false}) {
    for (bool withFont : {true, false}) {
      // No items is a case of its own: the template then ends right after its header strings or
      // font block, without padding for a first item.
      for (std::size_t itemCount : {0, 1, 3}) {
        TemplateBuilder builder;
        builder.extended = extended;
        if (!withFont)
          builder.font.reset();
        builder.menu = u"Menu";
        builder.items = test::SampleItems();
        builder.items.resize(itemCount);
        BuiltTemplate built = builder.Build();
        EXPECT_EQ(TemplateSize(built.bytes), built.bytes.size())
            << extended << withFont << itemCount;
        std::vector<std::byte> longer = WithSpare(built);
        EXPECT_EQ(TemplateSize(longer), built.bytes.size()) << "spare bytes are not counted";
      }
    }
  }
}

// Cutting at each possible length puts the end inside every header field, string and item in turn,
// and none of them may be read past it.
TEST(TemplateSize, EveryTruncatedTemplateIsRejected) {
  for (bool extended : {true, false}) {
    TemplateBuilder builder;
    builder.extended = extended;
    builder.items = test::SampleItems();
    BuiltTemplate built = builder.Build();
    for (std::size_t length = 0; length < built.bytes.size(); ++length)
      EXPECT_EQ(TemplateSize(std::span(built.bytes).first(length)), std::nullopt) << length;
  }
}

TEST(SetTemplateFont, ReplacesTheFontAndMovesTheItems) {
  struct Case {
    const char* name;
    bool extended;
    bool hadFont;
    std::u16string newFace;
  };
  // The old face has 12 characters, and so has "Tahoma Sans1", so nothing moves in that case. The
  // 31-character face is the longest accepted; a later test shows 32 refused.
  const Case cases[] = {
      {"extended, shorter face", true, true, u"Segoe UI"},
      {"extended, equal length", true, true, u"Tahoma Sans1"},
      {"extended, longer face", true, true, u"A face of exactly thirty-one ch"},
      {"extended, empty face", true, true, u""},
      {"extended, no font before", true, false, u"Segoe UI"},
      {"classic, shorter face", false, true, u"Segoe UI"},
      {"classic, equal length", false, true, u"Tahoma Sans1"},
      {"classic, longer face", false, true, u"A face of exactly thirty-one ch"},
      {"classic, no font before", false, false, u"Tahoma"},
  };
  for (const Case& c : cases) {
    // With three items a growing font block must move the data behind it without overwriting it;
    // with none there is nothing to move.
    for (std::size_t itemCount : {0, 3}) {
      TemplateBuilder builder;
      builder.extended = c.extended;
      builder.items = test::SampleItems();
      builder.items.resize(itemCount);
      // Weight, italic and character set have unusual values so that losing them would show: the
      // change may touch only the size and the face.
      builder.font = TemplateFont{8, 700, 1, 238, u"MS Shell Dlg"};
      if (!c.hadFont)
        builder.font.reset();
      // The buffer is built before the builder's font is replaced below, so it still holds the old
      // one.
      std::vector<std::byte> buffer = WithSpare(builder.Build());

      ASSERT_TRUE(SetTemplateFont(buffer, c.newFace, 9)) << c.name;

      // The same template built with the new font; a template without a font gets a
      // neutral weight, no italic and the default character set.
      builder.font = c.hadFont ? TemplateFont{9, 700, 1, 238, c.newFace}
                               : TemplateFont{9, 0, 0, 1, c.newFace};
      BuiltTemplate expected = builder.Build();
      EXPECT_TRUE(SameTemplate(buffer, expected)) << c.name << ", " << itemCount << " items";
      EXPECT_EQ(TemplateSize(buffer), expected.bytes.size()) << c.name;
    }
  }
}

TEST(SetTemplateFont, ItemsMoveByWholeFourByteSteps) {
  TemplateBuilder builder;
  builder.title = u"T"; // P = 26 + 2 + 2 + 4 = 34
  builder.items = test::SampleItems();
  BuiltTemplate before = builder.Build(); // items at align4(34 + 6 + 2 * 13) = 68
  // Items at align4(34 + 6 + 2 * (n + 1)): 52, 64, 68 and 72.
  for (auto [face, shift] : {std::pair{u"Arial", -16}, std::pair{u"MS Shell Dl", -4},
                             std::pair{u"MS Shell Dlg", 0}, std::pair{u"MS Shell Dlg 2", 4}}) {
    std::vector<std::byte> buffer = WithSpare(before);
    ASSERT_TRUE(SetTemplateFont(buffer, face, 8));
    // A negative shift is converted to an unsigned value and the sum wraps round to the right
    // size, so adding -16 really takes 16 off.
    EXPECT_EQ(*TemplateSize(buffer), before.bytes.size() + shift)
        << std::u16string_view(face).size();
  }
}

TEST(SetTemplateFont, KeepsPointSizeLowBits) {
  TemplateBuilder builder;
  BuiltTemplate built = builder.Build();
  std::vector<std::byte> buffer = WithSpare(built);
  // The field has 16 bits, so 0x10009 is stored as 0x0009, which is 9.
  ASSERT_TRUE(SetTemplateFont(buffer, u"MS Shell Dlg", 0x10009));
  builder.font->pointSize = 9;
  EXPECT_TRUE(SameTemplate(buffer, builder.Build()));
}

// Each refusal has to come before the first write, as a half-changed template could no longer be
// measured or used. All three reasons are tried with and without an old font.
TEST(SetTemplateFont, FailuresLeaveTheBufferUnchanged) {
  for (bool hadFont : {true, false}) {
    TemplateBuilder builder;
    builder.items = test::SampleItems();
    if (!hadFont)
      builder.font.reset();
    BuiltTemplate built = builder.Build();

    std::vector<std::byte> buffer = WithSpare(built);
    const std::vector<std::byte> original = buffer;
    // A face has room for 32 characters including its terminator, so 32 without it is one too
    // many.
    EXPECT_FALSE(SetTemplateFont(buffer, std::u16string(32, u'x'), 9)) << "32 characters";
    EXPECT_EQ(buffer, original);

    // This buffer ends where the template ends, so there is no room for a longer font block.
    std::vector<std::byte> exact = built.bytes;
    EXPECT_FALSE(SetTemplateFont(exact, u"A much longer face name here", 9)) << "no room";
    EXPECT_EQ(exact, built.bytes);

    // A single missing byte at the end is enough: the template is measured as a whole before it is
    // changed.
    std::vector<std::byte> truncated(built.bytes.begin(), built.bytes.end() - 1);
    const std::vector<std::byte> truncatedOriginal = truncated;
    EXPECT_FALSE(SetTemplateFont(truncated, u"Arial", 9)) << "truncated";
    EXPECT_EQ(truncated, truncatedOriginal);
  }
}

// The room needed is that of the result, not a fixed reserve: a shorter face fits in the
// template's own bytes.
TEST(SetTemplateFont, ShrinkingFitsWithoutSpareBytes) {
  TemplateBuilder builder;
  builder.items = test::SampleItems();
  BuiltTemplate built = builder.Build();
  std::vector<std::byte> exact = built.bytes;
  EXPECT_TRUE(SetTemplateFont(exact, u"Arial", 9));
}

TEST(SetTemplateFont, ArbitraryBytesNeverReachOutsideTheBuffer) {
  // Run under AddressSanitizer: mutated real templates and random bytes must only ever
  // fail or succeed, and a success must leave a template that measures inside the buffer.
  std::mt19937 random(20240611); // fixed start value: the same cases every run
  TemplateBuilder builder;
  builder.items = test::SampleItems();
  const BuiltTemplate built = builder.Build();
  for (int round = 0; round < 20000; ++round) {
    std::vector<std::byte> buffer = WithSpare(built);
    // Cuts the buffer at a random length, from nothing to full size, so a template may end
    // anywhere.
    buffer.resize(std::uniform_int_distribution<std::size_t>(0, buffer.size())(random));
    const int flips = std::uniform_int_distribution<int>(1, 4)(random);
    // The check for an empty buffer keeps size() - 1 below from wrapping to a huge index.
    for (int flip = 0; flip < flips && !buffer.empty(); ++flip) {
      std::size_t at = std::uniform_int_distribution<std::size_t>(0, buffer.size() - 1)(random);
      buffer[at] = static_cast<std::byte>(random() & 0xFF);
    }
    // Every fourth round replaces the template by random bytes, while the others stay close enough
    // to a real one to get deep into the parsing.
    if (round % 4 == 0)
      for (std::byte& b : buffer)
        b = static_cast<std::byte>(random() & 0xFF);
    if (SetTemplateFont(buffer, u"Segoe UI", 9)) {
      auto size = TemplateSize(buffer);
      ASSERT_TRUE(size.has_value());
      EXPECT_LE(*size, buffer.size());
    }
  }
}

} // namespace
} // namespace mirvo
