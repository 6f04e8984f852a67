// Every road that expands macros stops at the nesting limit, whatever nests them: one macro using
// itself or others, a fan-out whose definition grows as its own usages expand, a definition from
// an import, the packed form. A usage left for the limit is said as such, not as a missing macro.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/loop/event_loop.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/parser/tovik_parse_observer.h"

namespace tovik::language {
namespace parser_macro_depth_test {

// The deepest element's depth below `top` (top itself is 0), walked without recursion.
int treeDepth(const TovikElement& top) {
  int deepest = 0;
  std::vector<std::pair<const TovikElement*, int>> pending{{&top, 0}};
  while (!pending.empty()) {
    auto [element, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    element->visitChildElements([&](const TovikElementPtr& child) { pending.emplace_back(child.get(), depth + 1); });
  }
  return deepest;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

struct Reports : TovikParseObserver {
  void onUnresolvedMacro(const std::string& name) override { unresolved.push_back(name); }
  void onMacroTooDeep(const std::string& name) override { tooDeep.push_back(name); }
  std::vector<std::string> unresolved, tooDeep;
};

TEST(MacroDepth, EveryRoadThatExpandsStopsAtTheNestingLimitAndSaysSo) {
  struct Road {
    const char* name;
    std::string text;
    std::string imported;
    bool reachesTheLimit;
  };
  const std::vector<Road> roads = {
      {"a macro using itself", "@M\n  Box\n    $M\n$M\n", "", false},
      {"two macros using each other", "@A\n  Box\n    $B\n@B\n  Row\n    $A\n$A\n", "", false},
      {"a macro using itself twice", "@M\n  Row\n    $M\n    $M\n$M\n", "", true},
      {"a deep body using itself twice", "@M\n  Row\n    Box\n      Box\n        $M\n        $M\n$M\n", "", true},
      {"a definition from an import", "import part\n$M\n", "@M\n  Row\n    $M\n    $M\n", true},
      {"the packed form", "#packed r: Row\n@M\n  r\n    $M\n    $M\n$M\n", "", true},
      {"a fuzz input",
       fileText(std::string(TOVIK_SOURCE_DIR) + "/fuzz/slow/format/macro_fan_out_two_thousand_levels_deep"), "", true},
  };
  for (const Road& road : roads) {
    ASSERT_FALSE(road.text.empty()) << road.name;
    base::EventLoop loop;
    TovikImportLoader loader = [&road](const std::string&) {
      return base::makeReadyFuture(std::optional<std::string>(road.imported));
    };
    Reports reports;
    auto parsed = TovikElementParser::asyncFromString(road.text, "main", loader, &reports);
    loop.runUntilIdle();
    ASSERT_TRUE(parsed.isReady()) << road.name;
    const TovikRootElementPtr root = parsed.get();
    EXPECT_LE(treeDepth(*root), kTovikMaxNestingLevel + 1) << road.name;
    EXPECT_EQ(!reports.tooDeep.empty(), road.reachesTheLimit) << road.name;
    EXPECT_TRUE(std::find(reports.unresolved.begin(), reports.unresolved.end(), "$M") == reports.unresolved.end())
        << road.name << ": a usage left for the limit is not a missing macro";
    // The plain parse, which the studio's quick paths take, stops at the same limit.
    EXPECT_LE(treeDepth(*TovikElementParser::fromString(road.imported.empty() ? road.text : road.imported)),
              kTovikMaxNestingLevel + 1)
        << road.name;
  }
}

}  // namespace parser_macro_depth_test
}  // namespace tovik::language
