/*
 * Exercises the operations a tool server performs on the code editor: opening, focusing and
 * closing tabs, moving the cursor, selecting, writing files and reporting the editor's state. The
 * fixture puts real open documents, tabs and a diagnostics hub over a project folder on disk, and
 * counts the callbacks the editor makes. Timers run on a fake clock, but saves are written by
 * worker threads, so results are awaited by running the loop in real time. A test usually writes a
 * file, opens it through nav and then looks at the buffer, the disk and the counters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "agent_tools/tools/code_editor_session_json.h"
#include "analysis/metadata/builder_registry.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"

namespace tovik::editor {
namespace code_editor_agent_test {

using base::Json;

// A project folder on disk with the editor over real open documents and tabs.
struct AgentFixture : ::testing::Test {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir dir{"code-editor-agent"};
  // Links in the path of the temporary folder are resolved here, because the tests compare full
  // paths built from this root with the ones the editor reports.
  std::string root = std::filesystem::canonical(dir.path()).string();
  LocalEditorFileSystem files;
  std::shared_ptr<const analysis::BuilderRegistry> registry =
      std::make_shared<const analysis::BuilderRegistry>(analysis::BuilderRegistry::fromTovik("Builder Row\n"));
  // Each opened file gets its own document from this factory. The file system, registry and root
  // it refers to are declared earlier, so they outlive the documents.
  OpenDocuments documents{
      [this] {
        return EditorDocument::create(
            {&files, AnalysisProviders{[this] { return registry; }, nullptr, nullptr, nullptr}, [this] {
               return std::optional<std::string>(root);
             }});
      },
      OpenDocuments::Options{nullptr, dir.file("recovery"), nullptr, [](const std::string&) {}}};
  EditorTabsController tabs;
  DiagnosticsHub hub;
  // Raised by the scheduleSweep and notifyEditorChanged callbacks, so a test can tell how often
  // the editor called them.
  int sweeps = 0;
  int editorChanges = 0;
  std::vector<std::string> saved;
  std::unique_ptr<CodeEditorWidgetState> editor;

  void SetUp() override {
    CodeEditorWidgetContext context;
    context.tabs = &tabs;
    context.registry = [this] { return registry; };
    context.openDocuments = &documents;
    context.fileSystem = &files;
    context.diagnosticsHub = &hub;
    context.projectRoot = [this] { return std::optional<std::string>(root); };
    context.scheduleSweep = [this] { ++sweeps; };
    context.notifyEditorChanged = [this] { ++editorChanges; };
    context.onSave = [this](const std::string& text) { saved.push_back(text); };
    editor = std::make_unique<CodeEditorWidgetState>(std::move(context));
  }

  void TearDown() override {
    // The editor holds a pointer to the documents and goes first. They are then disposed of while
    // the loop still exists to finish the work.
    editor.reset();
    wait(documents.disposeAll());
  }

  std::string fileWith(const std::string& name, const std::string& text) {
    const std::string path = root + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is returned. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The writes of saves run on workers: they end too, however loaded the machine is.
  void settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Runs at least three passes, then continues while a document is still saving, up to the
    // deadline of 30 seconds.
    for (int i = 0; i < 3 || (saving() && std::chrono::steady_clock::now() < deadline); ++i) {
      // This is a real sleep, because the workers do not follow the fake clock.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      loop.runUntilIdle();
    }
  }
  bool saving() const {
    for (const OpenDocuments::StatePtr& state : documents.openFiles())
      if (state->document->saving()) return true;
    return false;
  }
  void advance(int ms) {
    // Moving the clock makes timers due; settle then runs them and waits for the saves they start.
    clock.advance(std::chrono::milliseconds(ms));
    settle();
  }
  // Settles at least once, even when the future is ready at the start, so that follow-up work
  // queued on the loop runs as well.
  template <class T>
  T wait(base::Future<T> future) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
      settle();
    } while (!future.isReady() && std::chrono::steady_clock::now() < deadline);
    return future.get();
  }
  // The navigation tools' operations as the tool server hands them on.
  Json nav(const std::string& operation, Json args) {
    // The lambdas refer to args by reference, which holds because the chosen one is called before
    // nav returns. An unknown operation makes at() throw.
    const std::map<std::string, std::function<Json()>> calls = {
        {"open_tab", [&] { return wait(agent_tools::openTabFromTool(*editor, args)); }},
        {"focus_tab", [&] { return wait(agent_tools::focusTabFromTool(*editor, args)); }},
        {"close_tab", [&] { return wait(agent_tools::closeTabFromTool(*editor, args)); }},
        {"goto_line", [&] { return wait(agent_tools::goToLineFromTool(*editor, args)); }},
        {"set_code_selection", [&] { return wait(agent_tools::selectCodeFromTool(*editor, args)); }},
    };
    return calls.at(operation)();
  }
  Json activeReport() const { return agent_tools::codeEditorReportJson(editor->report()); }
  // Needs an open document, since the active state is dereferenced without a check.
  std::shared_ptr<EditorDocument> active() { return documents.active()->document; }
};

TEST_F(AgentFixture, NavigationAnswersWithTheirExactTexts) {
  fileWith("a.tovik", "Row\nRow\nRow\n");
  fileWith("b.tovik", "Row\n");
  struct Case {
    const char* op;
    Json args;
    Json answer;
  };
  const std::vector<Case> cases = {
      {"open_tab", Json::object(), {{"error", "path is required"}}},
      {"open_tab", {{"path", ""}}, {{"error", "path is required"}}},
      {"open_tab", {{"path", "missing.tovik"}}, {{"error", "file not found: missing.tovik"}}},
      {"open_tab", {{"path", "../outside.tovik"}}, {{"error", "path is outside the project: ../outside.tovik"}}},
      {"open_tab", {{"path", "/etc/passwd"}}, {{"error", "path is outside the project: /etc/passwd"}}},
      {"open_tab", {{"path", "a.tovik"}, {"line", 2.9}}, {{"path", root + "/a.tovik"}, {"activeLine", 2}}},
      {"open_tab", {{"path", "b.tovik"}}, {{"path", root + "/b.tovik"}, {"activeLine", 1}}},
      {"focus_tab", Json::object(), {{"error", "path or index is required"}}},
      {"focus_tab", {{"index", 2}}, {{"error", "index out of range"}}},
      {"focus_tab", {{"index", -1}}, {{"error", "index out of range"}}},
      {"focus_tab", {{"path", "c.tovik"}}, {{"error", "tab not open: c.tovik"}}},
      {"focus_tab", {{"index", 0}, {"path", "b.tovik"}}, {{"path", root + "/b.tovik"}}},
      {"focus_tab", {{"index", 0}}, {{"path", root + "/a.tovik"}}},
      {"goto_line", Json::object(), {{"error", "line is required"}}},
      {"goto_line", {{"line", -3}}, {{"line", 1}}},
      {"goto_line", {{"line", 99}}, {{"line", 4}}},
      {"set_code_selection", {{"startLine", 1}}, {{"error", "startLine and endLine are required"}}},
      {"set_code_selection", {{"startLine", 2}, {"endLine", 2}}, {{"selectedText", "Row"}}},
      {"set_code_selection", {{"path", "b.tovik"}, {"startLine", 1}, {"endLine", 1}, {"startCol", 1}},
       {{"selectedText", "ow"}}},
      {"set_code_selection", {{"path", "z.tovik"}, {"startLine", 1}, {"endLine", 1}},
       {{"error", "file not found: z.tovik"}}},
      {"close_tab", {{"path", "c.tovik"}}, {{"error", "tab not open: c.tovik"}}},
      {"close_tab", {{"path", "../../x"}}, {{"error", "path is outside the project: ../../x"}}},
      {"close_tab", Json::object(), {{"closed", {root + "/b.tovik"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + c.args.dump());
    EXPECT_EQ(nav(c.op, c.args), c.answer);
  }
  // A line that is not a number is raised as an exception instead of being answered with an error
  // object.
  EXPECT_THROW(nav("goto_line", {{"line", "two"}}), std::exception);
}

TEST_F(AgentFixture, ALinkThatLeadsOutOfTheProjectIsRefused) {
  base::TempDir outside{"code-editor-agent-out"};
  std::ofstream(outside.file("secret.tovik")) << "Row\n";
  // The path "link/secret.tovik" looks as if it were inside the project; only following the link
  // shows that it is not.
  std::filesystem::create_directory_symlink(outside.path(), root + "/link");
  EXPECT_EQ(nav("open_tab", {{"path", "link/secret.tovik"}}),
            (Json{{"error", "path is outside the project: link/secret.tovik"}}));
  // Writing is refused as well, but by an exception, and the two checks below make sure that
  // neither the outside file nor the tabs changed.
  EXPECT_THROW(wait(editor->handleApplyDiff("link/secret.tovik", "gone")), std::runtime_error);
  EXPECT_EQ(base::readFile(outside.file("secret.tovik")), "Row\n");
  EXPECT_TRUE(tabs.isEmpty());
}

TEST_F(AgentFixture, TheReportKeepsItsKeyOrderAndLeavesOutEmptyDiagnostics) {
  EXPECT_EQ(activeReport().dump(), R"({"activeFile":null,"openFiles":[]})");
  fileWith("a.tovik", "Row\nRow");
  nav("open_tab", {{"path", "a.tovik"}});
  (void)active()->analyzeNow();
  // The dumped strings are compared so that the order of the keys counts too. The text has no
  // issues, so the diagnostics key must be absent, not an empty list.
  EXPECT_EQ(activeReport().dump(),
            Json::parse(R"({"activeFile":{"path":")" + root + R"(/a.tovik","content":"Row\nRow",)" +
                        R"("cursor":{"line":1,"column":0},"selection":null},"openFiles":[")" + root + R"(/a.tovik"]})")
                .dump());
  active()->setSelection({{1, 3}, {0, 1}});
  active()->setText("Row\nZed");
  // Set once more after the text change, so that the report is made with exactly this selection.
  active()->setSelection({{1, 3}, {0, 1}});
  (void)active()->analyzeNow();
  const Json report = activeReport();
  EXPECT_EQ(report["activeFile"]["selection"].dump(),
            R"({"startLine":1,"startColumn":1,"endLine":2,"endColumn":3,"text":"ow\nZed"})");
  ASSERT_TRUE(report["activeFile"].contains("diagnostics"));
  const std::string firstLine = report["activeFile"]["diagnostics"][0];
  // "Zed" stands at the start of the second line and is not in the vocabulary, which knows only
  // Row.
  EXPECT_NE(firstLine.find(":2:0 warning [unknown_element] \u2014 Unknown element"), std::string::npos) << firstLine;
}

TEST_F(AgentFixture, AnAgentWriteGoesIntoTheOpenBufferOrOntoTheDisk) {
  const std::string a = fileWith("a.tovik", "Row\n");
  nav("open_tab", {{"path", "a.tovik"}});
  // The file is open, so the write goes through its buffer and is saved from there: the disk has
  // the new text, the tab is not dirty, and undo still works.
  wait(editor->handleApplyDiff(a, "Row\nRow\n"));
  EXPECT_EQ(base::readFile(a), "Row\nRow\n");
  EXPECT_FALSE(active()->dirty());
  active()->undo();
  EXPECT_EQ(active()->text(), "Row\n");
  const std::string b = fileWith("sub/b.tovik", "old");
  // This file is not open, so its relative path is resolved in the project and the text goes
  // straight to the disk.
  wait(editor->handleApplyDiff("sub/b.tovik", "new"));
  EXPECT_EQ(base::readFile(b), "new");
  EXPECT_EQ(sweeps, 3);  // two writes, and the save of the open buffer
  // A missing parent folder is not created; the write fails.
  EXPECT_THROW(wait(editor->handleApplyDiff("nofolder/c.tovik", "x")), std::exception);
}

TEST_F(AgentFixture, AnEditMarksTheTabAndTheAutosaveCallsOnSaveOnceWithASweep) {
  fileWith("a.tovik", "Row\n");
  nav("open_tab", {{"path", "a.tovik"}});
  // Only the difference matters, because opening the file may already have raised the counter.
  const int changesBefore = editorChanges;
  active()->insertAtCursor("Row ");
  EXPECT_TRUE(tabs.tabs().front()->isDirty);
  EXPECT_GT(editorChanges, changesBefore);
  // The second edit continues at the cursor, behind the "Row " typed before, which gives "Row
  // xRow".
  active()->insertAtCursor("x");
  // Nothing may be saved until the clock moves, so both edits end up in one save.
  EXPECT_TRUE(saved.empty());
  advance(1000);
  EXPECT_FALSE(tabs.tabs().front()->isDirty);
  EXPECT_EQ(saved, (std::vector<std::string>{"Row xRow\n"}));
  EXPECT_EQ(sweeps, 1);
}

TEST_F(AgentFixture, TheHubGetsTheAnalyzerIssuesUnderTheRelativeKey) {
  fileWith("pages/a.tovik", "Nope\n");
  nav("open_tab", {{"path", "pages/a.tovik"}});
  (void)active()->analyzeNow();
  // Carries the analyzer's issues over to the hub; the test calls it itself after each analysis.
  editor->syncDerived();
  ASSERT_EQ(hub.forFile("pages/a.tovik").size(), 1u);
  // A path outside the project has no relative form and is reduced to its file name.
  EXPECT_EQ(editor->hubFileFor("/elsewhere/x.tovik"), "x.tovik");
  active()->setText("Row\n");
  (void)active()->analyzeNow();
  editor->syncDerived();
  // The file's earlier issue has to be withdrawn once the text is correct, not merely left without
  // additions.
  EXPECT_TRUE(hub.all().empty());
}

TEST_F(AgentFixture, SwitchingForgetsPerFileStateAndFocusByIndexShowsTheTab) {
  fileWith("a.tovik", "Row Row\n");
  fileWith("b.tovik", "Row\n");
  nav("open_tab", {{"path", "a.tovik"}});
  editor->openSearch();
  editor->closeSearch();
  nav("open_tab", {{"path", "b.tovik"}});
  // The search belongs to the file that was shown before, so its query is gone after the switch.
  EXPECT_EQ(editor->rememberedQuery(), "");
  EXPECT_EQ(*active()->path(), root + "/b.tovik");
  // Focusing a tab must also make its document the active one, not just mark the tab.
  nav("focus_tab", {{"index", 0}});
  EXPECT_EQ(*active()->path(), root + "/a.tovik");
  // Typing reaches the shown document's listener only.
  const int before = editorChanges;
  documents.stateOf(root + "/b.tovik")->document->insertAtCursor("x");
  EXPECT_EQ(editorChanges, before);
}

}  // namespace code_editor_agent_test
}  // namespace tovik::editor
