#include <gtest/gtest.h>

#include <string>

#include "project/validators/tovik_validator.h"

namespace tovik::project {
namespace {

// A document's pattern runs under work limits: a pattern that backtracks without end gives up
// and the value is refused, while ordinary patterns on long texts still decide normally.
TEST(ValidatorsPatternLimits, HostilePatternGivesUpAndRefuses) {
  const TovikValidator& pattern = *findValidator("pattern");
  const std::string hostile = std::string(20'000, 'a') + "!";
  EXPECT_EQ(pattern.check(hostile, {std::string("(a+)+$")}, {}), "Wrong format");
  EXPECT_EQ(pattern.check(hostile, {std::string("(a|aa)+$"), std::string("Too slow")}, {}), "Too slow");
  EXPECT_EQ(pattern.check(std::string(40, 'a') + "!", {std::string("^(a*)*$")}, {}), "Wrong format");
}

TEST(ValidatorsPatternLimits, OrdinaryPatternsOnLongTextsStillDecide) {
  const TovikValidator& pattern = *findValidator("pattern");
  const std::string address = std::string(300, 'x') + "@example.com";
  EXPECT_EQ(pattern.check(address, {std::string("^[a-z0-9._%+-]+@[a-z0-9.-]+\\.[a-z]{2,}$")}, {}), std::nullopt);
  const std::string text = std::string(5'000, ' ') + "call 555-1234";
  EXPECT_EQ(pattern.check(text, {std::string("\\d{3}-\\d{4}")}, {}), std::nullopt);
  EXPECT_EQ(pattern.check(std::string(5'000, 'b'), {std::string("\\d{3}-\\d{4}")}, {}), "Wrong format");
}

}  // namespace
}  // namespace tovik::project
