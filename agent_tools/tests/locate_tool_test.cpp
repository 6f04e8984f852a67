/*
 * These tests drive the `tovik_locate` tool through a real `ToolRegistry` over a small project on
 * disk, with a fake studio in place of the live preview. A test sends a query, then checks the
 * Markdown report, the JSON block at its end, or both. The first tests need only the project's
 * files: documents, translation strings, theme and data. The later ones install handlers on the
 * fake studio, so that records and the rendered preview answer, fail or throw. Those handlers
 * matter only for queries which the files do not match, so the live tests search for a city name
 * the files lack.
 */
#include "agent_tools/tools/locate_tool.h"

#include <gtest/gtest.h>

#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/tests/fake_live_studio.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace locate_tool_test {

// The registry is given the address of `studio`, so both live in one object and a test must keep
// the fixture alive while a call runs. Handlers may be set or replaced on `studio` between calls,
// because the registry was handed the object itself and not its handlers.
struct LocateFixture {
  base::EventLoop loop;
  ToolRegistry registry{std::string(TOVIK_TEST_DATA_DIR) + "/lookup_project"};
  testing::FakeLiveStudio studio;
  LocateFixture() { registry.setStudio(&studio); }

  // Waits for the tool's answer and returns the text of its first content item. `more` carries
  // further arguments such as `path`, and its own "query", if it had one, is overwritten. The
  // call's optional is dereferenced unchecked, which relies on the registry knowing the tool's
  // name.
  std::string report(const std::string& query, base::Json more = base::Json::object()) {
    more["query"] = query;
    const base::Json result = *base::waitFor(registry.call("tovik_locate", more));
    return result["content"][0]["text"].get<std::string>();
  }
  base::Json result(const std::string& query, base::Json more = base::Json::object()) {
    const std::string text = report(query, std::move(more));
    // The last fence is taken, so an earlier code block in the report cannot be mistaken for the
    // result. The opening fence with its line break is 8 characters and the closing one, a line
    // break and three backticks, is 4. With the fence at 100 in a text of 150 characters, the JSON
    // is the 38 characters from 108. The report must end exactly at the closing fence for this to
    // hold.
    const std::size_t start = text.rfind("```json\n");
    return base::parseJson(text.substr(start + 8, text.size() - start - 8 - 4));
  }
};

// Writes each match as "kind file:line:column" and keeps the order of the result, so comparing the
// whole list checks ranking as well as positions.
std::vector<std::string> placesOf(const base::Json& result) {
  std::vector<std::string> places;
  for (const base::Json& match : result["matches"])
    places.push_back(match["kind"].get<std::string>() + " " + match["file"].get<std::string>() + ":" +
                     std::to_string(match["line"].get<int>()) + ":" +
                     std::to_string(match["column"].get<int>()));
  return places;
}

TEST(LocateToolTest, AnEmptyQueryIsTheOnlyError) {
  LocateFixture fixture;
  // A query of spaces alone counts as empty and gets the same error text.
  for (const char* query : {"", "   "})
    EXPECT_EQ(fixture.report(query), "**Error:** locate: `query` is required.");
  // An argument of the wrong type is no error report: the exception comes out of the call itself.
  EXPECT_THROW(fixture.report("x", {{"path", 3}}), std::invalid_argument);
}

TEST(LocateToolTest, DeclarationsRankBeforeCodeAndCommentsAreNoTargets) {
  LocateFixture fixture;
  const base::Json result = fixture.result("welcome back");
  // The query is in lower case while the document says "Welcome back", so exact mode ignores case.
  // The list is compared whole: a further match in the commented line or the header would fail it.
  EXPECT_EQ(placesOf(result),
            (std::vector<std::string>{"declaration tovik/home.tovik:2:10", "code tovik/home.tovik:4:9",
                                      "code tovik/home.tovik:10:34"}))
      << "the // inside the quoted address opens no comment; the commented line and the header are skipped";
  // A declaration's `valueText` keeps the quotes of the source, while `text` is only the matched
  // words.
  EXPECT_EQ(result["matches"][0]["valueText"], "\"Welcome back\"");
  EXPECT_EQ(result["matches"][1]["text"], "Welcome back");
  EXPECT_EQ(result["matchMode"], "exact");
  // No handler is set on the fake studio here, so both live sources must be named as not searched.
  EXPECT_EQ(result["scanned"], base::parseJson(R"(["tovik", "strings", "theme", "data"])"));
  EXPECT_EQ(result["notScanned"], base::parseJson(R"(["records", "runtime"])"));
  EXPECT_NE(fixture.report("welcome back")
                .find("Searched: tovik, strings, theme, data. Not searched: records, runtime "
                      "(no live preview)."),
            std::string::npos);
}

TEST(LocateToolTest, VisibleWordingFindsItsKeyItsOtherLocalesAndItsReaders) {
  LocateFixture fixture;
  const base::Json result = fixture.result("hello THERE");
  // The places that read the key come before the catalog entry holding the wording, although the
  // query matched only the latter.
  EXPECT_EQ(placesOf(result),
            (std::vector<std::string>{"string-use tovik/home.tovik:6:8", "string-use tovik/home.tovik:7:9",
                                      "string data/strings/en.arb:3:16"}));
  // One group gathers all that belongs to the key: every locale's value is listed, but only "en"
  // counts as matched. Both ways of reading a key, `$strings.greeting` and
  // `strings.t("greeting")`, must be found as uses.
  EXPECT_EQ(result["strings"], base::parseJson(R"([{"key": "greeting", "matchedLocales": ["en"],
      "values": {"de": "Hallo", "en": "Hello there", "ru": "Привет"},
      "catalog": [{"locale": "de", "file": "data/strings/de.arb", "line": 3},
                  {"locale": "en", "file": "data/strings/en.arb", "line": 3},
                  {"locale": "ru", "file": "data/strings/ru.arb", "line": 3}],
      "uses": [{"file": "tovik/home.tovik", "line": 6, "column": 8, "text": "Text $strings.greeting"},
               {"file": "tovik/home.tovik", "line": 7, "column": 9, "text": "Text {strings.t(\"greeting\")}"}]}])"));
  const std::string report = fixture.report("hello there");
  EXPECT_NE(report.find(
                "### Translation key `greeting`\n\n- de — `Hallo`\n- en — `Hello there` _(matched)_\n- ru — "
                "`Привет`\n- catalog `data/strings/de.arb:3`"),
            std::string::npos)
      << report;
}

TEST(LocateToolTest, AColourValueFindsItsTokenInEveryLayerAndItsReads) {
  LocateFixture fixture;
  const base::Json result = fixture.result("#3366ff");
  // The files write the colour as `#3366FF`, so its letters' case does not matter. The dark file
  // holds `#224488` for the same token: it is absent from the matches, yet appears among the
  // layers below with `matched` false.
  EXPECT_EQ(placesOf(result), (std::vector<std::string>{"theme-use tovik/home.tovik:9:23",
                                                        "theme data/theme/brandkit/light.json:3:17",
                                                        "theme data/theme/light.json:3:17"}));
  // The match at the place of use names the token with its group, "colors.primary", while the
  // theme entry uses the bare key "primary".
  EXPECT_EQ(result["matches"][0]["token"], "colors.primary");
  EXPECT_EQ(result["theme"][0]["token"], "primary");
  EXPECT_EQ(result["theme"][0]["layers"], base::parseJson(R"([
      {"layer": "kit", "file": "data/theme/brandkit/light.json", "line": 3, "value": "#3366FF", "matched": true},
      {"layer": "project", "file": "data/theme/dark.json", "line": 3, "value": "#224488", "matched": false},
      {"layer": "project", "file": "data/theme/light.json", "line": 3, "value": "#3366FF", "matched": true}])"));
  const std::string report = fixture.report("#3366ff");
  EXPECT_NE(
      report.find(
          "- kit layer — `data/theme/brandkit/light.json:3` = `#3366FF` _(matched)_ _(Brand Kit baseline — "
          "override it in the project, or change the kit)_"),
      std::string::npos);
  EXPECT_NE(
      report.find(
          "- the token is defined in more than one file — a theme has one per mode, so change them together"),
      std::string::npos);
}

TEST(LocateToolTest, DataFilesGiveTheirKeyAndManyMatchesAreCut) {
  LocateFixture fixture;
  const base::Json data = fixture.result("citysochi");
  EXPECT_EQ(placesOf(data), (std::vector<std::string>{"data data/cities.json:2:15"}));
  EXPECT_EQ(data["matches"][0]["key"], "capital");
  // `count` is the number of matches returned and `total` the number found: 30 were found, 24 are
  // returned, so `truncated` is true.
  const base::Json many = fixture.result("item");
  EXPECT_EQ(many["count"], 24);
  EXPECT_EQ(many["truncated"], true);
  EXPECT_EQ(many["total"], 30);
  EXPECT_NE(fixture.report("item").find("Showing 24 of 30."), std::string::npos);
}

TEST(LocateToolTest, FoldedQuotesMatchRelaxedAndAMisspellingGetsSuggestions) {
  LocateFixture fixture;
  // The curly quotes and the exclamation mark are not in the document, so the exact pass finds
  // nothing and the relaxed one answers. The same declaration is now reported at column 1, where
  // the exact search gave column 10.
  const base::Json relaxed = fixture.result("“Welcome back!”");
  EXPECT_EQ(relaxed["matchMode"], "relaxed");
  EXPECT_EQ(placesOf(relaxed)[0], "declaration tovik/home.tovik:2:1");
  EXPECT_NE(fixture.report("“Welcome back!”").find("\n\n_Relaxed match_ — nothing matched exactly"),
            std::string::npos);

  const base::Json missed = fixture.result("Wellcome");
  EXPECT_TRUE(missed["matches"].empty());
  ASSERT_FALSE(missed["suggestions"].empty());
  EXPECT_EQ(missed["suggestions"][1], base::parseJson(R"({"file": "tovik/home.tovik", "line": 4,
      "text": "Text \"Welcome back\"", "score": 0.82})"));
  const std::string report = fixture.report("Wellcome");
  EXPECT_NE(report.find("No match."), std::string::npos);
  EXPECT_NE(report.find(
                "### Nothing matched — did you mean\n\n- `tovik/home.tovik:2` — `@title: \"Welcome back\"`"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("**Usage:** `tovik_locate` — `{query:\"the text you see\"}` | `{query:\"@city:\", "
                        "path:\"tovik/home\"}`"),
            std::string::npos);
  EXPECT_NE(report.find("\"score\":0.82"), std::string::npos);
}

TEST(LocateToolTest, RecordsAndTheRenderedPreviewAreSearchedOnlyWhenNothingElseMatched) {
  LocateFixture fixture;
  testing::FakeLiveStudio& studio = fixture.studio;
  // The tool asks twice: "list" gives the collections, and any other action gives the records. The
  // three records cover an object written as text, plain text, and a number that cannot match.
  studio.recordsHandler = [](const base::Json& args) {
    if (args["action"] == "list")
      return base::makeReadyFuture(
          std::optional<base::Json>(base::parseJson(R"({"collections": [{"name": "cities"}]})")));
    // The live preview answers each record as its text.
    return base::makeReadyFuture(std::optional<base::Json>(base::parseJson(
        R"({"records": ["{\"id\": \"r1\", \"city\": \"Krasnodar\"}", "Krasnodar Krai", 7]})")));
  };
  studio.runtimeLensHandler = [] {
    return base::makeReadyFuture(std::optional<base::Json>(base::Json{{"error", "no preview"}}));
  };
  const base::Json found = fixture.result("krasnodar");
  EXPECT_EQ(found["matchMode"], "relaxed");
  // The object gives its id and the field that matched, while the plain text has no `recordId` and
  // gets the field name "value". Records have no place in a source file, so line and column are 0.
  EXPECT_EQ(found["matches"], base::parseJson(R"([
      {"file": "records/cities", "line": 0, "column": 0, "kind": "record", "text": "Krasnodar", "lineText": "Krasnodar",
       "collection": "cities", "recordId": "r1", "field": "city"},
      {"file": "records/cities", "line": 0, "column": 0, "kind": "record", "text": "Krasnodar Krai",
       "lineText": "Krasnodar Krai", "collection": "cities", "field": "value"}])"));
  EXPECT_EQ(found["scanned"], base::parseJson(R"(["tovik", "strings", "theme", "data", "records"])"))
      << "a preview that answers an error was not searched";
  // A source that was asked but answered an error is in neither list: "runtime" is missing from
  // `scanned`, and there is no `notScanned` at all.
  EXPECT_FALSE(found.contains("notScanned"));

  // The preview panel answers the lens already written as text.
  studio.runtimeLensHandler = [] {
    return base::makeReadyFuture(std::optional<base::Json>(base::Json(std::string(R"({"count": 2, "nodes": [
        {"id": 5, "name": "Text", "depth": 1, "resolvedText": "Hi Krasnodar", "x": 0, "y": 0, "w": 9, "h": 9},
        {"id": 6, "name": "Text", "depth": 1, "resolvedText": "Krasnodar", "file": "tovik/home.tovik", "line": 3, "column": 1}]})"))));
  };
  studio.recordsHandler = [](const base::Json&) {
    return base::makeReadyFuture(std::optional<base::Json>(base::Json{{"error", "no store"}}));
  };
  const base::Json rendered = fixture.result("KRASNODAR");
  // Node 5 has no source file, so it is placed at "preview:0:0" and is found again by its
  // `elementId`, the numeric id turned into a string. Node 6 carries a file and is reported at
  // that source position.
  EXPECT_EQ(placesOf(rendered),
            (std::vector<std::string>{"runtime preview:0:0", "runtime tovik/home.tovik:3:1"}));
  EXPECT_EQ(rendered["matches"][0]["elementId"], "5");
  EXPECT_EQ(rendered["scanned"], base::parseJson(R"(["tovik", "strings", "theme", "data", "runtime"])"))
      << "a record store that answers an error was not searched";
  EXPECT_FALSE(rendered.contains("notScanned"));

  const base::Json withMatch = fixture.result("welcome back");
  // The files match this query, and `scanned` names both live sources even though the records
  // handler still answers an error. Here the list does not depend on what the handlers answer.
  EXPECT_EQ(withMatch["scanned"],
            base::parseJson(R"(["tovik", "strings", "theme", "data", "records", "runtime"])"));
}

// The preview restarts while it is asked: its records answer the list, then the guest is gone.
TEST(LocateToolTest, APreviewThatGoesAwayMidSearchAsksForAnotherTry) {
  LocateFixture fixture;
  testing::FakeLiveStudio& studio = fixture.studio;
  // Makes a future that fails, unlike the earlier handlers, which succeeded with an "error" field.
  // That field only drops the source from `scanned`, while a failed future must end the whole
  // search with a message to try again.
  const auto gone = [] {
    return base::makeFailedFuture<std::optional<base::Json>>(
        std::make_exception_ptr(std::runtime_error("unknown engine handle")));
  };
  studio.recordsHandler = [gone](const base::Json& args) {
    if (args["action"] == "list")
      return base::makeReadyFuture(
          std::optional<base::Json>(base::parseJson(R"({"collections": [{"name": "cities"}]})")));
    return gone();
  };
  EXPECT_EQ(fixture.report("krasnodar"), "**Error:** preview restarted, try again");
  // Clearing the records handler makes the preview lens the only source that can fail in the next
  // call.
  studio.recordsHandler = nullptr;
  studio.runtimeLensHandler = gone;
  EXPECT_EQ(fixture.report("krasnodar"), "**Error:** preview restarted, try again");
  // A handler that throws as it is called, before answering anything.
  studio.runtimeLensHandler = []() -> base::Future<std::optional<base::Json>> {
    throw std::runtime_error("the bridge is closed");
  };
  // Here no future exists to carry the failure, so the tool must catch the exception from the call
  // itself. All three kinds of failure end in the same text.
  EXPECT_EQ(fixture.report("krasnodar"), "**Error:** preview restarted, try again");
}

}  // namespace locate_tool_test
}  // namespace tovik::agent_tools
