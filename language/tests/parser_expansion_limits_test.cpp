// What the parser's limits leave out is said as the limit it met: a macro whose copies would
// pass the element budget, and an import past the number a document may load, are neither a
// missing macro nor a missing file.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/parser/tovik_parse_observer.h"

namespace tovik::language {
namespace parser_expansion_limits_test {

struct Reports : TovikParseObserver {
  void onUnresolvedMacro(const std::string& name) override { unresolved.push_back(name); }
  void onMacroOverBudget(const std::string& name) override { overBudget.push_back(name); }
  void onMissingImport(const std::string& path) override { missing.push_back(path); }
  void onImportOverLimit(const std::string& path) override { overLimit.push_back(path); }
  std::vector<std::string> unresolved, overBudget, missing, overLimit;
};

bool holds(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

TEST(ExpansionLimits, AMacroRefusedForTheElementBudgetIsSaidAsTheBudgetOnEveryRoad) {
  // $Fan copies three of itself per level: far past the budget long before the nesting limit.
  // $Gone has no definition anywhere and stays a missing macro.
  const std::string fanOut = "@Fan\n  Row\n    $Fan\n    $Fan\n    $Fan\n";
  struct Road {
    const char* name;
    std::string text;
    std::string imported;
  };
  const std::vector<Road> roads = {
      // An import, even of an empty file, makes the parse say which macros nothing defined.
      {"in the document", "import part\n" + fanOut + "Column\n  $Fan\n  $Gone\n", ""},
      {"from an import", "import part\nColumn\n  $Fan\n  $Gone\n", fanOut},
      {"the packed form",
       "import part\n#packed r: Row\n@Fan\n  r\n    $Fan\n    $Fan\n    $Fan\nColumn\n  $Fan\n  $Gone\n", ""},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    base::EventLoop loop;
    TovikImportLoader loader = [&road](const std::string&) {
      return base::makeReadyFuture(std::optional<std::string>(road.imported));
    };
    Reports reports;
    auto parsed = TovikElementParser::asyncFromString(road.text, "main", loader, &reports);
    loop.runUntilIdle();
    ASSERT_TRUE(parsed.isReady());
    EXPECT_TRUE(parsed.get()->expansionBudgetRefused());
    EXPECT_TRUE(holds(reports.overBudget, "$Fan"));
    EXPECT_FALSE(holds(reports.unresolved, "$Fan")) << "a usage the budget refused was said as not defined";
    EXPECT_TRUE(holds(reports.unresolved, "$Gone"));
    EXPECT_FALSE(holds(reports.overBudget, "$Gone"));
  }
  // The one-pass parse with an observer, which the analyzer's quick road takes, says it too.
  Reports plain;
  (void)TovikElementParser::fromString(fanOut + "$Fan\n", &plain);
  EXPECT_TRUE(holds(plain.overBudget, "$Fan"));
}

TEST(ExpansionLimits, ImportsPastTheLimitAreSaidAsTheLimitAndTheFirstOnesStillLoad) {
  const std::size_t limit = TovikElementParser::kMaxImports;
  std::string text;
  for (std::size_t i = 0; i < limit + 3; ++i) text += "import p" + std::to_string(i) + "\n";
  text += "$Last\n";
  base::EventLoop loop;
  // Every file is there but the first; the last one loaded defines $Last.
  std::size_t loads = 0;
  TovikImportLoader loader = [&loads, limit](const std::string& path) {
    ++loads;
    if (path == "p0") return base::makeReadyFuture(std::optional<std::string>());
    const bool last = path == "p" + std::to_string(limit - 1);
    return base::makeReadyFuture(std::optional<std::string>(last ? "@Last\n  Box\n" : "Box\n"));
  };
  Reports reports;
  auto parsed = TovikElementParser::asyncFromString(text, "main", loader, &reports);
  loop.runUntilIdle();
  ASSERT_TRUE(parsed.isReady());
  EXPECT_EQ(loads, limit);
  EXPECT_EQ(reports.missing, std::vector<std::string>{"p0"});
  const std::vector<std::string> past = {"p" + std::to_string(limit), "p" + std::to_string(limit + 1),
                                         "p" + std::to_string(limit + 2)};
  EXPECT_EQ(reports.overLimit, past);
  EXPECT_TRUE(reports.unresolved.empty()) << "a macro of an import within the limit was lost";
}

}  // namespace parser_expansion_limits_test
}  // namespace tovik::language
