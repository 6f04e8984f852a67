// The build-time data generators: what they write into the page's variables, and what they
// leave for the browser.

#include "web/compile/generator_runner.h"

#include <gtest/gtest.h>

#include "language/variables/tovik_subscribe_variable.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace generator_runner_test {

using language::TovikValue;

// Parses the document and runs the generators at once, so a test only reads the results. The
// document member comes before the runner because members are built in the order they are
// declared.
struct Generated {
  explicit Generated(const std::string& text, AssetReader loader = nullptr) : doc(text), runner(std::move(loader)) {
    runner.run(*doc.root);
  }
  // The value of the variable declared on the first element under that name.
  TovikValue value(const std::string& name) {
    const TovikValue* declared = doc.first().params.find(name);
    auto variable = declared ? declared->objectAs<language::TovikSubscribeVariable>() : nullptr;
    if (!variable) {
      // This records a failure without stopping, because the fatal checks of the test library
      // cannot be used in a function that returns a value.
      ADD_FAILURE() << "no variable " << name;
      return {};
    }
    return variable->value();
  }
  testing::Doc doc;
  GeneratorRunner runner;
};

// Stands in for the disk with a map of path to contents. The closure keeps its own copy, so the
// map passed in may be a temporary, and an unknown path gives nullopt.
AssetReader files(std::map<std::string, std::string> contents) {
  return [contents](const std::string& path) -> std::optional<std::string> {
    auto found = contents.find(path);
    if (found == contents.end()) return std::nullopt;
    return found->second;
  };
}

// Three outcomes that must stay distinct. A good file publishes its data and counts the three keys
// of the map. A missing file sets the error and leaves the count at 7, but loaded still turns
// true, so it means finished and not successful. Text that is not valid JSON clears the data and
// sets the count to 0.
TEST(GeneratorRunner, JsonDataPublishesTheFileOrReportsItMissing) {
  Generated found("Column @d: null @n: 0 @ok: false\n  JsonData src: \"data/a.json\" data: $d count: $n loaded: $ok\n",
                  files({{"data/a.json", "{\"x\": 1, \"y\": 2, \"z\": 3}"}}));
  EXPECT_EQ(found.value("n"), TovikValue(3));
  EXPECT_EQ(found.value("ok"), TovikValue(true));
  EXPECT_TRUE(found.value("d").isMap());
  ASSERT_EQ(found.runner.pageData().size(), 1u);

  Generated missing("Column @d: null @n: 7 @ok: false @e: null\n  JsonData src: \"nope.json\" data: $d count: $n "
                    "loaded: $ok error: $e\n",
                    files({}));
  EXPECT_EQ(missing.value("e"), TovikValue(std::string("JsonData: not found: nope.json")));
  EXPECT_EQ(missing.value("ok"), TovikValue(true));
  EXPECT_EQ(missing.value("n"), TovikValue(7));

  Generated broken("Column @d: 1 @n: 5\n  JsonData src: \"b.json\" data: $d count: $n\n", files({{"b.json", "{"}}));
  EXPECT_TRUE(broken.value("d").isNone());
  EXPECT_EQ(broken.value("n"), TovikValue(0));
}

// A condition that depends on the item alone is settled during the build: 3 and 4 pass, so the
// count is 2 and nothing is left for the browser.
TEST(GeneratorRunner, FilterDataFiltersNowOrLeavesTheFilterToTheBrowser) {
  Generated fixed("Column @rows: null @n: 0\n  FilterData from: [1, 2, 3, 4] where: (item){item > 2} data: $rows count: $n\n");
  EXPECT_EQ(fixed.value("n"), TovikValue(2));
  EXPECT_TRUE(fixed.runner.clientFilters().empty());

  // The slider can change q later, so the build publishes all four rows and records a client
  // filter.
  Generated live(
      "Column @rows: null @n: 0 @q: 2\n"
      "  Slider value: $q min: 0 max: 4\n"
      "  FilterData from: [1, 2, 3, 4] where: (item){item > q} data: $rows count: $n\n");
  EXPECT_EQ(live.value("n"), TovikValue(4));
  ASSERT_EQ(live.runner.clientFilters().size(), 1u);
  // The browser filters from the published source, so the key in the record has to exist in the
  // page data.
  EXPECT_TRUE(live.runner.pageData().find(live.runner.clientFilters().front().dataKey));

  // The condition has to give a real boolean; the text "true" keeps no rows.
  Generated text("Column @rows: null @n: 9\n  FilterData from: [1, 2] where: (item){\"true\"} data: $rows count: $n\n");
  EXPECT_EQ(text.value("n"), TovikValue(0));
  // A source that is not a list gives an empty list and a zero count, replacing the null and the 9
  // that were there.
  Generated notList("Column @rows: null @n: 9\n  FilterData from: 5 where: (item){true} data: $rows count: $n\n");
  EXPECT_EQ(notList.value("n"), TovikValue(0));
  EXPECT_TRUE(notList.value("rows").isList());
}

// The entries are the quoted parameters themselves. A miss takes the default when one is given and
// otherwise the first entry, so "zz" gives A. An explicit null default counts as given, which is
// how the last row shows its miss.
TEST(GeneratorRunner, MapValueLooksTheInputUpByItsText) {
  struct Case {
    std::string input;
    std::string extra;
    TovikValue expected;
  };
  const std::vector<Case> cases = {
      {"\"b\"", "", TovikValue(std::string("B"))},
      {"\"zz\"", "", TovikValue(std::string("A"))},
      {"\"zz\"", " default: \"D\"", TovikValue(std::string("D"))},
      // The real 1.0 looks up "1.0", not "1".
      {"1.0", " \"1\": \"one\" default: null", TovikValue()},
  };
  for (const auto& c : cases) {
    // The output starts as empty text, so a row that expects none also proves that the variable
    // was written.
    Generated page("Column @out: \"\"\n  MapValue value: " + c.input + " to: $out \"a\": \"A\" \"b\": \"B\"" + c.extra +
                   "\n");
    EXPECT_EQ(page.value("out"), c.expected) << c.input << c.extra;
  }
}

// The build clock differs from run to run, so the weekday and year are only checked against a
// range. Position is reported as unsupported, and ok starts as true so that the write can be seen.
TEST(GeneratorRunner, ClockAndPositionAreTheBuildMachines) {
  Generated page("Column @wd: 0 @year: 0 @ok: true @st: \"\"\n  TimeData weekday: $wd year: $year\n  GeoData "
                 "supported: $ok status: $st\n");
  EXPECT_GE(page.value("wd").asInt(), 1);
  EXPECT_LE(page.value("wd").asInt(), 7);
  EXPECT_GE(page.value("year").asInt(), 2024);
  EXPECT_EQ(page.value("ok"), TovikValue(false));
  EXPECT_EQ(page.value("st"), TovikValue(std::string("unavailable")));
}

// Goes through the whole compiler to show that the generators run before the page is rendered: the
// text already contains the count from the loaded file.
TEST(GeneratorRunner, TheCompilerRunsThemWithItsDataLoader) {
  WebCompilerSettings settings;
  settings.loadData = files({{"data/names.json", "[\"Ada\", \"Grace\"]"}});
  WebCompiler compiler{std::move(settings)};
  testing::Doc doc("Column @names: null @n: 0\n  JsonData src: \"data/names.json\" data: $names count: $n\n    Text "
                   "$\"${n} names\"\n");
  RenderPlan plan = compiler.compileToPlan(*doc.root);
  // The angle brackets tie the match to an element's content, so the same words inside the script
  // would not satisfy it.
  EXPECT_NE(plan.html.find(">2 names<"), std::string::npos) << plan.html;
}

}  // namespace generator_runner_test
}  // namespace tovik::web
