/*
 * Checks the conversion functions and the JSON pair by source text, covering both the converted
 * value and the report raised when a conversion is refused. Null passes through the number and
 * string conversions without a report.
 */
#include <gtest/gtest.h>

#include "language/tests/functions_test_support.h"

namespace tovik::language {
namespace {

using ConversionFunctionsTest = testing::FunctionsTest;

// The spelling decides the kind of number: "12" gives an integer, "12.0" and "1e3" give reals.
// Conversion to int cuts toward zero, so -3.9 becomes -3. A whole real loses its ".0" as text. For
// flags, only 0, 1 and the words are taken, so 2 is refused.
TEST_F(ConversionFunctionsTest, ConversionsAndTheirRefusals) {
  check({
      {"num(\"12\")", "12", nullptr},
      {"num(\"12.0\")", "12.0", nullptr},
      {"num(\" 42 \")", "42", nullptr},
      {"num(\"1e3\")", "1000.0", nullptr},
      {"num(true)", "1", nullptr},
      {"num(\"abc\")", "null", "num: \"abc\" is not a number — returned nothing"},
      {"num(null)", "null", nullptr},
      {"num([1])", "null", "num: List [1] is not a number — returned nothing"},
      {"int(-3.9)", "-3", nullptr},
      {"int(\"12.7\")", "12", nullptr},
      {"double(5)", "5.0", nullptr},
      {"string(12.0)", "\"12\"", nullptr},
      {"string(12.5)", "\"12.5\"", nullptr},
      {"string(true)", "\"true\"", nullptr},
      {"string(null)", "null", nullptr},
      {"string(listOf(1, \"a\"))", "\"[1,\"a\"]\"", nullptr},
      {"bool(\"  TRUE \")", "true", nullptr},
      {"bool(0)", "false", nullptr},
      {"bool(1.0)", "true", nullptr},
      {"bool(2)", "null", "bool: int 2 is not a flag — returned nothing"},
      {"bool(\"yes\")", "null", "bool: \"yes\" is not a flag — returned nothing"},
      {"bool(\"\")", "null", "bool: \"\" is not a flag — returned nothing"},
  });
}

TEST_F(ConversionFunctionsTest, JsonFunctions) {
  check({
      {"jsonEncode(mapOf(\"a\", 1, \"b\", listOf(true, null)))", "\"{\"a\":1,\"b\":[true,null]}\"", nullptr},
      {"jsonEncode(null)", "\"null\"", nullptr},
      {"jsonEncode(2.5)", "\"2.5\"", nullptr},
      {"jsonDecode(5)", "null", "jsonDecode: expected JSON text, got int — returned nothing"},
      {"jsonDecode(null)", "null", nullptr},
      {"jsonDecode('[1, 2.5, \"x\"]')", "[1, 2.5, \"x\"]", nullptr},
  });
  // Cleared so that the size check counts only the report of the next run.
  reports.clear();
  // JSON object keys must be texts, so the integer key 1 makes encoding fail.
  EXPECT_EQ(run("jsonEncode(mapOf(1, 2))"), "null");
  ASSERT_EQ(reports.size(), 1u);
  // Searching backwards from position 0 can match only at the start, which leaves the detail after
  // the colon open.
  EXPECT_EQ(reports[0].rfind("jsonEncode: the value cannot be written as JSON: ", 0), 0u);
  reports.clear();
  EXPECT_EQ(run("jsonDecode(\"{a:1}\")"), "null");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind("jsonDecode: the text is not valid JSON: ", 0), 0u);
}

}  // namespace
}  // namespace tovik::language
