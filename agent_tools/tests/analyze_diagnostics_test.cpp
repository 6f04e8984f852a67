/*
 * Checks the text that the analysis tool and the diagnostics tool return, and for the second one
 * also which studio calls it makes and in what order. The analysis tests feed inline content or a
 * file in a temporary project, while the diagnostics tests share a fixture around a fake studio.
 * Before the fixture's bind() runs, the tool answers that there is no live editor; afterwards it
 * reads the rows the test has put in `issues`. The snapshot handler and the repair write to one
 * shared log, so their relative order can be compared.
 */
#include <gtest/gtest.h>

#include "agent_tools/tests/fake_live_studio.h"
#include "agent_tools/tests/tool_test_support.h"
#include "agent_tools/tools/analyze_tool.h"
#include "agent_tools/tools/diagnostics_tool.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace analyze_diagnostics_test {

using testing::answer;
using testing::callText;
using testing::callTool;
using testing::isError;

TEST(AnalyzeTool, CountsFromBelowTheRootAndListsTheOutlineZeroBased) {
  base::EventLoop loop;
  AnalyzeTool tool("/nowhere");
  // Depth starts at 0 for `Column`, so `Text` one level below gives a maximum of 1. Positions are
  // line:column, both from zero: `Text` stands on the second line after two blanks, hence 1:2.
  EXPECT_EQ(callText(tool, {{"content", "Column\n  Text \"hi\"\n"}}),
            "## Analysis\n\n- Elements: 2\n- Max depth: 1\n\n**Outline**\n- `Column` (element) — 0:0\n  - `Text` "
            "(element) — 1:2");
  // The whole answer is compared, so this also pins that the outline heading is left out when
  // there are no elements.
  EXPECT_EQ(callText(tool, {{"content", "\n"}}), "## Analysis\n\n- Elements: 0\n- Max depth: 0");
}

TEST(AnalyzeTool, MacroUsesAreCountedFromTheSourceLines) {
  // A use counts when it opens its line, after blanks or a tab: the first three lines give `Card`
  // 3. `Text $Card` adds nothing because the use is not at the start, and the lower-case `$card`
  // gets no entry at all.
  EXPECT_EQ(countMacroUsesInSource("$Card\n  $Card x\n\t$Card\nText $Card\n$card\n$Other"),
            (std::vector<std::pair<std::string, int>>{{"Card", 3}, {"Other", 1}}));
  base::EventLoop loop;
  AnalyzeTool tool("/nowhere");
  const std::string used = callText(tool, {{"content", "@Card\n  Text \"a\"\nColumn\n  $Card\n  $Card\n  $Card\n"}});
  EXPECT_NE(used.find("**Macros**\n- `Card` ×3"), std::string::npos) << used;
  const std::string unused = callText(tool, {{"content", "@Card\n  Text \"a\"\n"}});
  // The newline right after the name matters: a macro that is defined but not used is listed
  // without a count, rather than with ×0.
  EXPECT_NE(unused.find("**Macros**\n- `Card`\n"), std::string::npos) << unused;
  // A repeated import is listed as often as it is written, not merged.
  const std::string imports = callText(tool, {{"content", "import kit\nimport kit\nText \"a\"\n"}});
  EXPECT_NE(imports.find("**Imports**\n- `kit`\n- `kit`"), std::string::npos) << imports;
}

TEST(AnalyzeTool, ContentWinsAndAPathIsReadFromTheProject) {
  base::EventLoop loop;
  base::TempDir project;
  base::writeFileAtomically(project.file("home.tovik"), "Row\n  Text \"a\"\n  Text \"b\"\n");
  AnalyzeTool tool(project.path());
  // The file holds three elements and the content one, so the count tells which of the two was
  // read.
  EXPECT_NE(callText(tool, {{"path", "home.tovik"}, {"content", "Text \"x\""}}).find("Elements: 1"), std::string::npos);
  // Empty content counts as not given, so the path is used. It is trimmed and gets its extension
  // added: " home " reads home.tovik, whose `Row` and two `Text` make 3.
  EXPECT_NE(callText(tool, {{"path", " home "}, {"content", ""}}).find("Elements: 3"), std::string::npos);
  EXPECT_EQ(callText(tool, {{"path", "   "}}), "**Error:** tovik_analyze: pass `path` (a project .tovik file) or `content`.");
  const base::Json missing = callTool(tool, {{"path", "gone.tovik"}});
  EXPECT_TRUE(isError(missing));
  EXPECT_EQ(testing::firstText(missing), "**Error:** tovik_analyze: file not found: gone.tovik");
  // An argument of the wrong JSON type throws, unlike the missing file above, which comes back as
  // an error result.
  EXPECT_THROW(callText(tool, {{"content", 5}}), std::invalid_argument);
}

// Records each request; silences only `contrast`.
struct RecordingRepair final : DiagnosticsRepair {
  // A reference to the log of the fixture, which must outlive this object; the snapshot handler
  // appends to the same vector.
  std::vector<std::string>& calls;
  std::vector<DiagnosticsFixRequest> fixes;
  std::vector<DiagnosticIgnoreRequest> ignores;
  explicit RecordingRepair(std::vector<std::string>& log) : calls(log) {}
  // Answers with a default report whatever was asked, which the tool words as nothing repairable.
  base::Future<DiagnosticsFixReport> fix(DiagnosticsFixRequest request) override {
    calls.push_back("fix");
    fixes.push_back(std::move(request));
    return base::makeReadyFuture(DiagnosticsFixReport());
  }
  // Picks the outcome from the request alone and records refused requests too, so a test can see
  // what arrived even when the tool reports an error.
  base::Future<DiagnosticIgnoreOutcome> ignore(DiagnosticIgnoreRequest request) override {
    calls.push_back("ignore");
    DiagnosticIgnoreOutcome outcome = DiagnosticIgnoreOutcome::nothingSilenced;
    if (request.file.empty() || request.code.empty()) outcome = DiagnosticIgnoreOutcome::fileAndCodeRequired;
    else if (request.code == "contrast") outcome = DiagnosticIgnoreOutcome::directiveWritten;
    else if (request.code == "joined") outcome = DiagnosticIgnoreOutcome::joinedDirective;
    // The request is moved last because the checks above still read its file and code.
    ignores.push_back(std::move(request));
    return base::makeReadyFuture(outcome);
  }
};

// Members are initialised in the order they are declared: `tool` is built from the link of
// `studio`, and `repair` binds to `calls`, so neither pair may be swapped.
struct DiagnosticsFixture : ::testing::Test {
  base::EventLoop loop;
  std::shared_ptr<testing::FakeLiveStudio> studio = std::make_shared<testing::FakeLiveStudio>();
  DiagnosticsTool tool{studio->link};
  std::vector<DiagnosticRow> issues;
  std::vector<std::string> calls;
  RecordingRepair repair{calls};

  // The handler copies `issues` at the time of each call, so a test may fill the list after
  // binding. The repair is lent by address and stays owned by the fixture.
  void bind() {
    studio->diagnosticsHandler = [this] {
      calls.push_back("snapshot");
      return base::makeReadyFuture(std::optional<std::vector<DiagnosticRow>>(issues));
    };
    studio->diagnosticsRepairPart = &repair;
  }
  // Leaves `fixes` and `fixable` at their defaults; a test that needs them sets them on the
  // returned row.
  static DiagnosticRow finding(std::string file, int line, int column, std::string code, std::string severity) {
    DiagnosticRow row;
    row.file = std::move(file);
    row.line = line;
    row.column = column;
    row.code = std::move(code);
    row.severity = std::move(severity);
    row.message = "m";
    return row;
  }
};

TEST_F(DiagnosticsFixture, RefusalsComeBeforeAnyHandler) {
  // Nothing is bound yet, and still the unknown arguments are named first: that check comes before
  // the one for a live editor.
  EXPECT_TRUE(callText(tool, {{"path", "x"}, {"content", "y"}})
                  .starts_with("**Error:** Unknown argument(s): path, content. This tool takes `severity`"));
  EXPECT_TRUE(callText(tool).starts_with("**Error:** No live editor — this tool reads the editor's diagnostics."));
  bind();
  EXPECT_TRUE(callText(tool, {{"ignore", {{"file", "a.tovik"}, {"code", "contrast"}, {"reason", "  "}}}})
                  .starts_with("**Error:** A reason is required."));
  EXPECT_TRUE(calls.empty());
  // From here on the refusals come from the repair's outcome: `overlap` is a code it does not
  // silence, and the next call reaches it with an empty file.
  EXPECT_EQ(callText(tool, {{"ignore", {{"file", "a.tovik"}, {"code", "overlap"}, {"reason", "kept"}}}}),
            "**Error:** Nothing was silenced — the finding may have moved or is already covered.");
  EXPECT_EQ(callText(tool, {{"ignore", {{"code", "overlap"}, {"reason", "kept"}}}}),
            "**Error:** file and code are required");
  EXPECT_EQ(callText(tool, {{"ignore", {{"file", "a.tovik"}, {"code", "joined"}, {"reason", "kept"}}}}),
            "_Silenced `joined` in a.tovik — the directive is in the file._\n\n\n\n✓ Nothing is wrong in the project.")
      << "a code that joined the directive above is silenced too";
  // No list at all differs from an empty list: it means that no project is open, and the error
  // then stands at the start of the answer instead of a fix report.
  studio->diagnosticsHandler = [] {
    return base::makeReadyFuture(std::optional<std::vector<DiagnosticRow>>());
  };
  EXPECT_TRUE(callText(tool, {{"fix", true}}).starts_with("**Error:** The editor has no TOVIK project open"));
}

TEST_F(DiagnosticsFixture, FindingsAreGroupedByFileWithTheirColumnsAndFixes) {
  bind();
  EXPECT_EQ(callText(tool), "✓ Nothing is wrong in the project.");
  DiagnosticRow many = finding("a.tovik", 3, 5, "unknown_param", "error");
  many.fixes = {"one", "two", "three"};
  many.fixable = true;
  DiagnosticRow single = finding("a.tovik", 7, 0, "contrast", "warning");
  single.fixes = {"only"};
  // The b.tovik row stands between two of a.tovik, yet the answer gathers both under one heading.
  // Column 5 prints as 3:5, while column 0 is left out. The row with a single fix shows no fix
  // list, and without `fixable` it gets no hint to repair.
  issues = {many, finding("b.tovik", 1, 0, "overlap", "warning"), single};
  EXPECT_EQ(callText(tool),
            "## Diagnostics (3)\n**a.tovik**\n- **error** `unknown_param` at line 3:5 — m _(call again with `fix: "
            "true` to repair)_\n  - one\n  - two\n  - three\n- **warning** `contrast` at line 7 — m\n\n**b.tovik**\n- "
            "**warning** `overlap` at line 1 — m");
  EXPECT_EQ(callText(tool, {{"severity", "hint"}}), "✓ Nothing of severity `hint`.");
  EXPECT_EQ(callText(tool, {{"severity", " hint "}, {"file", "b.tovik"}}), "✓ Nothing in `b.tovik` of severity `hint`.");
  // The heading counts the rows left after filtering, 1 of the 3 here.
  EXPECT_NE(callText(tool, {{"file", "b.tovik"}}).find("## Diagnostics (1)\n**b.tovik**"), std::string::npos);
  EXPECT_THROW(callText(tool, {{"severity", 3}}), std::invalid_argument);
}

TEST_F(DiagnosticsFixture, IgnoreThenFixThenListWithTheFixReportFirst) {
  bind();
  EXPECT_EQ(callText(tool, {{"ignore", {{"file", "a.tovik"}, {"code", "contrast"}, {"reason", "brand"}}}}),
            "_Silenced `contrast` in a.tovik — the directive is in the file._\n\n\n\n✓ Nothing is wrong in the project.");
  calls.clear();
  // With both repairs asked for, the fix report takes the place of the line that tells what was
  // silenced.
  EXPECT_EQ(callText(tool, {{"fix", true}, {"ignore", {{"file", "a.tovik"}, {"code", "contrast"}, {"reason", "b"}}}}),
            "✓ Nothing was repairable automatically.\n\n✓ Nothing is wrong in the project.");
  // The snapshot comes last, so the listing shows the project after both repairs.
  EXPECT_EQ(calls, (std::vector<std::string>{"ignore", "fix", "snapshot"}));
  // The bare 7 is counted in "Fixed (3)" but gets no line of its own, as it is not an object. The
  // second entry has no `to`, so its line ends after the code without an arrow.
  EXPECT_EQ(diagnosticsFixReportMd(base::Json{
                {"fixed",
                 {{{"file", "a.tovik"}, {"line", 2}, {"code", "unknown_element"}, {"to", "Text"}, {"ambiguous", {}}},
                  {{"file", "a.tovik"}, {"line", 4}, {"code", "redundant_braces"}}, 7}},
                {"unresolved", {{{"file", "b.tovik"}, {"line", 1}, {"code", "x"}, {"reason", "two candidates"}}}},
                {"changed", {"a.tovik"}}}),
            "## Fixed (3) — 1 file(s) changed\n- `a.tovik:2` — `unknown_element` → `Text` _(ambiguous — top candidate "
            "chosen)_\n- `a.tovik:4` — `redundant_braces`\n## Unresolved (1)\n- `b.tovik:1` — `x` two candidates");
  // A fix that is not exactly true reads only.
  calls.clear();
  callText(tool, {{"fix", "yes"}});
  EXPECT_EQ(calls, (std::vector<std::string>{"snapshot"}));
}

TEST_F(DiagnosticsFixture, TheRepairsGetTheArgumentsTrimmedAndTheLineAsWritten) {
  bind();
  callText(tool,
           {{"file", " a.tovik "},
            {"fix", true},
            {"dryRun", true},
            {"ignore", {{"file", " a.tovik "}, {"code", " contrast "}, {"line", 3}, {"reason", " brand "}}}});
  EXPECT_EQ(callText(tool, {{"fix", true},
                            {"dryRun", "yes"},
                            {"ignore", {{"file", 4}, {"code", "contrast"}, {"line", 1.5}, {"reason", "r"}}}}),
            "**Error:** file and code are required")
      << "a file that is not a text is no file";
  callText(tool, {{"fix", true}, {"dryRun", "yes"}});
  // Three calls asked for a fix but two arrived: the second call ended at its refused ignore,
  // before the fix was reached.
  ASSERT_EQ(repair.fixes.size(), 2u);
  EXPECT_EQ(repair.fixes[0].file, "a.tovik");
  EXPECT_TRUE(repair.fixes[0].dryRun);
  EXPECT_EQ(repair.fixes[1].file, "");
  EXPECT_FALSE(repair.fixes[1].dryRun);
  ASSERT_EQ(repair.ignores.size(), 2u);
  EXPECT_EQ(repair.ignores[0].file, "a.tovik");
  EXPECT_EQ(repair.ignores[0].code, "contrast");
  EXPECT_EQ(repair.ignores[0].line, 3);
  // The reason keeps its outer blanks, unlike file and code, although a reason of blanks alone is
  // refused.
  EXPECT_EQ(repair.ignores[0].reason, " brand ");
  EXPECT_EQ(repair.ignores[1].file, "");
  // A line of 1.5 is not a whole number and is dropped, not rounded to 1.
  EXPECT_EQ(repair.ignores[1].line, std::nullopt);
}

}  // namespace analyze_diagnostics_test
}  // namespace tovik::agent_tools
