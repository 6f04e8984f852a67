// The studio's problems list wired to the issue fixes: its "Fix all" and Ignore buttons change
// the project's files on disk, and the hub follows the ignore.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "analysis/metadata/builder_registry.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/issue_fix_service.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/editor_diagnostics_services.h"
#include "base/json/json.h"
#include "editor/core/chat/studio_chat_slot.h"
#include "editor/shell/ai_studio/studio_code_pane.h"
#include "editor/shell/ai_studio/studio_state_report.h"
#include "editor/widgets/code_editor/code_editor_content_provider.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/diagnostics_panel/diagnostics_panel_widget.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/theme/theme.h"

namespace tovik::editor {
namespace studio_problems_pane_test {

using namespace std::chrono_literals;

// A small vocabulary that gives the misspellings in these tests one near match each: Texs becomes
// Text, and bolt becomes bold. It is built on first use and shared by later calls.
std::shared_ptr<const analysis::BuilderRegistry> problemsVocabulary() {
  static const auto registry = std::make_shared<const analysis::BuilderRegistry>(analysis::BuilderRegistry::fromTovik(
      "Builder Column type: multiWidget\nBuilder Text\n  Argument orvoType: \"String\"\n"
      "  Param bold orvoType: \"bool\"\n"));
  return registry;
}

analysis::TovikIssue problemsIssue(std::string key, std::int64_t line, analysis::DiagnosticCode code) {
  analysis::TovikIssue issue;
  issue.key = std::move(key);
  issue.range.start.line = line;
  issue.code = code;
  issue.message = "problem";
  return issue;
}

// The panel as the shell shows it, over a real project folder and the real issue fixes.
struct ProblemsScene {
  // The members are built from top to bottom and destroyed in reverse: the loop needs the clock,
  // the binding needs the loop, and the services ask for the project's path. The callback in
  // services holds this, so a scene must not be moved.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{700, 300}};
  base::TempDir project{"editor-problems-pane"};
  EditorDiagnosticsServices services{[this] { return std::optional<std::string>(project.path()); },
                                     [] { return base::makeReadyFuture(problemsVocabulary()); }};
  int designSystemShown = 0;

  ProblemsScene() { base::makeDirectories(project.file("tovik")); }

  void put(const std::string& relative, const std::string& text) const {
    base::writeFileAtomically(project.file(relative), text);
  }
  std::string disk(const std::string& relative) const { return base::readTextFile(project.file(relative)); }

  // The panel is filled from what the hub holds at this moment, so a test publishes its issues
  // before calling show().
  void show() {
    auto panel = std::make_shared<DiagnosticsPanelWidget>(services.hub().all());
    wireStudioProblemsPanel(*panel, studioProblemsActions(services, [this] { ++designSystemShown; }));
    auto page = quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), panel);
    // The page is built once and captured, so the route shows that same panel each time its
    // builder runs.
    auto navigator = std::make_shared<quillon::Navigator>([page](const quillon::RouteSettings&) {
      return std::make_unique<quillon::MaterialPageRoute>([page](quillon::BuildContext&) { return page; });
    });
    host.setRootView(navigator);
    settle();
  }

  // Time moves only here, in frames of 16 ms, so timers and animations run without real waiting.
  // The default of 500 ms takes 32 frames, because the last one starts at 496 ms, and ends at 512
  // ms.
  void settle(std::chrono::milliseconds total = 500ms) {
    for (auto t = 0ms; t < total; t += 16ms) {
      clock.advance(16ms);
      host.pump();
    }
  }

  // Searches the render tree depth first for a paragraph whose whole text equals the one given,
  // and answers its centre in global coordinates. The first match wins, and a text that is only
  // part of a paragraph is not found.
  std::optional<quillon::Offset> centreOf(const std::string& text) {
    std::optional<quillon::Offset> found;
    std::function<void(quillon::RenderObject&)> walk = [&](quillon::RenderObject& node) {
      auto* paragraph = dynamic_cast<quillon::RenderParagraph*>(&node);
      if (!found && paragraph && paragraph->text().toPlainText() == text) {
        const quillon::Offset origin = paragraph->localToGlobal({0, 0});
        found = quillon::Offset{origin.dx + paragraph->size().width / 2, origin.dy + paragraph->size().height / 2};
      }
      node.visitChildren(walk);
    };
    walk(*host.binding().renderView(host.viewId()));
    return found;
  }

  // Answers false when the text is not on screen, so a caller asserts it to tell a missing button
  // from a tap without effect. Settling afterwards lets a menu or dialog appear before the next
  // tap.
  bool tapText(const std::string& text) {
    const std::optional<quillon::Offset> at = centreOf(text);
    if (!at) return false;
    host.tap(*at);
    settle();
    return true;
  }
};

TEST(StudioProblemsPane, FixAllFromThePanelFixesEveryListedFileOnDisk) {
  ProblemsScene scene;
  scene.put("tovik/home.tovik", "Column\n  Text \"a\" bolt: true\n");
  scene.put("tovik/about.tovik", "Column\n  Texs \"b\"\n");
  scene.services.hub().publish(analysis::IssueOrigin::analyzer, "tovik/home.tovik",
                               {problemsIssue("tovik/home.tovik", 1, analysis::DiagnosticCode::unknownParam)});
  scene.services.hub().publish(analysis::IssueOrigin::analyzer, "tovik/about.tovik",
                               {problemsIssue("tovik/about.tovik", 1, analysis::DiagnosticCode::unknownElement)});
  scene.show();
  // The number in the label is part of the match, so this also checks that the panel counts the
  // issues of both files.
  ASSERT_TRUE(scene.tapText("Fix all (2)"));
  EXPECT_EQ(scene.disk("tovik/home.tovik"), "Column\n  Text \"a\" bold: true\n");
  EXPECT_EQ(scene.disk("tovik/about.tovik"), "Column\n  Text \"b\"\n");
}

TEST(StudioProblemsPane, IgnoreFromThePanelWritesTheDirectiveAndTheHubDropsTheIssue) {
  ProblemsScene scene;
  scene.put("tovik/home.tovik", "Column\n    Text $items[0]\n");
  scene.services.hub().publish(analysis::IssueOrigin::analyzer, "tovik/home.tovik",
                               {problemsIssue("tovik/home.tovik", 1, analysis::DiagnosticCode::dollarSubscript)});
  scene.show();
  // Ignoring takes two taps: the button first offers a choice of reasons, and the file changes
  // after one is picked.
  ASSERT_TRUE(scene.tapText("Ignore"));
  ASSERT_TRUE(scene.tapText("No reason"));
  // The directive goes on a line of its own above the issue, with the same four spaces of
  // indentation as the line it covers.
  EXPECT_EQ(scene.disk("tovik/home.tovik"), "Column\n    // tovik:ignore dollar_subscript\n    Text $items[0]\n");
  EXPECT_TRUE(scene.services.hub().all().empty());
}

TEST(StudioProblemsPane, ARevealShowsTheDesignSystemOnlyForIssuesAboutSavedData) {
  ProblemsScene scene;
  int refreshes = 0;
  const StudioProblemsActions actions = studioProblemsActions(
      scene.services, [&] { ++scene.designSystemShown; }, [&] { ++refreshes; });
  int revealing = 0;
  // Going through the whole catalog covers a newly added code as well, with the expected count
  // taken from the entries that have a reveal.
  for (const analysis::DiagnosticSpec& entry : analysis::diagnosticCatalog()) {
    actions.reveal(problemsIssue("tovik/home.tovik", 0, entry.code));
    if (entry.reveal) ++revealing;
  }
  // Without this check the two comparisons below would also pass if no entry had a reveal, with
  // zero on both sides.
  EXPECT_GT(revealing, 0);
  EXPECT_EQ(scene.designSystemShown, revealing);
  // The page shows the saved data as it is now.
  EXPECT_EQ(refreshes, revealing);
}

TEST(StudioProblemsPane, AFixOfAFileOpenInTheCodeEditorIsOneEditOfItsDocumentAndIsSaved) {
  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding(&loop);
  quillon::HeadlessHost host({600, 300});
  base::TempDir project{"editor-problems-open"};
  const std::string path = project.file("main.tovik");
  base::writeFileAtomically(path, "Column\n");
  // The link is shared because the editor's callback fills in the view later, while the content
  // provider and the waits below read it.
  auto link = std::make_shared<StudioCodeEditorLink>();
  auto files = std::make_shared<LocalEditorFileSystem>();
  CodeEditorWidgetConfig config;
  config.fileSystem = files;
  // The context takes a plain pointer to the same file system that config shares, so files has to
  // outlive the editor.
  config.context.fileSystem = files.get();
  config.context.registry = [] { return problemsVocabulary(); };
  config.context.projectRoot = [&project] { return std::optional<std::string>(project.path()); };
  config.filePath = path;
  config.onViewCreated = [link](CodeEditorView& created) { link->view = &created; };
  host.setRootView(quillon::makeView<quillon::Theme>(
      quillon::ThemeData::light(),
      quillon::makeView<editor_ui::EditorLocalizationsScope>(
          editor_ui::lookupEditorLocalizations(quillon::Locale("en")),
          quillon::makeView<CodeEditorWidget>(std::move(config)))));
  // The save's write runs on a worker: bounded by time, however loaded the machine is.
  auto until = [&](const std::function<bool()>& done) {
    // Runs the loop and the host until the condition holds. The first 400 turns go without a
    // pause, which suits quick work; after that each turn sleeps 1 ms until 30 s have passed. The
    // final call to done() gives the answer, so running out of time returns false and does not
    // hang the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; (i < 400 || std::chrono::steady_clock::now() < deadline) && !done(); ++i) {
      if (i >= 400) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      loop.runUntilIdle();
      host.pump();
    }
    return done();
  };
  // The view, its active file and the loaded document appear at different moments, so all three
  // are waited for before the document is used.
  ASSERT_TRUE(until([&] { return link->view && link->view->activeFile() && link->view->activeFile()->document->path() == path; }));
  const std::shared_ptr<EditorDocument> document = link->view->activeFile()->document;
  document->setText("Column\n  Text \"typed\" bolt: true\n");

  EditorDiagnosticsServices services([&project] { return std::optional<std::string>(project.path()); },
                                     [] { return base::makeReadyFuture(problemsVocabulary()); });
  // The provider lets the fix service reach the open document instead of the file. It asks link
  // for the view at each call, so it follows whichever view is current.
  services.setContentProvider(std::make_shared<CodeEditorContentProvider>(
      [link] { return link->view; }, [&project] { return std::optional<std::string>(project.path()); }));
  base::Future<bool> fixed =
      services.issueFixService().fixIssue(problemsIssue("main.tovik", 1, analysis::DiagnosticCode::unknownParam));
  // The fix finishes only while the loop turns, so its future is polled through until() before
  // get() is called.
  ASSERT_TRUE(until([&] { return fixed.isReady(); }));
  EXPECT_TRUE(fixed.get());
  EXPECT_EQ(document->text(), "Column\n  Text \"typed\" bold: true\n");
  EXPECT_EQ(base::readTextFile(path), "Column\n  Text \"typed\" bold: true\n");
  // The file on disk matches and the document is not dirty, so the fix went through the editor's
  // own save.
  EXPECT_FALSE(document->dirty());
  // One undo brings back exactly the typed text, which shows that the fix entered the history as a
  // single edit and did not reload the document.
  document->undo();
  EXPECT_EQ(document->text(), "Column\n  Text \"typed\" bolt: true\n");
  // The editor lets its documents go before the loop ends.
  host.setRootView(nullptr);
  for (int i = 0; i < 10; ++i) {
    loop.runUntilIdle();
    host.pump();
  }
}

// The state report is made as one object and written once, the problems list written straight
// to text with every problem; the two read back as the fields they were made of.
TEST(StudioProblemsPane, TheStateReportListsEveryProblemWrittenStraightToText) {
  DiagnosticsHub hub;
  for (int file = 0; file < 3; ++file) {
    std::vector<analysis::TovikIssue> issues;
    for (int line = 0; line < 50; ++line)
      issues.push_back(problemsIssue("tovik/f" + std::to_string(file) + ".tovik", line,
                                     analysis::DiagnosticCode::unknownFunction));
    hub.publish(analysis::IssueOrigin::analyzer, "tovik/f" + std::to_string(file) + ".tovik", std::move(issues));
  }
  // The key holds quotes and a line break, and the message a tab and an accented letter, so the
  // text parses back only if strings are escaped correctly.
  std::vector<analysis::TovikIssue> quoted{problemsIssue("tovik/\"odd\"\n.tovik", 0,
                                                         analysis::DiagnosticCode::unknownFunction)};
  quoted[0].message = "a \"quoted\" name\twith a tab and \u00e9";
  hub.publish(analysis::IssueOrigin::analyzer, quoted[0].key, quoted);
  const StudioCodeEditorLink link;
  // No shell and no chat are given here: the report then says shell is false, leaves the chat out
  // and keeps surfaces as an empty object.
  base::Json report = studioStateReport(nullptr, link);
  addStudioChatState(report, nullptr, ChatStateTexts::sizes);
  addChromeSurfaces(report, nullptr);
  EXPECT_EQ(base::parseJson(base::writeCompactJson(report)), report);
  EXPECT_EQ(report["shell"], false);
  EXPECT_FALSE(report.contains("chat"));
  EXPECT_EQ(report["surfaces"], base::Json::object());
  std::string text;
  appendStudioProblems(text, hub);
  const base::Json problems = base::parseJson(text);
  // Three files with 50 issues each and the one with the odd name make 151.
  ASSERT_EQ(problems.size(), 151u);
  const std::vector<analysis::TovikIssue> all = hub.all();
  // Entries are compared by position, so the written list must keep the order of hub.all().
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(problems[i]["file"], std::string(all[i].key));
    EXPECT_EQ(problems[i]["line"], all[i].range.start.line + 1);
    EXPECT_EQ(problems[i]["message"], all[i].message.str());
    EXPECT_EQ(problems[i]["severity"], std::string(analysis::severityName(all[i].severity)));
    EXPECT_EQ(problems[i]["code"], std::string(analysis::wireCode(all[i].code)));
    EXPECT_EQ(problems[i]["origin"], issueOriginName(all[i].origin));
  }
  // An empty hub must still give a valid JSON array, not an empty text.
  std::string none;
  appendStudioProblems(none, DiagnosticsHub());
  EXPECT_EQ(none, "[]");
}

}  // namespace studio_problems_pane_test
}  // namespace tovik::editor
