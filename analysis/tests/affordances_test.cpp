// In-place editable literals: typed ones from the vocabulary, untyped colours after colons.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "analysis/affordances/value_affordance_provider.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analyzing_parser.h"
#include "base/json/json.h"

namespace tovik::analysis {
namespace {

namespace affordances_test {

std::shared_ptr<const BuilderRegistry> vocabulary() {
  std::ifstream in(std::string(TOVIK_TEST_DATA_DIR) + "/services_vocabulary.tovik");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(buffer.str()));
}

// With `typed` false the provider gets no registry, so whatever it finds comes from the colour
// detector alone.
std::vector<ValueAffordance> detect(const std::string& text, bool typed = true) {
  const ValueAffordanceProvider provider(typed ? vocabulary() : nullptr, {detectColorAffordances});
  return provider.detect(AnalyzingParser::parse(text), text);
}

// "kind value [options]" per affordance.
std::vector<std::string> summary(const std::string& text, bool typed = true) {
  std::vector<std::string> out;
  for (const ValueAffordance& a : detect(text, typed)) {
    std::string line = a.kind + " " + a.value;
    // Options follow the value on the same line: "enum middle start end center" is the value
    // `middle` with the options start, end and center.
    if (a.options) {
      for (const std::string& option : *a.options) line += " " + option;
    }
    out.push_back(line);
  }
  return out;
}

using Found = std::vector<std::string>;

}  // namespace affordances_test

using affordances_test::Found;
using affordances_test::summary;

TEST(ValueAffordanceTest, TypedLiteralsByKind) {
  EXPECT_EQ(summary("Text \"a\" color: #FF0000 maxLines: 3 duration: 200ms"),
            (Found{"color #FF0000", "int 3", "duration 200ms"}));
  // A sign and hexadecimal digits are both part of an int literal, and the value is reported as
  // written, not normalised.
  EXPECT_EQ(summary("Text \"a\" maxLines: -0x1F duration: 2s"), (Found{"int -0x1F", "duration 2s"}));
  // A number without a unit is no duration, and the two cases after it hold references and
  // expressions, which are not literals to edit in place.
  EXPECT_EQ(summary("Text \"a\" duration: 1.5"), Found{});
  EXPECT_EQ(summary("Text \"a\" color: $brand"), Found{});
  EXPECT_EQ(summary("Text \"a\" color: {theme.primary}"), Found{});
  // The result is not in text order: `radius: 4` stands before the colour on its line but is
  // reported after it.
  EXPECT_EQ(summary("Container width: 1e3\n  #decoration radius: 4 color: 0xFF00FF00"),
            (Found{"double 1e3", "color 0xFF00FF00", "double 4"}));
}

// Asked a few lines at a time, the provider finds exactly what it finds over the whole text: an
// element reaching into the lines from above, a value on the line after its colon.
TEST(ValueAffordanceTest, LinesAtATimeFindWhatTheWholeTextHas) {
  const std::string text =
      "Container width: 1e3\n"
      "  #decoration radius: 4\n"
      "    color: 0xFF00FF00\n"
      "  Text \"a\" color: #FF0000 maxLines: 3\n"
      "x:\n"
      "   #abcdef\n"
      "Text \"b\"\n"
      "  duration: 200ms y: #12345678\n";
  const AnalysisResult result = AnalyzingParser::parse(text);
  const ValueAffordanceProvider provider(affordances_test::vocabulary(), {detectColorAffordances});
  // Sorted because windows and the whole text may report in different orders. The start offset in
  // each key keeps equal values at different places apart.
  const auto keys = [](const std::vector<ValueAffordance>& found) {
    std::vector<std::string> out;
    for (const ValueAffordance& a : found) out.push_back(std::to_string(a.range.start.offset) + " " + a.kind + " " + a.value);
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> whole = keys(provider.detect(result, text));
  // Pins the count first, so the comparison below cannot pass on two empty lists.
  ASSERT_EQ(whole.size(), 8u) << ::testing::PrintToString(whole);
  // The sizes move the cuts: windows of 1 and 5 lines part `x:` from `#abcdef`, while windows of 2
  // and 3 keep them together.
  for (const std::int32_t size : {1, 2, 3, 5}) {
    std::vector<ValueAffordance> pieces;
    for (std::int32_t first = 0; first < 9; first += size) {
      for (ValueAffordance& a : provider.detect(result, text, AffordanceLines{first, first + size})) {
        // An affordance belongs to the window that holds its start, which is what keeps it from
        // being reported by two windows.
        EXPECT_TRUE(a.range.start.line >= first && a.range.start.line < first + size) << a.value;
        pieces.push_back(std::move(a));
      }
    }
    EXPECT_EQ(keys(pieces), whole) << size << " lines at a time";
  }
}

TEST(ValueAffordanceTest, TypedColoursMustBeWhole) {
  // No detectors are given, so a colour cut short by the detector cannot hide a refusal by the
  // typed path.
  const ValueAffordanceProvider typedOnly(affordances_test::vocabulary(), {});
  auto typedColours = [&](const std::string& value) {
    const std::string text = "Text \"a\" color: " + value;
    return typedOnly.detect(AnalyzingParser::parse(text), text).size();
  };
  // After `#` six or eight digits count; after `0x` both one digit and eight do.
  for (const char* value : {"#123456", "#12345678", "0x1", "0x12345678"}) EXPECT_EQ(typedColours(value), 1u) << value;
  // The near misses: three, five or seven digits after `#`, and none or nine after `0x`.
  for (const char* value : {"#123", "#12345", "#1234567", "0x", "0x123456789"}) {
    EXPECT_EQ(typedColours(value), 0u) << value;
  }
}

TEST(ValueAffordanceTest, DetectorHasNoEndAnchor) {
  // Seven digits give the first six and nine give the first eight, where the typed path refuses
  // both values.
  EXPECT_EQ(summary("x: #1234567", false), Found{"color #123456"});
  EXPECT_EQ(summary("x: 0x123456789", false), Found{"color 0x12345678"});
  // The detector reads raw text, so it also finds the colour behind `//`.
  EXPECT_EQ(summary("x:   #abcdef // y: #12345678", false), (Found{"color #abcdef", "color #12345678"}));
  const auto found = affordances_test::detect("x:   #abcdef", false);
  ASSERT_EQ(found.size(), 1u);
  // Three spaces after `x:` put the `#` at column 5; seven characters on, the exclusive end is 12.
  EXPECT_EQ(found[0].range.start.column, 5);
  EXPECT_EQ(found[0].range.end.column, 12);
}

TEST(ValueAffordanceTest, TypedColourIsReportedOnceAsTyped) {
  // Both the typed path and the detector match this value, yet one affordance must come out.
  const auto found = affordances_test::detect("Text \"a\" color: #FF0000");
  ASSERT_EQ(found.size(), 1u);
  // `Text "a" color: ` is 16 characters and the value 7, hence 16 to 23. A colour carries no
  // `options` key.
  EXPECT_EQ(base::writeCompactJson(found[0].toJson()),
            R"({"kind":"color","value":"#FF0000","range":{"start":{"line":0,"column":16,"offset":16},)"
            R"("end":{"line":0,"column":23,"offset":23}}})");
}

TEST(ValueAffordanceTest, EnumOptionsFromAllowedValuesAndVariants) {
  EXPECT_EQ(summary("Text \"a\" align: middle"), Found{"enum middle start end center"});
  // `solid` appears twice because the first is the current value and the second is its place in
  // the options.
  EXPECT_EQ(summary("Text \"a\" fill: solid"), Found{"enum solid solid gradient none auto"});
  EXPECT_EQ(summary("Text \"a\" align: \"two words\""), Found{});
}

TEST(ValueAffordanceTest, OrvoTypeKinds) {
  // A trailing `?` does not change the kind, and a type without an in-place editor gives no kind
  // at all.
  EXPECT_EQ(affordanceKindForOrvoType("Color?"), "color");
  EXPECT_EQ(affordanceKindForOrvoType("int"), "int");
  EXPECT_EQ(affordanceKindForOrvoType("double?"), "double");
  EXPECT_EQ(affordanceKindForOrvoType("Duration"), "duration");
  EXPECT_EQ(affordanceKindForOrvoType("String"), std::nullopt);
}

}  // namespace
}  // namespace tovik::analysis
