#include <gtest/gtest.h>

#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/tools/lens_tool.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace lens_tool_test {

struct LensFixture {
  base::EventLoop loop;
  ToolRegistry registry{std::string(TOVIK_TEST_DATA_DIR) + "/lookup_project"};

  std::pair<std::string, bool> call(base::Json args) {
    const base::Json result = *base::waitFor(registry.call("tovik_lens", args));
    return {result["content"][0]["text"].get<std::string>(), result["isError"].get<bool>()};
  }
  base::Json payload(base::Json args) {
    const std::string text = call(std::move(args)).first;
    const std::size_t start = text.rfind("```json\n");
    return base::parseJson(text.substr(start + 8, text.size() - start - 8 - 4));
  }
};

TEST(LensToolTest, CategoriesAreTrimmedButCaseSensitive) {
  LensFixture fixture;
  const std::string wrong = "**Error:** tovik_lens: `category` must be one of text-style, navigation, refs, data, strings, theme.";
  EXPECT_EQ(fixture.call({{"category", "Theme"}}), (std::pair<std::string, bool>(wrong, true)));
  EXPECT_EQ(fixture.call(base::Json::object()).first, wrong);
  EXPECT_EQ(fixture.payload({{"category", " theme "}})["lens"], "theme");
}

TEST(LensToolTest, RefsCloseOverANameProvenRowsFirst) {
  LensFixture fixture;
  EXPECT_EQ(fixture.call({{"category", "refs"}}).first,
            "**Error:** tovik_lens refs: `query` is required (the identifier/route/value to close over).");
  EXPECT_EQ(fixture.call({{"category", "refs"}, {"query", " ab "}}).first.rfind("**Error:** tovik_lens refs: `ab` is too broad", 0), 0u);
  const base::Json refs = fixture.payload({{"category", "refs"}, {"query", "/SETTINGS"}});
  std::vector<std::string> rows;
  for (const base::Json& row : refs["nodes"])
    rows.push_back(row["kind"].get<std::string>() + " " + row["file"].get<std::string>() + ":" + std::to_string(row["line"].get<int>()));
  EXPECT_EQ(rows, (std::vector<std::string>{"route tovik/nav.tovik:3", "navigate tovik/nav.tovik:7"}))
      << "the commented navigator.show line is no row";
  EXPECT_EQ(refs["query"], "/SETTINGS");
  EXPECT_FALSE(refs.contains("truncated"));
  const base::Json primary = fixture.payload({{"category", "refs"}, {"query", "primary"}});
  ASSERT_EQ(primary["count"], 4);
  EXPECT_EQ(primary["nodes"][0]["kind"], "theme-layer");
  EXPECT_EQ(primary["nodes"][0]["layer"], "kit");
  EXPECT_EQ(primary["nodes"][3]["kind"], "other");
  EXPECT_EQ(primary["nodes"][3]["note"], "co-occurrence (not a proven binding)");
  const base::Json items = fixture.payload({{"category", "refs"}, {"query", "item"}});
  EXPECT_EQ(items["count"], 10) << "one row per line";
}

TEST(LensToolTest, NavigationListsElementsAndTokensOneRowPerLine) {
  LensFixture fixture;
  const base::Json navigation = fixture.payload({{"category", "navigation"}});
  std::vector<std::string> rows;
  for (const base::Json& row : navigation["nodes"])
    if (row["file"] == "tovik/nav.tovik") rows.push_back(std::to_string(row["line"].get<int>()) + " " + row["note"].get<std::string>());
  EXPECT_EQ(rows, (std::vector<std::string>{"1 nav-element", "2 nav-element", "3 nav-element", "4 nav-element",
                                            "5 nav-element", "7 nav-token", "8 nav-token"}));
  const std::string report = fixture.call({{"category", "navigation"}}).first;
  EXPECT_EQ(report.find("| Name |"), std::string::npos) << "navigation rows have no name";
}

TEST(LensToolTest, StringsCrossUsesWithEveryLocale) {
  LensFixture fixture;
  const base::Json strings = fixture.payload({{"category", "strings"}});
  EXPECT_EQ(strings["locales"], base::parseJson(R"(["de", "en", "ru"])"));
  EXPECT_EQ(strings["missing"], base::parseJson(R"([{"locale": "ru", "key": "farewell"}])"));
  EXPECT_EQ(strings["undeclared"], base::parseJson(R"(["navHome"])"));
  EXPECT_EQ(strings["orphaned"], base::parseJson(R"(["farewell"])"));
  EXPECT_EQ(strings["count"], 3);
  const std::string report = fixture.call({{"category", "strings"}}).first;
  EXPECT_NE(report.find("### missing\n\n- locale `ru` — key `farewell`"), std::string::npos) << report;
}

TEST(LensToolTest, ThemeNamesTheDefiningLayersProjectFirst) {
  LensFixture fixture;
  const base::Json theme = fixture.payload({{"category", "theme"}});
  ASSERT_EQ(theme["count"], 2);
  EXPECT_EQ(theme["nodes"][0]["name"], "colors.primary");
  EXPECT_EQ(theme["nodes"][0]["definedIn"],
            base::parseJson(R"(["data/theme/dark.json", "data/theme/light.json", "data/theme/brandkit/light.json"])"));
  EXPECT_EQ(theme["nodes"][0]["layer"], "project");
  EXPECT_EQ(theme["nodes"][1]["name"], "accent");
  EXPECT_EQ(theme["undefined"], base::Json::array());
  EXPECT_EQ(theme["unused"], base::parseJson(R"(["typography.body.size"])"));
  const std::string report = fixture.call({{"category", "theme"}}).first;
  EXPECT_EQ(report.rfind("## `tovik_lens` — theme · 2 node(s)\n\n| Where | Kind | Name | Source | Detail |", 0), 0u) << report;
}

TEST(LensToolTest, AnEmptyLensSaysSo) {
  EXPECT_EQ(renderLensPayload(base::parseJson(R"({"lens": "data", "schema": null, "count": 0, "nodes": []})")),
            "## `tovik_lens` — data · 0 node(s)\n\nschema: none\n\n_Nothing matched this lens._\n\n```json\n"
            "{\"lens\":\"data\",\"schema\":null,\"count\":0,\"nodes\":[]}\n```");
}

}  // namespace lens_tool_test
}  // namespace tovik::agent_tools

namespace tovik::agent_tools {
namespace lens_tool_test {

TEST(LensToolTest, DataListsSourcesWritesAndReads) {
  LensFixture fixture;
  const base::Json data = fixture.payload({{"category", "data"}});
  EXPECT_EQ(data["schema"], nullptr);
  std::vector<std::string> rows;
  for (const base::Json& row : data["nodes"]) rows.push_back(base::writeCompactJson(row));
  EXPECT_EQ(rows, (std::vector<std::string>{
                      R"({"file":"tovik/home.tovik","line":12,"kind":"source","name":"Records","source":"cities","outputs":["cities"],"text":"Records collection: \"cities\" @cities"})",
                      R"({"file":"tovik/home.tovik","line":13,"kind":"read","name":"cities","from":"Records","text":"Text \"${cities.length} cities\""})",
                      R"({"file":"tovik/home.tovik","line":14,"kind":"write","text":"Button onPressed: (){ records.add(\"cities\", {\"name\": \"Kazan\"}) }"})",
                      R"({"file":"tovik/home.tovik","line":16,"kind":"source","name":"TimeData","outputs":["now"],"text":"TimeData @now"})"}));
  EXPECT_NE(fixture.call({{"category", "data"}}).first.find("schema: none"), std::string::npos);
}

}  // namespace lens_tool_test
}  // namespace tovik::agent_tools

namespace tovik::agent_tools {
namespace lens_tool_test {

TEST(LensToolTest, TextStyleLocatesEachStyleValue) {
  LensFixture fixture;
  EXPECT_EQ(fixture.call({{"category", "text-style"}}).first,
            "**Error:** tovik_lens text-style: pass `path` (a project .tovik file) or `content`.");
  const std::string content =
      "Column\n"
      "  Text \"Hello\"\n"
      "    #style fontSize:18 color:\"#333333\"\n"
      "  Text $strings.greeting\n"
      "    #style fontWeight:bold\n"
      "  Text \"${count} items\"\n"
      "    #style letterSpacing:1.5\n"
      "  Box\n"
      "    #style fontSize:12\n"
      "  Text \"plain\"\n"
      "    #style padding:4\n";
  const base::Json lens = fixture.payload({{"category", "text-style"}, {"content", content}, {"path", "tovik/home"}});
  ASSERT_EQ(lens["count"], 3) << lens.dump();
  EXPECT_EQ(lens["nodes"][0], base::parseJson(R"({"kind": "text", "name": "Text", "text": "Hello", "contentKind": "literal",
      "resolved": "Hello", "line": 2, "column": 3, "params": [
        {"key": "fontSize", "value": "18", "line": 3, "column": 21, "endColumn": 23},
        {"key": "color", "value": "\"#333333\"", "line": 3, "column": 30, "endColumn": 39}]})"));
  EXPECT_EQ(lens["nodes"][1]["contentKind"], "i18n");
  EXPECT_EQ(lens["nodes"][1]["resolved"], "Hello there");
  EXPECT_EQ(lens["nodes"][2]["contentKind"], "binding");
  EXPECT_FALSE(lens["nodes"][2].contains("resolved"));
  const base::Json russian = fixture.payload({{"category", "text-style"}, {"content", content}, {"locale", "  "}});
  EXPECT_FALSE(russian["nodes"][1].contains("resolved"));
  const base::Json fromFile = fixture.payload({{"category", "text-style"}, {"path", "tovik/home"}});
  EXPECT_EQ(fromFile["nodes"][0]["text"], "Welcome back");
}

}  // namespace lens_tool_test
}  // namespace tovik::agent_tools
