/*
 * Calls tovik_screen and tovik_screen_check through a ToolRegistry attached to a fake studio, and
 * compares the returned text and error flag. A test sets the facts with answer, and they stay in
 * force for later calls until answer is used again. The cases run from normal output through the
 * error texts to the save option, whose files must stay inside the temporary project.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/tests/fake_live_studio.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace screen_tools_test {

struct ScreenToolsFixture {
  base::EventLoop loop;
  base::TempDir project;
  // Built from project.path(), so project has to be declared above it.
  ToolRegistry registry{project.path()};
  testing::FakeLiveStudio studio;
  ScreenToolsFixture() { registry.setStudio(&studio); }

  // Passing nullopt means a studio that replies without facts, which differs from never calling
  // answer: that case gives the "No live preview" error. The lambda holds its own copy, so the
  // caller's value may go out of scope.
  void answer(std::optional<base::Json> facts) {
    studio.screenFactsHandler = [facts] { return base::makeReadyFuture(facts); };
  }
  std::pair<std::string, bool> call(const char* name, base::Json args = base::Json::object()) {
    // Waits for the tool's future and keeps the first content item only. An exception from the
    // tool passes through to the test, which the last check of the save test relies on.
    const base::Json result = *base::waitFor(registry.call(name, args));
    return {result["content"][0]["text"].get<std::string>(), result["isError"].get<bool>()};
  }
};

// %ROOT% stands in for the project directory, which is known only once the fixture has made it.
const char* kFacts = R"({"v": 1, "root": [100, 50], "n": [
    {"i": 0, "n": "Column", "w": 100, "h": 50, "bg": "#FFFFFF", "s": ["%ROOT%/tovik/main.tovik", 0]},
    {"i": 1, "n": "Text", "w": 90, "h": 20, "t": "faint", "cr": 1.6, "bg": "#FFFFFF", "s": ["%ROOT%/tovik/main.tovik", 9]}]})";

base::Json factsFor(const std::string& root) {
  std::string text = kFacts;
  // The search restarts from the beginning after each replacement, so root must not itself contain
  // %ROOT% or the loop would not end. The 6 is the placeholder's length.
  for (std::size_t at; (at = text.find("%ROOT%")) != std::string::npos;) text.replace(at, 6, root);
  return base::parseJson(text);
}

TEST(ScreenToolsTest, OutlineAndChecksOfTheLiveFacts) {
  ScreenToolsFixture fixture;
  fixture.answer(factsFor(fixture.project.path()));
  EXPECT_EQ(fixture.call("tovik_screen"),
            (std::pair<std::string, bool>("## Screen — viewport 100×50\n\nColumn e0 0,0 100×50 bg:#FFFFFF\n"
                                         "  Text e1 0,0 90×20 \"faint\" !contrast 1.6",
                                         false)));
  // The same 1.6 contrast that is a mark in the outline is a finding here. The facts hold an
  // absolute source path, and the report shows it relative to the project.
  EXPECT_EQ(fixture.call("tovik_screen_check"),
            (std::pair<std::string, bool>("## Screen check — 1 finding\n\nE contrast e1 · Text \"faint\" has contrast "
                                         "1.6:1 against #FFFFFF — below the 4.5:1 this text size needs · tovik/main.tovik",
                                         false)));
}

TEST(ScreenToolsTest, NoPreviewNoFactsErrorsAndOtherVersions) {
  ScreenToolsFixture fixture;
  // No answer has been set yet, so these two calls must come before the first use of answer.
  EXPECT_EQ(fixture.call("tovik_screen").first,
            "**Error:** No live preview — open a project and start the preview to look at the screen.");
  EXPECT_EQ(fixture.call("tovik_screen_check").first,
            "**Error:** No live preview — open a project and start the preview to check the screen.");
  fixture.answer(std::nullopt);
  EXPECT_EQ(fixture.call("tovik_screen").first,
            "**Error:** The preview produced no screen facts — it may not have rendered yet, or the page did not "
            "answer. Take one more look after the preview settles.");
  EXPECT_EQ(fixture.call("tovik_screen_check").first,
            "**Error:** The preview produced no screen facts. It may not have rendered yet, or this preview backend "
            "cannot report them (the web backend has no resolved colours).");
  // These facts have no "v", yet the reply is their own error text and not the version message, so
  // the error has to be looked at before the version.
  fixture.answer(base::Json{{"error", "preview not rendered yet"}});
  EXPECT_EQ(fixture.call("tovik_screen"), (std::pair<std::string, bool>("**Error:** preview not rendered yet", true)));
  EXPECT_EQ(fixture.call("tovik_screen_check").first, "**Error:** preview not rendered yet");
  fixture.answer(base::Json{{"v", 2}, {"n", base::Json::array()}});
  const std::string version2 =
      "**Error:** Screen facts are version 2; this tool reads 1. The editor and its preview engine are out of step "
      "— restart the preview.";
  EXPECT_EQ(fixture.call("tovik_screen").first, version2);
  EXPECT_EQ(fixture.call("tovik_screen_check").first, version2);
  // A missing version is refused like a wrong one and is printed as null.
  fixture.answer(base::Json{{"n", base::Json::array()}});
  EXPECT_NE(fixture.call("tovik_screen_check").first.find("version null;"), std::string::npos);
  fixture.answer(base::Json{{"v", 1}, {"n", base::Json::array()}});
  EXPECT_EQ(fixture.call("tovik_screen_check").first, "Проблем не найдено.");
}

TEST(ScreenToolsTest, SaveWritesTheRawFactsOnlyInsideTheProject) {
  ScreenToolsFixture fixture;
  const base::Json facts = factsFor(fixture.project.path());
  fixture.answer(facts);
  // Neither fixtures nor fixtures/new exists beforehand, so saving has to create the directories
  // on the way.
  EXPECT_EQ(fixture.call("tovik_screen", {{"save", "fixtures/new/home.json"}}),
            (std::pair<std::string, bool>("Screen facts written to `fixtures/new/home.json` (2 nodes).", false)));
  // The file must equal the facts as received, including absolute source paths.
  EXPECT_EQ(base::parseJson(base::readTextFile(fixture.project.path() + "/fixtures/new/home.json")), facts);
  EXPECT_EQ(fixture.call("tovik_screen", {{"save", ""}}).first.rfind("## Screen — viewport", 0), 0u);
  // With "save", facts that carry an error are written as they are and counted as 0 nodes, whereas
  // without it the same kind of answer is returned as an error.
  fixture.answer(base::Json{{"error", "gone"}});
  EXPECT_EQ(fixture.call("tovik_screen", {{"save", "err.json"}}).first, "Screen facts written to `err.json` (0 nodes).");

  base::TempDir outside;
  // Makes out/linked.json look like a path inside the project while it leads elsewhere, so it can
  // be refused only if links are resolved. The last path, a/../../b.json, does not begin with ".."
  // but still climbs out.
  std::filesystem::create_directory_symlink(outside.path(), fixture.project.path() + "/out");
  for (const std::string& path : {std::string("../escaped.json"), outside.path() + "/abs.json", std::string("out/linked.json"),
                                 std::string("a/../../b.json")}) {
    EXPECT_EQ(fixture.call("tovik_screen", {{"save", path}}),
              (std::pair<std::string, bool>("**Error:** Screen facts are saved only inside the project: `" + path + "`.", true)));
  }
  // The error text alone would not prove that nothing was written before the refusal.
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
  EXPECT_FALSE(std::filesystem::exists(fixture.project.path() + "/../escaped.json"));
  // A "save" of the wrong type throws instead of coming back as a tool result.
  EXPECT_THROW(fixture.call("tovik_screen", {{"save", 3}}), std::invalid_argument);
}

}  // namespace screen_tools_test
}  // namespace tovik::agent_tools
