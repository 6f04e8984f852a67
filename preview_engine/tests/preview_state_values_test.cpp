/*
 * Checks the two conversions of preview state values: coerceVarValue, which fits a raw value to
 * the kind of the variable's current one, and coerceForJson, which makes a value ready for JSON.
 * Both are tested by plain input and expected output.
 */
#include <gtest/gtest.h>

#include "language/values/tovik_value.h"
#include "preview_engine/client/preview_state_values.h"

namespace tovik::preview_engine {
namespace preview_state_values_test {

using language::TovikValue;

TEST(PreviewCoerceVarValue, KeepsTheKindOfTheCurrentValueWhereTheRawValueConverts) {
  struct Case {
    TovikValue current, raw, expected;
  };
  // A raw value that does not convert is kept as it is: "yes" for a boolean stays text. A real
  // number given to an integer loses its fraction, 2.9 to 2. With a null current value the text
  // itself decides the kind, and a null raw value gives null whatever the current kind.
  const Case cases[] = {
      {true, "1", true},
      {true, " FALSE ", false},
      {true, "yes", "yes"},
      {int64_t(5), "0x1F", int64_t(31)},
      {int64_t(5), 2.9, int64_t(2)},
      {int64_t(5), "-7", int64_t(-7)},
      {int64_t(5), "abc", "abc"},
      {1.5, "2", 2.0},
      {1.5, int64_t(3), 3.0},
      {"text", int64_t(3), "3"},
      {TovikValue(), "true", true},
      {TovikValue(), "12", int64_t(12)},
      {TovikValue(), "1.5", 1.5},
      {TovikValue(), "abc", "abc"},
      {TovikValue(), int64_t(4), int64_t(4)},
      {int64_t(5), TovikValue(), TovikValue()},
  };
  for (const Case& c : cases) {
    const TovikValue got = coerceVarValue(c.current, c.raw);
    EXPECT_TRUE(got.identical(c.expected)) << language::tovikTextForm(c.current) << " <- "
                                           << language::tovikTextForm(c.raw) << " gave "
                                           << language::tovikTextForm(got);
  }
}

TEST(PreviewCoerceForJson, CarriesPlainValuesAndGivesOthersByTheirTextForm) {
  EXPECT_TRUE(coerceForJson(TovikValue()).isNull());
  EXPECT_EQ(coerceForJson(int64_t(3)), quillon::EncodableValue(int64_t(3)));
  EXPECT_EQ(coerceForJson("a"), quillon::EncodableValue("a"));
  // The expected text is computed, so this case does not depend on how a list is spelled.
  EXPECT_EQ(coerceForJson(TovikValue::list({int64_t(1), int64_t(2)})),
            quillon::EncodableValue(language::tovikTextForm(TovikValue::list({int64_t(1), int64_t(2)}))));
}

}  // namespace preview_state_values_test
}  // namespace tovik::preview_engine
