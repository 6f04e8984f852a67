/*
 * Checks reading colours from text and writing them back, with alpha in the top byte.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor_ui/controls/tovik_color.h"

namespace tovik::editor_ui {
namespace tovik_color_test {

TEST(TovikColorText, ParsingReadsPrefixesDigitCountsAndRejectsTheRest) {
  // Only eight digits carry their own alpha; other lengths become opaque. "#FFF" is read as the
  // plain number 0x000FFF, and of nine digits the last six count.
  const std::vector<std::pair<std::string, std::optional<std::uint32_t>>> cases = {
      {"#FF8800", 0xFFFF8800u}, {"  0x80FF8800 ", 0x80FF8800u}, {"#80ff8800", 0x80FF8800u},
      {"FF8800", std::nullopt}, {"#", std::nullopt},           {"#GG0000", std::nullopt},
      {"#FFF", 0xFF000FFFu},    {"0X00000a", 0xFF00000Au},      {"#-12345", std::nullopt},
      {"", std::nullopt},       {"#123456789", 0xFF456789u},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(TovikColor::parse(text), expected) << text;
}

TEST(TovikColorText, OpaqueColoursLeaveTheirAlphaOut) {
  EXPECT_EQ(TovikColor::format(0xFFFF8800u), "#FF8800");
  EXPECT_EQ(TovikColor::format(0x80FF8800u), "#80FF8800");
  EXPECT_EQ(TovikColor::format(0x00000000u), "#00000000");
  EXPECT_EQ(TovikColor::format(0xFF00000Au), "#00000A");
  // The leading zero must be written, or seven digits would be read back as opaque.
  EXPECT_EQ(TovikColor::parse(TovikColor::format(0x0A0B0C0Du)), 0x0A0B0C0Du);
}

}  // namespace tovik_color_test
}  // namespace tovik::editor_ui
