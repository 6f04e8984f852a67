/*
 * Checks how a parameter's key and value are found in document text, with positions counted in
 * UTF-16 units. One helper builds the source map, runs the deep search and cuts the found ranges
 * back out as strings, so the table cases compare plain text. The other tests call the lower
 * functions directly, because they need exact offsets and deliberately odd ranges.
 */
#include "analysis/source/param_locator.h"

#include <gtest/gtest.h>

#include "base/text/utf8.h"

namespace tovik::analysis {
namespace {

struct Located {
  std::string key;
  std::string value;
};

// A negative end stands for the whole text and is replaced by its UTF-16 length, not its byte
// length. The lines hold offsets of further parameter lines to search after the slice.
std::optional<Located> locate(const std::string& text, std::string_view key, std::int64_t start = 0,
                              std::int64_t end = -1, const std::vector<std::int64_t>& lines = {}) {
  const SourceMap map = SourceMap::fromString(text);
  if (end < 0) end = map.offsets().utf16Length();
  const auto span = locateParamValueDeep(map, text, map.rangeForOffsets(start, end), lines, key);
  if (!span) return std::nullopt;
  // Offsets count UTF-16 units, so a plain byte substr would cut the Cyrillic and emoji case in
  // the wrong place.
  const auto cut = [&](const SourceRange& r) {
    return base::utf16Substring(text, static_cast<std::size_t>(r.start.offset), static_cast<std::size_t>(r.end.offset));
  };
  return Located{cut(span->keyRange), cut(span->valueRange)};
}

TEST(ParamLocator, FindsKeyAndValue) {
  const std::string text = "Text size: 12 color: red";
  const SourceMap map = SourceMap::fromString(text);
  const auto span = locateParamValue(map, text, map.rangeForOffsets(0, 24), "color");
  ASSERT_TRUE(span);
  // In this text `color` takes offsets 14 to 18, the colon is at 19 and `red` takes 21 to 23;
  // range ends are exclusive.
  EXPECT_EQ(span->keyRange, map.rangeForOffsets(14, 19));
  EXPECT_EQ(span->valueRange, map.rangeForOffsets(21, 24));
}

TEST(ParamLocator, ValueShapes) {
  struct Case {
    std::string text;
    std::string key;
    std::optional<std::string> value;
  };
  // The dot in `a.b` is literal, so `ab` does not match it. An unclosed quote or brace runs to the
  // end of the text, and a carriage return stays in the value because the value stops at the
  // newline.
  const Case cases[] = {
      {"Text fontSize: 12", "size", std::nullopt},
      {"Text label: \"a b\" x: 1", "label", "\"a b\""},
      {"Text label: 'it s", "label", "'it s"},
      {"Text on: {f({a})} x: 1", "on", "{f({a})}"},
      {"Text on: {open", "on", "{open"},
      {"Text w:\t\t7\tx: 1", "w", "7"},
      {"Text a.b: 1 a[0]: 2", "a[0]", "2"},
      {"Text ab: 1 a.b: 3", "a.b", "3"},
      {"Text v: 1\r\n", "v", "1\r"},
      // Offsets in UTF-16 units across Cyrillic text and an emoji.
      {"Текст 😀 цвет: красный x: 1", "цвет", "красный"},
  };
  for (const Case& c : cases) {
    const auto found = locate(c.text, c.key);
    ASSERT_EQ(found.has_value(), c.value.has_value()) << c.text;
    if (found) {
      EXPECT_EQ(found->key, c.key) << c.text;
      EXPECT_EQ(found->value, *c.value) << c.text;
    }
  }
}

TEST(ParamLocator, DeepFormSearchesParameterLines) {
  const std::string text = "Text\n  color: red\nRow";
  EXPECT_FALSE(locate(text, "color", 0, 4));
  // Offset 7 is where `color` starts, after `Text`, the newline and two spaces. The slice 0 to 4
  // covers just `Text`, so the key can be found through this line alone.
  const auto deep = locate(text, "color", 0, 4, {7});
  ASSERT_TRUE(deep);
  EXPECT_EQ(deep->value, "red");
}

TEST(ParamLocator, OutOfRangeStartAndScanEnd) {
  const std::string text = "Text a: 1";
  const SourceMap map = SourceMap::fromString(text);
  EXPECT_FALSE(locateParamValue(map, text, map.rangeForOffsets(9, 9), "a"));
  EXPECT_FALSE(locateParamValue(map, text, map.rangeForOffsets(-1, 9), "a"));
  // The slice stops the key search, not the value scan.
  const auto span = locateParamValue(map, text, map.rangeForOffsets(0, 7), "a");
  ASSERT_TRUE(span);
  EXPECT_EQ(span->valueRange.end.offset, 9);
  // A scan that starts at its limit returns the limit, and a limit inside an open quote wins over
  // the closing quote.
  EXPECT_EQ(scanValueEnd(map, text, 5, 5), 5);
  EXPECT_EQ(scanValueEnd(map, "\"abc\"", 0, 3), 3);
}

}  // namespace
}  // namespace tovik::analysis
