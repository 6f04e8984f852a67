/*
 * Checks how a reported problem is tied to a project file, a line and a message. Path helpers
 * first turn a producer's spelling of a file into one project key. A character offset then becomes
 * a line number, and a parameter's line is replaced by that of its element. The later tests cover
 * which copy of a source is read and how runtime and web warnings become catalogued issues. The
 * helpers get the file list and the readers as arguments, so nothing here touches the disk.
 */
#include "editor/core/diagnostics/issue_locations.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analysis/diagnostics/diagnostic_catalog.h"

namespace tovik::editor {
namespace issue_locations_test {

// Two files end in page.tovik, so that name alone is ambiguous, and the last entry is already
// relative to the root while the others are absolute.
const std::vector<std::string> kIssueFiles = {"/work/p/tovik/home.tovik", "/work/p/tovik/a/page.tovik",
                                              "/work/p/tovik/b/page.tovik", "tovik/data.tovik"};

TEST(IssueFilePath, ProducersPathsFindTheirOneProjectFile) {
  struct Case {
    std::optional<std::string> path;
    std::optional<std::string> key;
  };
  // A path is matched by whole trailing segments, with the extension optional: "home" finds
  // home.tovik, but "ome.tovik" does not. An ambiguous name such as "page.tovik" comes back as
  // written instead of picking one of the two files. A path under the root is made relative even
  // when it is not in the list, as x.tovik shows.
  const Case cases[] = {
      {"/tovik/home", "tovik/home.tovik"},
      {"tovik/home.tovik", "tovik/home.tovik"},
      {"home", "tovik/home.tovik"},
      {"page.tovik", "page.tovik"},
      {"/page", "/page"},
      {"/work/p/tovik/x.tovik", "tovik/x.tovik"},
      {"/work/p//tovik/x.tovik", "tovik/x.tovik"},
      {"a/page", "tovik/a/page.tovik"},
      {"data", "tovik/data.tovik"},
      {"ome.tovik", "ome.tovik"},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(issueFilePath(c.path, kIssueFiles, "/work/p"), c.key) << c.path.value_or("null");
  EXPECT_EQ(issueFilePath("/tovik/home", kIssueFiles, std::nullopt), "/work/p/tovik/home.tovik")
      << "without a root the file keeps its own form";
}

TEST(IssueOwnerLine, ParameterLinesMoveUpToTheirElement) {
  const std::string text =
      "Column\n"        // 0
      "  Text \"a\"\n"  // 1
      "    size: 12\n"  // 2
      "\n"              // 3
      "    #style\n"    // 4
      "      :#x\n"     // 5
      "  gap: 4\n"      // 6
      "  color : red";  // 7
  struct Case {
    std::int64_t line;
    std::int64_t owner;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {4, 1}, {5, 1}, {6, 6}, {7, 6}, {3, 3}, {42, 42}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(issueOwnerLine(text, c.line), c.owner) << c.line;
  EXPECT_EQ(issueOwnerLine("gap: 1", 0), 0);
  EXPECT_EQ(issueOwnerLine("Row\ngap: 1\nsize: 2", 2), 0);
}

TEST(LocateFrameFinding, AnOffsetInAParameterLineReportsItsElementsLine) {
  const std::map<std::string, std::string> sources = {
      {"/work/p/tovik/home.tovik", "Column\n  Text \"a\"\n    size: 12\n"}};
  // The reader knows the absolute path only, while the expected results carry the relative key, so
  // the lookup has to use the listed form of the file.
  const IssueSourceReader read = [&](const std::string& path) -> std::optional<std::string> {
    auto found = sources.find(path);
    return found == sources.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
  using Result = std::pair<std::optional<std::string>, std::optional<std::int64_t>>;
  EXPECT_EQ(locateFrameFinding(kIssueFiles, read, "/work/p", "/tovik/home", 24),
            (Result{"tovik/home.tovik", 1}));
  EXPECT_EQ(locateFrameFinding(kIssueFiles, read, "/work/p", "tovik/home.tovik", 9),
            (Result{"tovik/home.tovik", 1}));
  EXPECT_EQ(locateFrameFinding(kIssueFiles, read, "/work/p", "tovik/home.tovik", 0),
            (Result{"tovik/home.tovik", 0}));
  EXPECT_EQ(locateFrameFinding(kIssueFiles, read, "/work/p", "tovik/home.tovik", std::nullopt),
            (Result{"tovik/home.tovik", std::nullopt}));
  // The file is in the list but the reader has no text for it, so the key is still reported and
  // just the line is left out.
  EXPECT_EQ(locateFrameFinding(kIssueFiles, read, "/work/p", "/tovik/a/page", 3),
            (Result{"tovik/a/page.tovik", std::nullopt}));
}

TEST(ProjectSource, OpenDocumentsWinOverFilesAndNoRootReadsNothing) {
  // Answers for the absolute path alone, which shows that a relative key is joined to the root
  // before the open documents are asked.
  const IssueSourceReader open = [](const std::string& path) {
    return path == "/work/p/tovik/a.tovik" ? std::optional<std::string>("open") : std::nullopt;
  };
  const IssueSourceReader file = [](const std::string& path) {
    return std::optional<std::string>("disk " + path);
  };
  EXPECT_EQ(projectSource("tovik/a.tovik", open, file, "/work/p"), "open");
  EXPECT_EQ(projectSource("tovik/b.tovik", open, file, "/work/p"), "disk /work/p/tovik/b.tovik");
  EXPECT_EQ(projectSource("/abs/c.tovik", open, file, "/work/p"), "disk /abs/c.tovik");
  // The file reader would answer for any path, so the empty result comes from the missing root.
  EXPECT_EQ(projectSource("tovik/a.tovik", open, file, ""), std::nullopt);
  // A source unknown on either side counts as seen; only two known, differing texts give false.
  EXPECT_TRUE(frameSawSource(std::nullopt, "x"));
  EXPECT_TRUE(frameSawSource("x", std::nullopt));
  EXPECT_TRUE(frameSawSource("x", "x"));
  EXPECT_FALSE(frameSawSource("x", "y"));
}

TEST(RuntimeIssue, CataloguedCodesKeepTheirSeverityAndUnknownOnesBecomeRenderErrors) {
  const analysis::TovikIssue warning =
      runtimeIssue("tovik/a.tovik", 3, "Unknown name", "unknown_variable", "ru", 17);
  EXPECT_EQ(warning.code, analysis::DiagnosticCode::unknownVariable);
  EXPECT_EQ(warning.severity, analysis::DiagnosticSeverity::warning);
  EXPECT_EQ(warning.range.start.offset, 17);
  EXPECT_EQ(warning.range.start.line, 3);
  EXPECT_EQ(warning.range.end.column, 0);
  EXPECT_EQ(warning.origin, analysis::IssueOrigin::runtime);
  EXPECT_EQ(warning.messageRu, "ru");
  EXPECT_TRUE(warning.fixes.empty());
  // The last two arguments are left out here: the offset then becomes 0 and the Russian message
  // stays empty.
  const analysis::TovikIssue unknown = runtimeIssue("tovik/a.tovik", 0, "boom", "no_such_code");
  EXPECT_EQ(unknown.code, analysis::DiagnosticCode::renderThrew);
  EXPECT_EQ(unknown.range.start.offset, 0);
  EXPECT_EQ(unknown.messageRu, std::nullopt);
}

TEST(WebWarningIssues, OneIssuePerWarningWithARussianTitleInFront) {
  const std::vector<analysis::TovikIssue> issues = webWarningIssues(
      {{"web_unsupported_element", "Map is not built"}, {"web_new_thing", "odd"}}, "tovik/site.tovik");
  ASSERT_EQ(issues.size(), 2u);
  const analysis::DiagnosticSpec* spec = analysis::diagnosticByWire("web_unsupported_element");
  // Stops the test before the pointer is dereferenced below.
  ASSERT_TRUE(spec);
  EXPECT_EQ(issues[0].code, analysis::DiagnosticCode::webUnsupportedElement);
  EXPECT_EQ(issues[0].messageRu, spec->title + ": Map is not built");
  EXPECT_EQ(issues[0].message, "Map is not built");
  EXPECT_EQ(issues[1].code, analysis::DiagnosticCode::renderThrew);
  // A code absent from the catalogue has no title to put in front, so a fixed prefix takes its
  // place.
  EXPECT_EQ(issues[1].messageRu, "Веб-рендер: odd");
  EXPECT_EQ(issues[1].range.start.line, 0);
}

}  // namespace issue_locations_test
}  // namespace tovik::editor
