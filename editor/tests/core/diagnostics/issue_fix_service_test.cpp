// Fixing and ignoring issues against real temporary project folders: what lands on disk, what
// goes into an open document instead, and what stays untouched.

#include "editor/core/diagnostics/issue_fix_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/diagnostics/tovik_issue.h"
#include "analysis/metadata/builder_registry.h"
#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/agent_service/project_documents.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/services/editor_diagnostics_services.h"

namespace tovik::editor {
namespace issue_fix_service_test {

// Small enough that the outcome of each fix is clear: "bolt" is close to the parameter "bold" and
// "Texs" to "Text", while "Zzzzzzzz" resembles nothing here and cannot be repaired.
constexpr const char* kVocabulary =
    "Builder Column type: multiWidget\n"
    "Builder Text\n"
    "  Argument orvoType: \"String\"\n"
    "  Param color orvoType: \"Color?\"\n"
    "  Param bold orvoType: \"bool\"\n";

// Built on the first call and shared by all later ones, which is fine as the registry is const.
std::shared_ptr<const analysis::BuilderRegistry> fixVocabulary() {
  static const auto registry =
      std::make_shared<const analysis::BuilderRegistry>(analysis::BuilderRegistry::fromTovik(kVocabulary));
  return registry;
}

// Stands in for the code editor: the files it has open take writes, the active one lends its
// unsaved text.
class OpenEditorDocuments : public EditorContentProvider {
 public:
  // Unsaved text by absolute path. Tests fill and inspect these fields directly; writes records
  // the path of each accepted write in order.
  std::map<std::string, std::string> open;
  std::string active;
  std::vector<std::string> writes;

  std::vector<std::string> openFiles() const override {
    std::vector<std::string> paths;
    for (const auto& [path, text] : open) paths.push_back(path);
    return paths;
  }
  std::optional<std::string> getFileContent(const std::string& path) const override {
    // Being open is not enough: a file that is open but not active gives no text here, although it
    // still accepts writes.
    if (path != active || !open.count(path)) return std::nullopt;
    return open.at(path);
  }
  // The editor's tree: here the files it has open.
  std::vector<std::string> projectFiles() const override { return openFiles(); }
  base::Future<bool> writeFileContent(const std::string& path, const std::string& text) override {
    // False reports that the editor did not take the text, and neither the open map nor the write
    // log is touched.
    if (!open.count(path)) return base::makeReadyFuture(false);
    open[path] = text;
    writes.push_back(path);
    return base::makeReadyFuture(true);
  }
};

// Each test gets its own temporary project and event loop, so files written by one test cannot be
// seen by another.
class IssueFixProject : public ::testing::Test {
 protected:
  void SetUp() override { base::makeDirectories(project.file("tovik/screens")); }

  void put(const std::string& relative, const std::string& text) { base::writeFileAtomically(project.file(relative), text); }
  std::string disk(const std::string& relative) const { return base::readTextFile(project.file(relative)); }

  // The root argument has three meanings: the default empty string stands for the temporary
  // project, nullopt for no open project, and another string is used as given.
  IssueFixService service(std::shared_ptr<EditorContentProvider> provider = nullptr,
                          std::optional<std::string> root = std::string()) {
    IssueFixService::Providers providers;
    providers.registry = [] { return base::makeReadyFuture(fixVocabulary()); };
    providers.contentProvider = [provider] { return provider; };
    if (root && root->empty()) root = project.path();
    providers.projectRoot = [root] { return root; };
    return IssueFixService(std::move(providers));
  }

  // The loop is drained first so that work queued on it can run before waitFor asks for the
  // result. Calls under test should go through here instead of being waited on directly.
  template <class T>
  T wait(base::Future<T> future) {
    loop.runUntilIdle();
    return base::waitFor(future);
  }

  // Only key, start line and code are set. The rest keeps its defaults, and such an issue prints
  // as an error.
  static analysis::TovikIssue issueAt(std::string key, std::int64_t line, analysis::DiagnosticCode code) {
    analysis::TovikIssue issue;
    issue.key = std::move(key);
    issue.range.start.line = line;
    issue.code = code;
    return issue;
  }

  base::EventLoop loop;
  base::TempDir project{"editor-issue-fixes"};
};

using analysis::DiagnosticCode;

TEST_F(IssueFixProject, FixingOneIssueWritesItsFileOnlyWhileTheFindingIsWhereTheIssueSays) {
  put("tovik/main.tovik", "Column\n  Text \"a\" bolt: true\n  Text \"b\" bolt: false\n");
  const IssueFixService fixes = service();
  // The problem has moved away from line 0: nothing is written.
  EXPECT_FALSE(wait(fixes.fixIssue(issueAt("tovik/main.tovik", 0, DiagnosticCode::unknownParam))));
  EXPECT_EQ(disk("tovik/main.tovik"), "Column\n  Text \"a\" bolt: true\n  Text \"b\" bolt: false\n");
  // Only the one finding is fixed.
  EXPECT_TRUE(wait(fixes.fixIssue(issueAt("tovik/main.tovik", 2, DiagnosticCode::unknownParam))));
  EXPECT_EQ(disk("tovik/main.tovik"), "Column\n  Text \"a\" bolt: true\n  Text \"b\" bold: false\n");
  // A file the project does not hold, and no project at all.
  EXPECT_FALSE(wait(fixes.fixIssue(issueAt("tovik/none.tovik", 1, DiagnosticCode::unknownParam))));
  // With no project each call reports it in its own way: false for one fix, 0 for a count of
  // fixes, and nullopt for an inserted line.
  const IssueFixService closed = service(nullptr, std::nullopt);
  EXPECT_FALSE(wait(closed.fixIssue(issueAt("tovik/main.tovik", 1, DiagnosticCode::unknownParam))));
  EXPECT_EQ(wait(closed.fixAll({issueAt("tovik/main.tovik", 1, DiagnosticCode::unknownParam)})), 0);
  EXPECT_EQ(wait(closed.ignoreIssue(issueAt("tovik/main.tovik", 1, DiagnosticCode::unknownParam), "")), std::nullopt);
  // An empty vocabulary knows no element, so fixing against it would comment everything out.
  IssueFixService::Providers empty;
  empty.registry = [] { return base::makeReadyFuture(std::make_shared<const analysis::BuilderRegistry>()); };
  empty.projectRoot = [this] { return std::optional<std::string>(project.path()); };
  const IssueFixService unknowing(std::move(empty));
  EXPECT_EQ(wait(unknowing.fixAll({issueAt("tovik/main.tovik", 1, DiagnosticCode::unknownParam)})), 0);
  // Compared once more to show that none of the refused calls above wrote to the file.
  EXPECT_EQ(disk("tovik/main.tovik"), "Column\n  Text \"a\" bolt: true\n  Text \"b\" bold: false\n");
}

TEST_F(IssueFixProject, AFileOpenInTheEditorIsFixedFromItsUnsavedTextAndTheEditTakesTheWrite) {
  // The saved text has no "bolt", so the fix can only succeed if the service reads the editor's
  // version.
  put("tovik/main.tovik", "Column\n  Text \"saved\"\n");
  auto editor = std::make_shared<OpenEditorDocuments>();
  editor->active = project.file("tovik/main.tovik");
  editor->open[editor->active] = "Column\n  Text \"typed\" bolt: true\n";
  const IssueFixService fixes = service(editor);
  EXPECT_TRUE(wait(fixes.fixIssue(issueAt("tovik/main.tovik", 1, DiagnosticCode::unknownParam))));
  EXPECT_EQ(editor->open[editor->active], "Column\n  Text \"typed\" bold: true\n");
  // Exactly one write reached the editor, and the check below shows that the file on disk was not
  // updated along with it.
  EXPECT_EQ(editor->writes, std::vector<std::string>{editor->active});
  EXPECT_EQ(disk("tovik/main.tovik"), "Column\n  Text \"saved\"\n");
}

TEST_F(IssueFixProject, FixAllSweepsTheIssuesFilesAndADryRunWritesNothing) {
  put("tovik/screens/home.tovik", "Column\n  Texs \"a\"\n  Text \"b\" bolt: true\n");
  // One finding that can be fixed and one that cannot, to tell fixed rows from unresolved ones.
  put("tovik/about.tovik", "Column\n  Text \"c\" bolt: false\n  Zzzzzzzz \"gone\"\n");
  const std::string untouched = "Column\n  Text \"d\" bolt: true\n";
  put("tovik/other.tovik", untouched);
  const IssueFixService fixes = service();
  const std::vector<analysis::TovikIssue> issues = {issueAt("tovik/screens/home.tovik", 1, DiagnosticCode::unknownElement),
                                                    issueAt("tovik/about.tovik", 1, DiagnosticCode::unknownParam)};

  const std::optional<FixSweepResult> dry = wait(fixes.sweepIssues(issues, FixRun::dryRun));
  ASSERT_TRUE(dry);
  // The files come in the order of the issues, which here is not alphabetical.
  EXPECT_EQ(dry->changed, (std::vector<std::string>{"tovik/screens/home.tovik", "tovik/about.tovik"}));
  EXPECT_EQ(disk("tovik/screens/home.tovik"), "Column\n  Texs \"a\"\n  Text \"b\" bolt: true\n");
  // One row per distinct unresolved finding, however many passes saw it.
  std::vector<std::string> unresolved;
  for (const FixSweepUnresolved& row : dry->unresolved) unresolved.push_back(row.toJson()["file"].get<std::string>() + ":" + row.record.code);
  EXPECT_EQ(unresolved, std::vector<std::string>{"tovik/about.tovik:unknown_element"});
  EXPECT_EQ(dry->fixed.front().toJson().begin().key(), "file");

  EXPECT_EQ(wait(fixes.fixAll(issues)), static_cast<int>(dry->fixed.size()));
  // The three are "Texs" and "bolt" in home.tovik and "bolt" in about.tovik. The element that was
  // commented out is reported as unresolved and does not add to the number.
  EXPECT_EQ(dry->fixed.size(), 3u);
  EXPECT_EQ(disk("tovik/screens/home.tovik"), "Column\n  Text \"a\"\n  Text \"b\" bold: true\n");
  // The comment marker goes in front of the whole line, indentation included, so the original text
  // is kept intact behind it.
  EXPECT_EQ(disk("tovik/about.tovik"), "Column\n  Text \"c\" bold: false\n//   Zzzzzzzz \"gone\"\n");
  // This file has a fixable "bolt" as well, but no issue names it, so the sweep must not reach it.
  EXPECT_EQ(disk("tovik/other.tovik"), untouched);
  // Nothing left to fix, and no issue at all.
  EXPECT_EQ(wait(fixes.fixAll(issues)), 0);
  // No issues gives no result at all, which differs from a sweep that ran and found nothing.
  EXPECT_EQ(wait(fixes.sweepIssues({}, FixRun::dryRun)), std::nullopt);
}

TEST(IssueFixSweep, RequestedPathsMatchDocumentsByStem) {
  struct Case {
    const char* document;
    const char* requested;
    bool matches;
  };
  // A request matches from the end of the path in whole segments, with or without the extension:
  // "reens/home" starts inside a segment and fails, and "screens/home" does not match "homepage".
  // Backslashes and a leading ".\" are accepted, and an empty request matches nothing.
  const Case cases[] = {
      {"tovik/screens/home.tovik", "screens/home", true},
      {"tovik/screens/home.tovik", ".\\tovik\\screens\\home.tovik", true},
      {"tovik/screens/home.tovik", "tovik/screens/home.tovik", true},
      {"tovik/screens/home.tovik", "home", true},
      {"tovik/screens/home.tovik", "reens/home", false},
      {"tovik/screens/homepage.tovik", "screens/home", false},
      {"tovik/screens/home.tovik", "", false},
  };
  for (const Case& one : cases) {
    EXPECT_EQ(fixSweepPathMatches(one.document, one.requested), one.matches) << one.document << " / " << one.requested;
  }
}

TEST_F(IssueFixProject, IgnoringInsertsADirectiveWithTheLineIndentationOrExtendsTheOneAbove) {
  put("tovik/main.tovik", "Column\n    Text $items[0]\n");
  const IssueFixService fixes = service();
  auto issue = issueAt("tovik/main.tovik", 1, DiagnosticCode::dollarSubscript);
  // The result is the zero-based line at which the directive was inserted, here 1, pushing the
  // Text row down to 2. The directive takes over that row's four spaces.
  EXPECT_EQ(wait(fixes.ignoreIssue(issue, "first")), 1);
  EXPECT_EQ(disk("tovik/main.tovik"), "Column\n    // tovik:ignore dollar_subscript — first\n    Text $items[0]\n");
  issue.range.start.line = 2;  // where the hub has moved it since
  // The same code again changes nothing; a second code joins the directive and keeps its reason.
  EXPECT_EQ(wait(fixes.ignoreIssue(issue, "again")), std::nullopt);
  issue.code = DiagnosticCode::unknownFunction;
  // Nullopt means that no line was added, not that nothing was written: the file does change here.
  // The new reason "brand" is dropped in favour of the existing "first".
  EXPECT_EQ(wait(fixes.ignoreIssue(issue, "brand")), std::nullopt);
  EXPECT_EQ(disk("tovik/main.tovik"),
            "Column\n    // tovik:ignore dollar_subscript,unknown_function — first\n    Text $items[0]\n");
}

TEST_F(IssueFixProject, AScreenIssueOnTheFirstLineIsIgnoredForTheWholeFile) {
  put("tovik/main.tovik", "Column\n  Text \"a\"\n");
  const IssueFixService fixes = service();
  auto issue = issueAt("tovik/main.tovik", 0, DiagnosticCode::dollarSubscript);
  issue.origin = analysis::IssueOrigin::screen;
  EXPECT_EQ(wait(fixes.ignoreIssue(issue, "")), 0);
  // With an empty reason the dash is left out as well.
  EXPECT_EQ(disk("tovik/main.tovik"), "// tovik:ignore-file dollar_subscript\nColumn\n  Text \"a\"\n");
  issue.code = DiagnosticCode::unknownFunction;
  EXPECT_EQ(wait(fixes.ignoreIssue(issue, "")), std::nullopt);
  EXPECT_EQ(disk("tovik/main.tovik"), "// tovik:ignore-file dollar_subscript,unknown_function\nColumn\n  Text \"a\"\n");
}

TEST_F(IssueFixProject, NothingIsReadOrWrittenOutsideTheProject) {
  base::TempDir elsewhere{"editor-issue-outside"};
  const std::string outside = elsewhere.file("secret.tovik");
  const std::string secret = "Column\n  Text \"x\" bolt: true\n";
  base::writeFileAtomically(outside, secret);
  // The link's own path lies inside the project and only its target is outside, so comparing path
  // text alone would let it through.
  ASSERT_EQ(::symlink(outside.c_str(), project.file("tovik/link.tovik").c_str()), 0);
  put("tovik/main.tovik", "Column\n");
  const IssueFixService fixes = service();
  // Both temporary folders share a parent.
  const std::string climbing = "../" + base::fileName(elsewhere.path()) + "/secret.tovik";
  // Three ways out: climbing with "..", following a link, and an absolute path. Each must fail for
  // fixing, ignoring and sweeping alike.
  for (const std::string& key : {climbing, std::string("tovik/link.tovik"), outside}) {
    EXPECT_FALSE(wait(fixes.fixIssue(issueAt(key, 1, DiagnosticCode::unknownParam)))) << key;
    EXPECT_EQ(wait(fixes.ignoreIssue(issueAt(key, 1, DiagnosticCode::unknownParam), "no")), std::nullopt) << key;
    EXPECT_EQ(wait(fixes.fixAll({issueAt(key, 1, DiagnosticCode::unknownParam)})), 0) << key;
  }
  EXPECT_EQ(base::readTextFile(outside), secret);
  // The lower-level write reports a refusal by throwing, unlike the service calls above, which
  // return an ordinary negative result.
  EXPECT_THROW(wait(writeTovikFile(nullptr, project.path(), "../escape.tovik", "x")), base::FileError);
  EXPECT_THROW(wait(writeTovikFile(nullptr, project.path(), "tovik/link.tovik", "x")), base::FileError);
  EXPECT_EQ(base::readTextFile(outside), secret);
}

TEST_F(IssueFixProject, TheHubFollowsAnIgnoreByMovingItsIssuesOrFilteringThemAgain) {
  put("tovik/main.tovik", "Column\n  Text $items[0]\n  Text \"after\"\n");
  // The services object owns the wiring between ignoring and its hub, so the test goes through it
  // instead of calling the hub's lineInserted itself.
  EditorDiagnosticsServices services([this] { return std::optional<std::string>(project.path()); },
                                     [] { return base::makeReadyFuture(fixVocabulary()); });
  DiagnosticsHub& hub = services.hub();
  const auto subscript = issueAt("tovik/main.tovik", 1, DiagnosticCode::dollarSubscript);
  auto function = issueAt("tovik/main.tovik", 1, DiagnosticCode::unknownFunction);
  const auto below = issueAt("tovik/main.tovik", 2, DiagnosticCode::unknownParam);
  hub.publish(analysis::IssueOrigin::analyzer, "tovik/main.tovik", {subscript, function, below});
  int notified = 0;
  // Added after the publish, so the count covers only what the two ignores cause.
  const quillon::ListenerHandle listening = hub.addListener([&] { ++notified; });

  // A new line: the issues at and below it move down, and the ignored one is filtered out.
  EXPECT_TRUE(wait(services.ignoreIssue(subscript, "reason")));
  std::vector<std::string> left;
  for (const analysis::TovikIssue& issue : hub.all()) left.push_back(issue.toString());
  EXPECT_EQ(left, (std::vector<std::string>{"tovik/main.tovik:3:0 error [unknown_function]",
                                            "tovik/main.tovik:4:0 error [unknown_param]"}));
  // A code joining the directive adds no line: the hub filters again.
  function.range.start.line = 2;
  // False here although the issue is now ignored: the code was added to an existing directive and
  // no line went in.
  EXPECT_FALSE(wait(services.ignoreIssue(function, "")));
  ASSERT_EQ(hub.all().size(), 1u);
  // Still 3, because moving the issues a second time without a new line would leave them one row
  // too low.
  EXPECT_EQ(hub.all()[0].range.start.line, 3);
  // A lower bound, since the test does not fix how many notifications one ignore may cause.
  EXPECT_GE(notified, 2);
}

}  // namespace issue_fix_service_test
}  // namespace tovik::editor
