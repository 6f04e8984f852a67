/*
 * Builds small markup documents in a headless host and checks what the studio's elements show,
 * publish and send. A test registers its element builders first, then show() parses the text,
 * mounts it under theme and localizations, and alternates the event loop with frames until the
 * view has caught up. Elements answer through variables declared on the document's top element,
 * which published() reads back, or through hooks and callbacks that append to local vectors. Two
 * documents are loaded from the source tree through a chrome surface instead, and the design
 * system's row functions are called directly without a host.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "agents/tests/scripted_backend.h"
#include "analysis/parser/analyzing_parser.h"
#include "app/plugins/plugin_manager.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/editor_state/editor_state_provider.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/preview/panel/preview_toolbar_data_builder.h"
#include "editor/preview/panel/preview_toolbar_facts.h"
#include "editor/services/design_system/design_system_controller.h"
#include "editor/services/design_system/design_system_data_builder.h"
#include "editor/services/design_system/design_system_rows.h"
#include "editor/tests/guest_panels_fixture.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/code_editor/tovik_code_editor_builder.h"
#include "editor/widgets/element_details/saved_data_builder.h"
#include "editor/widgets/file_outline/tovik_file_outline_builder.h"
#include "editor/widgets/status_bar/tovik_status_bar_builder.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "git/session/git_session.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/document_ambient.h"
#include "render/tests/scoped_builders.h"

namespace tovik::editor {
namespace editor_panel_elements_test {

using language::TovikSubscribeVariable;
using language::TovikValue;

// Reads from the source tree named by TOVIK_SOURCE_DIR. A file that cannot be opened yields an
// empty string and no error here, so callers check what the surface finally shows.
std::string readInterfaceDocument(const std::string& name) {
  std::ifstream in(std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/tovik/" + name + ".tovik");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class StudioPanelElementsTest : public ::testing::Test {
 protected:
  // Swaps the document for an empty view and pumps a frame while the fixture is still whole.
  // Members of a derived fixture, such as its service and hub, are destroyed before the host, so
  // leaving the views to the host's destructor would let them outlive what they point to.
  void TearDown() override {
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }

  // The document under the studio's theme and texts, inside `wrap`.
  void show(const std::string& text, const std::string& locale = "en",
            std::function<quillon::ViewRef(quillon::ViewRef)> wrap = nullptr) {
    // Kept in the fixture because published() looks up its variables here; a further show()
    // replaces it, and values are then read from the new document.
    root = language::TovikElementParser::fromString(text);
    quillon::ViewRef content = quillon::makeView<render::TovikBuilder>(root);
    // The wrapper goes around the document but under the theme and localizations, so a scope added
    // by a test can be found by the elements inside it.
    if (wrap) content = wrap(content);
    host.setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::dark(), quillon::makeView<editor_ui::EditorLocalizationsScope>(
                                        editor_ui::lookupEditorLocalizationsByName(locale), content)));
    settle();
  }

  // Loop work can change state that needs a frame, and a frame can queue more loop work, so the
  // two alternate. The number of rounds is fixed at three; tests that wait for a file to open call
  // this repeatedly with a limit of their own.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      host.pump();
    }
  }

  bool shows(const std::string& text) { return guest_panels_fixture::shownText(host, text).has_value(); }

  // A missing text fails the test, but the fatal assertion returns only from this helper: the
  // calling test carries on with its next line.
  void tapText(const std::string& text) {
    auto shown = guest_panels_fixture::shownText(host, text);
    ASSERT_TRUE(shown) << text;
    host.tap(shown->rect.center());
    settle();
  }

  // The value the element published into the root's variable `name`.
  TovikValue published(const std::string& name) {
    // Variables are looked up on the root's first child, which is the document's top element: with
    // "Column @count: 0" the name is "count", without the @. The document must therefore have a
    // top element, and the parameter must hold a subscribe variable.
    const TovikValue* variable = root->children.at(0)->params.find(name);
    // An undeclared name gives a default value and no failure, so a misspelt one shows up only in
    // the comparison that follows.
    if (!variable) return TovikValue();
    return variable->objectPtr<TovikSubscribeVariable>()->value();
  }

  base::EventLoop loop;
  // The interface project's texts, which the studio's documents show; made after the loop.
  render::testing::DocumentAmbient ambient;
  // Wide enough for the toolbar document, whose test lays it out in a box of the same 1400 width.
  quillon::HeadlessHost host{{1400, 300}};
  language::TovikRootElementPtr root;
  // What it adds to the default register goes when it ends.
  render::testing::ScopedBuilders builders;
};

TEST_F(StudioPanelElementsTest, AStatusBarShowsTheCaretFromOneAndWhatTheDocumentHandsIn) {
  builders.add({std::make_shared<TovikStatusBarBuilder>()});
  show("Column\n  StatusBar\n");
  EXPECT_TRUE(shows("Ln 1, Col 1"));
  EXPECT_TRUE(shows("TOVIK"));
  EXPECT_FALSE(shows("\u25CF main.tovik"));

  show(
      "Column\n  StatusBar line: 9 column: 4 fileName: \"main.tovik\" isDirty: true errorCount: 2 "
      "warningCount: 3\n",
      "ru");
  for (const char* expected : {"\u25CF main.tovik", "Стр 10, Стб 5", "2", "3", "TOVIK"})
    EXPECT_TRUE(shows(expected)) << expected;
}

TEST_F(StudioPanelElementsTest, AFileOutlineFollowsEachAnalysisAndSendsTheEditorToTheOneBasedLine) {
  // One notifier serves both the outline's builder and the editor state. It starts with null,
  // which is why the outline first reads "No data".
  auto lastAnalysis = std::make_shared<AnalysisNotifier>(nullptr);
  builders.add(
      {std::make_shared<TovikFileOutlineBuilder>(lastAnalysis)});
  auto editorState = std::make_shared<EditorStateController>(nullptr, lastAnalysis, nullptr);
  std::vector<int> wentTo;
  // Stands in for the editor's jump and records the line number it is asked for.
  editorState->goToLine = [&](int line) { wentTo.push_back(line); };
  show("Column\n  Expanded\n    FileOutline\n", "en", [&](quillon::ViewRef content) {
    return quillon::makeView<EditorStateProvider>(editorState, content);
  });
  EXPECT_TRUE(shows("No data"));

  lastAnalysis->setValue(std::make_shared<const analysis::AnalysisResult>(
      analysis::AnalyzingParser::parse("Column\n  Text \"Hello\"\n")));
  settle();
  EXPECT_FALSE(shows("No data"));
  tapText("Text \"Hello\"");
  EXPECT_EQ(wentTo, std::vector<int>{2}) << "the outline's line 1 is the editor's line 2";
}

TEST_F(StudioPanelElementsTest, ACodeEditorOpensItsFileWithTheDocumentsSettings) {
  base::TempDir folder{"code-editor-element"};
  {
    // The inner block closes the stream, so the text is on disk before the editor opens the file.
    std::ofstream out(folder.file("page.tovik"));
    out << "Text \"from the file\"\n";
  }
  // The history file lies inside the temporary folder, so the test keeps its project list to
  // itself.
  ProjectHistory history{folder.file(".tovik/projects.json")};
  auto fileSystem = std::make_shared<LocalEditorFileSystem>();
  EditorProjectState projectState{history, fileSystem};
  builders.add(
      {std::make_shared<TovikCodeEditorBuilder>(fileSystem, projectState, AnalysisProviders{})});
  show("Column\n  Expanded\n    CodeEditor filePath: \"" + folder.file("page.tovik") +
       "\" fontSize: 15 readOnly: true\n");
  // Refers to the state of the mounted editor, so it may be used only while the document still
  // holds that editor.
  auto& editor = guest_panels_fixture::stateOf<CodeEditorWidget, CodeEditorView>(host);
  // The file is opened asynchronously. The wait is capped at 20 rounds, so an editor that never
  // opens it ends in the assertion below and not in an endless loop.
  for (int i = 0; i < 20 && !editor.activeFile(); ++i) settle();
  ASSERT_TRUE(editor.activeFile());
  EXPECT_EQ(editor.activeFile()->path, folder.file("page.tovik"));
  EXPECT_EQ(editor.view().config.baseStyle.fontSize, 15.0);
  EXPECT_TRUE(editor.view().config.context.readOnly);
}

// A back end that keeps the content providers it is given.
class ProviderKeepingBackend : public agents::testing::ScriptedBackend {
 public:
  using ScriptedBackend::ScriptedBackend;
  // Keeps each provider in turn, duplicates included, so a test can tell one handover from two.
  void setContentProvider(std::shared_ptr<agents::EditorContentProvider> provider) override {
    given.push_back(std::move(provider));
  }
  std::vector<std::shared_ptr<agents::EditorContentProvider>> given;
};

// A project folder with one document, open in the project state.
struct CodeEditorProject {
  explicit CodeEditorProject(base::EventLoop& loop) {
    // The temporary stream is closed at the end of this statement, so the page is complete before
    // the project is opened.
    std::ofstream(page) << "Text \"from the file\"\n";
    base::Future<void> opened = projectState.setProjectRoot(folder.path());
    // The loop runs before get(), giving the opening its chance to finish on this same thread.
    loop.runUntilIdle();
    opened.get();
  }
  // Members are initialised in this order and depend on it: the page and the history take their
  // paths from the folder, and the project state takes the history and the file system.
  base::TempDir folder{"code-editor-hooks"};
  std::string page = folder.file("page.tovik");
  ProjectHistory history{folder.file(".tovik/projects.json")};
  std::shared_ptr<LocalEditorFileSystem> fileSystem = std::make_shared<LocalEditorFileSystem>();
  EditorProjectState projectState{history, fileSystem};
};

// Reads the disk itself, past the editor's documents, which is how a test tells saved text from
// typed text. A missing file reads as empty.
std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(StudioPanelElementsTest, ACodeEditorHandsGitItsOpenDocumentsOnlyWhileItLives) {
  CodeEditorProject project(loop);
  std::vector<WorktreeBuffers> attached;
  CodeEditorElementHooks hooks;
  // Keeps what the editor hands out, so the test can call flushAll() and reconcileAll() in the
  // place of git.
  hooks.attachBuffers = [&](WorktreeBuffers buffers) { attached.push_back(std::move(buffers)); };
  builders.add({std::make_shared<TovikCodeEditorBuilder>(
      project.fileSystem, project.projectState, AnalysisProviders{}, hooks)});
  show("Column\n  Expanded\n    CodeEditor filePath: \"" + project.page + "\"\n");
  auto& editor = guest_panels_fixture::stateOf<CodeEditorWidget, CodeEditorView>(host);
  for (int i = 0; i < 20 && !editor.activeFile(); ++i) settle();
  ASSERT_TRUE(editor.activeFile());
  ASSERT_EQ(attached.size(), 1u) << "once, when the editor makes its documents";

  // Before an operation git writes what was typed; after it the editor takes up the disk's text.
  editor.activeFile()->document->insertAtCursor("Row ");
  // The typed "Row " went in at the start of the file, where the caret of the newly opened
  // document stands, so the flushed text has it before the original "Text".
  base::waitFor(attached[0].flushAll());
  EXPECT_EQ(fileText(project.page), "Row Text \"from the file\"\n");
  // Replaces the file behind the editor's back, as a git operation would; reconcileAll() then has
  // to bring the open document in line with it.
  std::ofstream(project.page) << "Column\n";
  attached[0].reconcileAll();
  // The document takes up the disk's text through the loop, so its content is polled with a limit
  // before the final comparison.
  for (int i = 0; i < 20 && editor.activeFile()->document->text() != "Column\n"; ++i) settle();
  EXPECT_EQ(editor.activeFile()->document->text(), "Column\n");

  // Once the editor has gone its buffers reach no document.
  show("Column\n");
  // Gives the removed editor time to be torn down. From here on `editor` must not be used, since
  // the document no longer contains it; the buffers in `attached` are still held by the test.
  for (int i = 0; i < 5; ++i) settle();
  // A text the editor never held. If the old buffers still reached its document, the flush would
  // put "Column" back over this "Row".
  std::ofstream(project.page) << "Row\n";
  base::Future<void> flushed = attached[0].flushAll();
  // With no document left to write, the future is complete at once, without another turn of the
  // loop.
  EXPECT_TRUE(flushed.isReady());
  attached[0].reconcileAll();
  settle();
  EXPECT_EQ(fileText(project.page), "Row\n");
}

TEST_F(StudioPanelElementsTest, ACodeEditorHandsItsContentProviderOnOnceABackEndExists) {
  CodeEditorProject project(loop);
  std::vector<std::shared_ptr<EditorContentProvider>> handed;
  CodeEditorElementHooks hooks;
  // Collects the providers given to the hook, to be compared with those the back end receives.
  hooks.setContentProvider = [&](std::shared_ptr<EditorContentProvider> provider) {
    handed.push_back(std::move(provider));
  };
  builders.add({std::make_shared<TovikCodeEditorBuilder>(
      project.fileSystem, project.projectState, AnalysisProviders{}, hooks)});
  std::vector<std::string> journal;
  const auto backend = std::make_shared<ProviderKeepingBackend>("scripted", journal);
  // Registered before the document is shown, so a back end exists when the editor is first built.
  // The plugin manager is shared by the whole process, which is why the test has to take its back
  // end out again.
  app::PluginManager::instance().registerPlugin(backend);
  show("Column\n  Expanded\n    CodeEditor filePath: \"" + project.page + "\"\n");
  auto& editor = guest_panels_fixture::stateOf<CodeEditorWidget, CodeEditorView>(host);
  for (int i = 0; i < 20 && !editor.activeFile(); ++i) settle();
  // The same file with another font size builds the element a second time; this must not hand the
  // provider over again.
  show("Column\n  Expanded\n    CodeEditor filePath: \"" + project.page + "\" fontSize: 15\n");
  // Done before the fatal assertions, because a failing one leaves the test at once and would
  // leave this back end registered for the tests that follow.
  app::PluginManager::instance().registry().unregister(*backend);
  ASSERT_EQ(handed.size(), 1u) << "once, though the element was built twice";
  ASSERT_EQ(backend->given.size(), 1u);
  // The hook and the back end must hold the very same object, not two providers with equal
  // contents.
  EXPECT_EQ(backend->given[0], handed[0]);
  EXPECT_EQ(handed[0]->workspaceRoot(), std::make_optional(project.folder.path()));
  // The active file is given as a pair of its path and its current text.
  EXPECT_EQ(handed[0]->activeFile(),
            std::make_optional(std::make_pair(project.page, std::string("Text \"from the file\"\n"))));
}

TEST_F(StudioPanelElementsTest, SavedDataLoadsOnceShownAndCountsEntriesAndCollectionsTogether) {
  GuestInspectorBus bus;
  int loads = 0;
  bus.dataLoader = [&loads]() {
    ++loads;
    // Two collections and three storage entries make the published count 5. The numbers inside the
    // collections, 4 and 0, do not enter that sum but appear in their own rows.
    GuestInspectorBus::SavedData data{{{"todos", 4}, {"notes", 0}},
                                      {{"theme", "dark"}, {"name", "Ann"}, {"visits", "3"}}};
    return base::makeReadyFuture(std::optional<GuestInspectorBus::SavedData>(data));
  };
  builders.add(
      {std::make_shared<SavedDataBuilder>([&bus] { return &bus; })});
  std::string text = "Column";
  // Declares a variable for each output on the Column and binds the element's parameter of the
  // same name to it. For "count" this gives "@count: 0" above and "count: $count" below, so a name
  // added to kOutputs is wired up without touching the test.
  for (const char* name : SavedDataBuilder::kOutputs) text += std::string(" @") + name + ": 0";
  text += "\n  SavedData";
  for (const char* name : SavedDataBuilder::kOutputs) text += std::string(" ") + name + ": $" + name;
  // The two children are told apart by id: one is shown while the data loads, the other once it is
  // there.
  text += "\n    Text id: loading \"waiting\"\n    Text id: ready \"shown\"\n";
  show(text);
  EXPECT_EQ(loads, 1) << "one load after the first frame";
  EXPECT_TRUE(shows("shown"));
  EXPECT_EQ(published("count"), TovikValue(std::int64_t{5}));
  EXPECT_EQ(published("available"), TovikValue(true));
  EXPECT_EQ(published("loaded"), TovikValue(true));
  EXPECT_EQ(published("reloadAction"), TovikValue("design:data:reload"));
  const auto collections = published("collections").asList();
  ASSERT_EQ(collections->items.size(), 2u);
  EXPECT_EQ(collections->items[0].asMap()->get("clearAction"), TovikValue("design:data:clear:todos"));
  EXPECT_EQ(collections->items[0].asMap()->get("count"), TovikValue(std::int64_t{4}));
  EXPECT_EQ(published("storage").asList()->items[1].asMap()->get("value"), TovikValue("Ann"));
}

TEST_F(StudioPanelElementsTest, SavedDataWithoutALoaderShowsReadyAndTriesNoLoad) {
  GuestInspectorBus bus;
  builders.add(
      {std::make_shared<SavedDataBuilder>([&bus] { return &bus; })});
  // Both variables start at 1, so the false and the 0 checked below can only come from the element
  // publishing them.
  show(
      "Column @available: 1 @count: 1\n  SavedData available: $available count: $count\n"
      "    Text id: loading \"waiting\"\n    Text id: ready \"shown\"\n");
  EXPECT_TRUE(shows("shown"));
  EXPECT_EQ(published("available"), TovikValue(false));
  EXPECT_EQ(published("count"), TovikValue(std::int64_t{0}));
}

// The toolbar facts of a website preview with everything on, as the panel hands them down.
PreviewToolbarFacts busyWebsiteFacts() {
  // Callers change single fields of this copy, so each case differs from the busy one only in what
  // it sets.
  PreviewToolbarFacts facts;
  facts.source = "web";
  facts.preset = "TV Full HD";
  facts.landscape = true;
  facts.editMode = true;
  facts.website = true;
  facts.canToggleMode = true;
  facts.canScreenshot = true;
  facts.canSelect = true;
  // A running capture makes the screenshot action busy and disabled; a test that wants to tap it
  // must turn this off.
  facts.capturing = true;
  facts.pickerActive = true;
  facts.brightness = "dark";
  facts.locale = "de";
  facts.locales = {"en", "de"};
  facts.canSetBrightness = true;
  facts.canSetLocale = true;
  return facts;
}

// Runs the toolbar's data element against a real project service and diagnostics hub, with no
// project opened.
class PreviewToolbarDataTest : public StudioPanelElementsTest {
 protected:
  void SetUp() override {
    // The builder keeps a pointer to the service and a callback through this fixture, so both have
    // to last until TearDown() has removed the view.
    builders.add(
        {std::make_shared<PreviewToolbarDataBuilder>(&service, [this] { return &hub; })});
    project::ProjectManifest manifest;
    // The manifest is set straight on the service. Its configuration names become the source rows
    // after the default one, in this order.
    for (const char* name : {"app", "web"}) {
      project::BuildConfiguration configuration;
      configuration.name = name;
      configuration.target = std::string(name) + "-target";
      manifest.configurations.push_back(configuration);
    }
    service.manifest.setValue(manifest);
  }

  // Declares and binds each output by name, for example "@mode: 0" on the Column and "mode: $mode"
  // on the element, so the list of outputs is kept in one place.
  static std::string toolbarDocument() {
    std::string text = "Column";
    for (const char* name : PreviewToolbarDataBuilder::kOutputs) text += std::string(" @") + name + ": 0";
    text += "\n  PreviewToolbarData";
    for (const char* name : PreviewToolbarDataBuilder::kOutputs)
      text += std::string(" ") + name + ": $" + name;
    return text + "\n";
  }

  // Empty facts leave the scope out altogether, which is a different case from a scope holding
  // default facts.
  void showWithFacts(std::optional<PreviewToolbarFacts> facts, const std::string& locale = "en") {
    show(toolbarDocument(), locale, [facts](quillon::ViewRef content) -> quillon::ViewRef {
      if (!facts) return content;
      return quillon::makeView<PreviewToolbarScope>(*facts, content);
    });
  }

  // Reads one field from each row of a published list, so a whole column can be compared at once.
  // Booleans become "true" or "false" and other kinds "?", which turns an unexpected type into a
  // visible mismatch. The output must hold a list of maps.
  std::vector<std::string> column(const std::string& output, const std::string& key) {
    std::vector<std::string> values;
    for (const TovikValue& row : published(output).asList()->items) {
      const TovikValue value = row.asMap()->get(key);
      values.push_back(value.isText()   ? value.asText()
                       : value.isBool() ? (value.asBool() ? "true" : "false")
                                        : "?");
    }
    return values;
  }

  // Declaration order matters here: the history lies in this folder, the state uses the history,
  // and the service uses the state.
  base::TempDir home{"preview-toolbar-home"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  ProjectService service{state};
  DiagnosticsHub hub;
};

TEST_F(PreviewToolbarDataTest, WithoutAToolbarScopeTheEmptyStateIsPublished) {
  showWithFacts(std::nullopt);
  // The default source has an empty name, so its action ends right after the colon. It is listed
  // and current even without facts, while sourceCount is 0: in this state the count is not the
  // length of the list.
  EXPECT_EQ(column("sources", "action"), std::vector<std::string>{"preview:source:"});
  EXPECT_EQ(column("sources", "current"), std::vector<std::string>{"true"});
  EXPECT_EQ(published("sourceCount"), TovikValue(std::int64_t{0}));
  // Twelve presets, four group headers and the five dividers between the groups.
  EXPECT_EQ(published("breakpointCount"), TovikValue(std::int64_t{21}));
  // Without facts no preset is chosen, not even Responsive, so no row may be marked.
  const std::vector<std::string> current = column("breakpoints", "current");
  EXPECT_EQ(std::count(current.begin(), current.end(), "true"), 0);
  EXPECT_TRUE(published("activeWidth").isNone());
  EXPECT_EQ(published("mode"), TovikValue(""));
  EXPECT_EQ(published("kind"), TovikValue("app"));
  EXPECT_EQ(published("actionCount"), TovikValue(std::int64_t{0}));
  EXPECT_EQ(published("brightness"), TovikValue(""));
  EXPECT_EQ(published("localeCount"), TovikValue(std::int64_t{0}));
}

TEST_F(PreviewToolbarDataTest, PublishesTheFactsWithRowsInTheirOrder) {
  showWithFacts(busyWebsiteFacts());
  EXPECT_EQ(column("sources", "action"),
            (std::vector<std::string>{"preview:source:", "preview:source:app", "preview:source:web"}));
  EXPECT_EQ(column("sources", "current"), (std::vector<std::string>{"false", "false", "true"}));
  EXPECT_EQ(published("sourceCount"), TovikValue(std::int64_t{3})) << "the default row counts";
  EXPECT_EQ(published("activeSource"), TovikValue("web"));
  // The four columns come from the same rows, so a position found in one of them is valid in the
  // others.
  const auto current = column("breakpoints", "current");
  const auto labels = column("breakpoints", "label");
  const auto kinds = column("breakpoints", "kind");
  const auto enabled = column("breakpoints", "enabled");
  // Fatal, because the checks below take the first four entries and index into these lists.
  ASSERT_EQ(labels.size(), 21u);
  EXPECT_EQ(std::count(current.begin(), current.end(), "true"), 1) << "Desktop HD has the same size";
  EXPECT_EQ(labels[std::size_t(std::find(current.begin(), current.end(), "true") - current.begin())],
            "TV Full HD (1920×1080)");
  // The menu reads as the native one: Responsive, then each group under a divider and its header.
  EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 4),
            (std::vector<std::string>{"Responsive", "", "Phones", "iPhone SE (375×667)"}));
  EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + 4),
            (std::vector<std::string>{"item", "divider", "header", "item"}));
  // Dividers and headers are rows like the others but cannot be chosen, hence disabled.
  EXPECT_EQ(std::vector<std::string>(enabled.begin(), enabled.begin() + 4),
            (std::vector<std::string>{"true", "false", "false", "true"}));
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "header"), 4) << "Phones, Tablets, Десктоп and TV";
  EXPECT_EQ(labels.back(), "Custom");
  // The preset's own size is published as it stands; the landscape flag travels in a separate
  // output.
  EXPECT_EQ(published("activeWidth"), TovikValue(1920.0));
  EXPECT_EQ(published("activeHeight"), TovikValue(1080.0));
  EXPECT_EQ(published("landscape"), TovikValue(true));
  EXPECT_EQ(published("mode"), TovikValue("edit"));
  EXPECT_EQ(published("kind"), TovikValue("website"));
  // The columns checked next follow this order: position 0 is the screenshot, which is being
  // taken, and position 1 is the selection, whose picker is active.
  EXPECT_EQ(column("actions", "action"),
            (std::vector<std::string>{"preview:screenshot", "preview:select", "preview:restart",
                                      "preview:window", "preview:browser"}));
  EXPECT_EQ(column("actions", "enabled"), (std::vector<std::string>{"false", "true", "true", "true", "true"}))
      << "no second screenshot while one is taken";
  EXPECT_EQ(column("actions", "busy"),
            (std::vector<std::string>{"true", "false", "false", "false", "false"}));
  EXPECT_EQ(column("actions", "active"),
            (std::vector<std::string>{"false", "true", "false", "false", "false"}));
  EXPECT_EQ(column("actions", "tooltip")[1], "Selection active — click to turn off and clear");
  EXPECT_EQ(published("brightness"), TovikValue("dark"));
  EXPECT_EQ(column("locales", "action"),
            (std::vector<std::string>{"preview:locale:en", "preview:locale:de"}));
  EXPECT_EQ(column("locales", "current"), (std::vector<std::string>{"false", "true"}));

  // Three changes to the busy facts, each with its own trace: Responsive has no fixed width, a
  // non-website loses two of the five actions, and a locale that cannot be set loses its rows.
  PreviewToolbarFacts responsive = busyWebsiteFacts();
  responsive.preset = "Responsive";
  responsive.website = false;
  responsive.canSetLocale = false;
  showWithFacts(responsive, "ru");
  EXPECT_TRUE(published("activeWidth").isNone());
  EXPECT_EQ(published("actionCount"), TovikValue(std::int64_t{3})) << "window and browser only for a website";
  EXPECT_EQ(column("actions", "tooltip")[0], "Скриншот превью — снять и сохранить PNG");
  EXPECT_EQ(published("localeCount"), TovikValue(std::int64_t{0}));
  EXPECT_EQ(published("activeLocale"), TovikValue("de")) << "published without locale rows";

  // A studio whose language none of the project's strings files speaks still shows the switch,
  // on the first of them, and names its devices with their sizes.
  PreviewToolbarFacts unmatched = busyWebsiteFacts();
  // An empty locale means no match. The first of "en" and "de" is then both published and marked
  // current, even though the studio itself runs in Russian.
  unmatched.locale = "";
  showWithFacts(unmatched, "ru");
  EXPECT_EQ(published("localeCount"), TovikValue(std::int64_t{2}));
  EXPECT_EQ(published("activeLocale"), TovikValue("en"));
  EXPECT_EQ(column("locales", "current"), (std::vector<std::string>{"true", "false"}));
  const auto russianLabels = column("breakpoints", "label");
  // Row 0 is Responsive, row 1 the divider, row 2 the first header and row 3 the first phone.
  // Captions follow the studio's language, while device names and sizes stay as they are.
  EXPECT_EQ(russianLabels[0], "Адаптивный");
  EXPECT_EQ(russianLabels[2], "Телефоны");
  EXPECT_EQ(russianLabels[3], "iPhone SE (375×667)");
}

TEST_F(PreviewToolbarDataTest, TheHubsCountsAreRepublishedWhenItChanges) {
  showWithFacts(busyWebsiteFacts());
  EXPECT_EQ(published("issueCount"), TovikValue(std::int64_t{0}));
  analysis::TovikIssue error;
  error.key = "tovik/main.tovik";
  error.severity = analysis::DiagnosticSeverity::error;
  error.message = "broken";
  // Copied from the error, so both issues belong to the same file; severity, line and message then
  // set them apart.
  analysis::TovikIssue warning = error;
  warning.severity = analysis::DiagnosticSeverity::warning;
  warning.range.start.line = 3;
  warning.message = "odd";
  // The document is not shown again, so the new numbers have to arrive through the hub's own
  // change. Two issues are counted, of which one is an error.
  hub.publish(analysis::IssueOrigin::analyzer, "tovik/main.tovik", {error, warning});
  settle();
  EXPECT_EQ(published("issueCount"), TovikValue(std::int64_t{2}));
  EXPECT_EQ(published("errorCount"), TovikValue(std::int64_t{1}));
}

TEST_F(PreviewToolbarDataTest, TheToolbarDocumentShowsAndSendsItsActions) {
  std::vector<std::string> actions;
  // The surface gets a loader for its markup, a native view to fall back on and the document's
  // name. The loader's future is already complete, so settle() is enough to bring the markup up.
  auto surface = std::make_shared<ChromeSurface>(
      [] {
        return base::makeReadyFuture(
            std::optional<std::string>(readInterfaceDocument("chrome/preview_toolbar")));
      },
      [](quillon::BuildContext&) { return quillon::makeView<quillon::Text>("native"); },
      "chrome/preview_toolbar.tovik");
  // Actions pass through the real toolbar handler, and the vector records what it forwards.
  surface->onAction = [&](const std::string& action) -> std::optional<bool> {
    return handlePreviewToolbarAction(action, [&](const std::string& a) { actions.push_back(a); });
  };
  PreviewToolbarFacts facts = busyWebsiteFacts();
  // The screenshot button is tapped below, and it is disabled for as long as a capture runs.
  facts.capturing = false;
  // Mounted by hand because the surface loads its own document. The fixture's root stays unset, so
  // published() cannot be used in this test.
  host.setRootView(quillon::makeView<quillon::Theme>(
      quillon::ThemeData::dark(),
      quillon::makeView<editor_ui::EditorLocalizationsScope>(
          editor_ui::lookupEditorLocalizationsByName("en"),
          quillon::makeView<PreviewToolbarScope>(
              facts, quillon::makeView<quillon::Align>(
                         quillon::Alignment::topLeft(),
                         quillon::makeView<quillon::SizedBox>(1400.0, 44.0, surface))))));
  settle();
  // Rules out the native fallback, whose presence would make the text checks below fail for a less
  // obvious reason.
  ASSERT_EQ(chromeSurfacesUnder(*host.binding().rootElement(host.viewId())).at(0)->shownKind(), "markup");
  // The source, device and locale menus send theirs through `action()`; the studio check opens one.
  // The language reads in capitals.
  for (const char* menu : {"web", "\u22a1", "DE"}) EXPECT_TRUE(shows(menu)) << menu;
  EXPECT_FALSE(shows("de"));
  // The facts say edit mode and dark brightness, so these taps ask for the opposite, live and
  // light. The third asks for the screenshot, and the list is compared in the order of the taps.
  tapText("Live");
  tapText("\u263e");
  tapText("\u25a3");
  EXPECT_EQ(actions, (std::vector<std::string>{"preview:mode:live", "preview:brightness:light",
                                               "preview:screenshot"}));
}

ThemeCatalogsByMode designCatalogs() {
  // Each token stands for one case: a full and a short hex colour, a whole number, a decimal,
  // trailing zeros, a name without a group and, in the dark catalog, a token the light one lacks.
  // The sources vary as well, since a project's own values are treated differently.
  analysis::TovikThemeCatalog light;
  light.addToken("colors.primary", {"#FF112233", "project"});
  light.addToken("colors.short", {"#abc", "base"});
  light.addToken("spacing.md", {"12", "kit"});
  light.addToken("spacing.fine", {"0.125", "base"});
  light.addToken("spacing.long", {"1.0000", "base"});
  light.addToken("brightness", {"light", "builtin"});
  analysis::TovikThemeCatalog dark;
  dark.addToken("colors.primary", {"#FF445566", "base"});
  dark.addToken("colors.onlyDark", {"FF000000", "project"});
  return {{"light", light}, {"dark", dark}};
}

// Each row as "path value source" (groups as "[name]"), in table order.
std::vector<std::string> designRowLines(const language::TovikListPtr& rows) {
  std::vector<std::string> lines;
  for (const TovikValue& row : rows->items) {
    const auto map = row.asMap();
    // A group row becomes its name in brackets, with a plus when it is collapsed. A token that the
    // shown mode does not set has an empty value and source, so its line ends in two spaces.
    if (map->get("isGroup").asBool())
      lines.push_back("[" + map->get("name").asText() + (map->get("collapsed").asBool() ? "+" : "") + "]");
    else
      lines.push_back(map->get("path").asText() + " " + map->get("value").asText() + " " +
                      map->get("source").asText());
  }
  return lines;
}

TEST(DesignSystemRowsTest, UngroupedFirstThenGroupsInNameOrderWithTheirTokens) {
  // Shows the light mode with no query and "spacing" collapsed, so that group contributes its
  // header row and none of its three tokens.
  const auto rows = designSystemRows(designCatalogs(), "light", {"light", "dark"}, "", {"spacing"});
  EXPECT_EQ(
      designRowLines(rows),
      (std::vector<std::string>{"brightness light builtin", "[colors]", "colors.onlyDark  ",
                                "colors.primary #FF112233 project", "colors.short #abc base", "[spacing+]"}));
  // Row 2, after "brightness" and the colors header. The token exists only in the dark catalog,
  // yet it is listed in light mode, marked as not set.
  const auto onlyDark = rows->items[2].asMap();
  EXPECT_EQ(onlyDark->get("dark"), TovikValue("FF000000")) << "its value in the other mode";
  EXPECT_EQ(onlyDark->get("isSet"), TovikValue(false));
  EXPECT_EQ(onlyDark->get("isColor"), TovikValue(false));
  const auto primary = rows->items[3].asMap();
  EXPECT_EQ(primary->get("swatch"), TovikValue("#FF112233"));
  EXPECT_EQ(primary->get("name"), TovikValue("primary"));
  // The action names the mode and the full token path and ends in a colon, leaving room for the
  // new value. The unset action has no such part.
  EXPECT_EQ(primary->get("setAction"), TovikValue("design:set:light:colors.primary:"));
  EXPECT_EQ(primary->get("unsetAction"), TovikValue("design:unset:light:colors.primary"));
  EXPECT_EQ(primary->get("dark"), TovikValue("#FF445566"));
  EXPECT_EQ(rows->items[4].asMap()->get("swatch"), TovikValue("")) << "short hex is no colour";
  EXPECT_EQ(rows->items[1].asMap()->get("toggleAction"), TovikValue("design:toggle:colors"));
}

TEST(DesignSystemRowsTest, NumbersDecimalsAndAQueryThatOpensEveryGroup) {
  // The query is trimmed and compared without regard to case, so "  SPACING " finds the group. It
  // also wins over the collapsed set, which still names "spacing".
  const auto rows = designSystemRows(designCatalogs(), "light", {"light", "dark"}, "  SPACING ", {"spacing"});
  EXPECT_EQ(designRowLines(rows),
            (std::vector<std::string>{"[spacing]", "spacing.fine 0.125 base", "spacing.long 1.0000 base",
                                      "spacing.md 12 kit"}));
  // Decimals are counted from the written text but stop at three: "0.125" gives 3, "1.0000" gives
  // 3 although four digits are written, and "12" gives 0.
  EXPECT_EQ(rows->items[1].asMap()->get("decimals"), TovikValue(std::int64_t{3}));
  EXPECT_EQ(rows->items[2].asMap()->get("decimals"), TovikValue(std::int64_t{3}));
  EXPECT_EQ(rows->items[3].asMap()->get("number"), TovikValue(12.0));
  EXPECT_EQ(rows->items[3].asMap()->get("decimals"), TovikValue(std::int64_t{0}));
  EXPECT_EQ(rows->items[3].asMap()->get("unsetAction"), TovikValue("")) << "only the project's own values";
  // The query "#ff11" matches the value #FF112233 of colors.primary, which makes two rows: the
  // group and that token.
  EXPECT_TRUE(designSystemRows(designCatalogs(), "light", {"light"}, "#ff11", {})->items.size() == 2u)
      << "a value matches too, and its group comes with it";
}

TEST(DesignSystemRowsTest, TheShownModeFallsBackToTheDefaultThenTheFirst) {
  // The wanted mode wins if the list has it. "sepia" is not listed, so the default "light" is
  // taken; where that is missing too, the first listed mode is, and an empty list gives an empty
  // name.
  EXPECT_EQ(designSystemShownMode({"light", "dark"}, "dark", "light"), "dark");
  EXPECT_EQ(designSystemShownMode({"light", "dark"}, "sepia", "light"), "light");
  EXPECT_EQ(designSystemShownMode({"dark"}, "sepia", "light"), "dark");
  EXPECT_EQ(designSystemShownMode({}, "dark", "light"), "");
}

TEST_F(StudioPanelElementsTest, TheDesignDocumentWithoutAProjectSaysSoAndPublishesNoTokens) {
  // Default sources connect the controller to no project, which is the state the document has to
  // explain to the user.
  DesignSystemController controller{DesignSystemSources{}};
  // Without a preview the page's saved data has no bus.
  builders.add(
      {std::make_shared<DesignSystemDataBuilder>([&controller] { return &controller; }),
       std::make_shared<SavedDataBuilder>(nullptr)});
  std::vector<std::string> actions;
  auto surface = std::make_shared<ChromeSurface>(
      [] {
        return base::makeReadyFuture(
            std::optional<std::string>(readInterfaceDocument("chrome/design_system")));
      },
      [](quillon::BuildContext&) { return quillon::makeView<quillon::Text>("native"); },
      "chrome/design_system.tovik");
  surface->onAction = [&](const std::string& action) -> std::optional<bool> {
    actions.push_back(action);
    return true;
  };
  // Mounted directly, since the surface brings its own document; only the theme and the English
  // texts are put around it.
  host.setRootView(quillon::makeView<quillon::Theme>(
      quillon::ThemeData::dark(), quillon::makeView<editor_ui::EditorLocalizationsScope>(
                                      editor_ui::lookupEditorLocalizationsByName("en"), surface)));
  settle();
  // Makes sure the markup document is on screen, so the texts below are not looked for in the
  // native fallback.
  ASSERT_EQ(chromeSurfacesUnder(*host.binding().rootElement(host.viewId())).at(0)->shownKind(), "markup");
  EXPECT_TRUE(shows("Choose Brand Kit"));
  EXPECT_TRUE(shows("Open a project to edit its design system"));
  // With no kit attached there is nothing to detach, so only the choice of a kit is offered.
  EXPECT_FALSE(shows("Detach kit"));
}

}  // namespace editor_panel_elements_test
}  // namespace tovik::editor
