#include <gtest/gtest.h>

#include <string>

#include "language/tests/parser_test_support.h"

namespace tovik::language {
namespace {

std::size_t copiesOf(TovikRootElement& root, std::size_t limit) { return limit - root.remainingExpansionBudget(); }

// A reader given a limit copies no more than it allows, says so, and reads a text that stays
// within it as an unlimited reader does.
TEST(ReadWithinLimit, AReadWithinALimitCopiesNoMoreAndTellsWhenItStopped) {
  const std::string fanOut = "@M\n  Row\n    $M\n    $M\n    $M\n$M\n";
  const std::string few = "@M\n  Row a: 1\n    Text\n$M\n$M\nBox\n  $M\n";
  for (const bool inOnePass : {false, true}) {
    SCOPED_TRACE(inOnePass ? "one pass, with an observer" : "in stretches");
    TovikParseObserver observer;
    TovikParseObserver* watching = inOnePass ? &observer : nullptr;
    auto limited = TovikElementParser::fromStringWithin(100, fanOut, watching);
    EXPECT_TRUE(limited->expansionBudgetRefused());
    EXPECT_LE(copiesOf(*limited, 100), 100u);
    EXPECT_GT(kTovikMaxExpandedElements - TovikElementParser::fromString(fanOut)->remainingExpansionBudget(),
              100000u);

    auto within = TovikElementParser::fromStringWithin(100, few, watching);
    EXPECT_FALSE(within->expansionBudgetRefused());
    EXPECT_EQ(copiesOf(*within, 100), 6u);
    EXPECT_EQ(testing::dumpTree(*within), testing::parseAndDump(few));
  }
}

}  // namespace
}  // namespace tovik::language
