/*
 * Checks two document elements that link a document to the editor: EditorState, which answers
 * editor actions, and SearchPanelData, which writes search results into document variables. The
 * fixture registers both builders and shows the document inside an action scope, so a test can
 * tell which actions got past the elements. Search rows travel from the controller through
 * SearchPanelDataScope to the variables, and a query written in the document travels the other
 * way. Searches finish on the loop and variables are updated by a frame, so tests run the loop and
 * draw before they read new results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/files/temp_dir.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/builders/search_panel_data_builder.h"
#include "editor/builders/search_panel_data_scope.h"
#include "editor/builders/tovik_editor_state_builder.h"
#include "editor/shell/editor_shell/editor_state_provider.h"
#include "quillon/views/text_views.h"
#include "render/pipeline/params/tovik_action_intent.h"
#include "render/runtime/actions/tovik_actions.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::editor {
namespace panels_plugin_data_elements_test {

// The members depend on each other in the order they are declared: the history file lies in
// `home`, and `state` is built from `history`. Destruction runs in reverse, so the folder goes
// after both of them.
class EditorDataElementTest : public render::testing::HeadlessDocumentTest {
 protected:
  base::TempDir home{"data-elements-home"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  // The builder gets this same notifier, which lets a test check that the controller it finds was
  // given the fixture's notifier.
  std::shared_ptr<AnalysisNotifier> analysis = std::make_shared<AnalysisNotifier>(nullptr);
  std::vector<std::string> passedOn;

  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    // Registration is repeated for each test because the state builder is made from this fixture's
    // own `state` and `analysis`.
    render::TovikRegister::defaultRegister().addAllBuilders(
        {std::make_shared<TovikEditorStateBuilder>(state, analysis),
         std::make_shared<SearchPanelDataBuilder>()});
  }
  // The document under `wrap`, itself inside an action scope that records what reaches it.
  void showWrapped(const std::string& text, const std::function<quillon::ViewRef(quillon::ViewRef)>& wrap) {
    root = language::TovikElementParser::fromString(text);
    // Without this reset the assignment below would build the new host while the old one is still
    // alive.
    host.reset();
    host = std::make_unique<quillon::HeadlessHost>(quillon::Size{300, 200});
    auto document = quillon::makeView<render::TovikBuilder>(root);
    host->render(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(),
                                                   quillon::makeView<render::TovikActions>(
                                                       [this](const std::string& action) {
                                                         passedOn.push_back(action);
                                                         return true;
                                                       },
                                                       wrap ? wrap(document) : document)));
  }
  // Actions are invoked from this element. It lies inside the document, so an action meets
  // EditorState before it can reach the recording scope around the document.
  quillon::Element& firstTextElement() {
    return *quillon::testing::elementsOf<quillon::Text>(rootElement()).at(0);
  }
};

TEST_F(EditorDataElementTest, EditorStateAnswersEditorActionsAndPassesOthersOn) {
  showWrapped("EditorState\n  Text \"inside\"\n", nullptr);
  auto providers = quillon::testing::elementsOf<EditorStateProvider>(rootElement());
  ASSERT_EQ(providers.size(), 1u);
  // Kept as a bare pointer, so that the check after the rebuild compares identity and not
  // contents.
  EditorStateController* controller =
      static_cast<const EditorStateProvider&>(providers[0]->view()).notifier.get();
  int closes = 0;
  controller->closeTabRequest = [&] { ++closes; };
  EXPECT_EQ(controller->analysis(), analysis);

  // The first action ends at the controller, which raises `closes` to 1. The second is not an
  // editor action and goes on to the outer scope, so `passedOn` holds that one alone.
  render::TovikActionIntent::invoke(firstTextElement(), "editor:close-tab");
  render::TovikActionIntent::invoke(firstTextElement(), "mode:designer");
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(passedOn, (std::vector<std::string>{"mode:designer"}));

  // A rebuild keeps the element's own controller and the operations installed on it.
  host->pump();
  EXPECT_EQ(static_cast<const EditorStateProvider&>(
                quillon::testing::elementsOf<EditorStateProvider>(rootElement()).at(0)->view())
                .notifier.get(),
            controller);
}

TEST_F(EditorDataElementTest, SearchPanelDataPublishesTheRowsOfTheOpenPanel) {
  const char* document =
      "Column @rows: 0 @count: 0 @commands: 0 @present: 0\n"
      "  SearchPanelData rows: $rows count: $count hasCommands: $commands hasLine: $present\n";
  // There is no SearchPanelDataScope here, so no panel is open. The variables start as the number
  // 0, so reading false from `present` and `commands` shows that the element did write them.
  showWrapped(document, nullptr);
  EXPECT_EQ(valueOf("count"), language::TovikValue(std::int64_t(0)));
  EXPECT_EQ(valueOf("present"), language::TovikValue(false));
  EXPECT_EQ(valueOf("commands"), language::TovikValue(false));

  std::vector<EditorCommand> commands{{"Close tab", "mod+w", [] {}}, {"Open folder", "", [] {}}};
  auto controller = std::make_shared<SearchPanelController>(
      commands, [] {}, nullptr, nullptr, std::nullopt, nullptr);
  // A lone slash matches both commands. The loop runs until idle so that the rows are there before
  // the document is shown with the controller.
  auto done = controller->search("/");
  loop.runUntilIdle();
  showWrapped(document, [controller](quillon::ViewRef child) {
    return quillon::makeView<SearchPanelDataScope>(controller, child);
  });
  EXPECT_EQ(valueOf("present"), language::TovikValue(true));
  EXPECT_EQ(valueOf("commands"), language::TovikValue(true));
  EXPECT_EQ(valueOf("count"), language::TovikValue(std::int64_t(2)));
  const auto rows = valueOf("rows").asList();
  ASSERT_EQ(rows->items.size(), 2u);
  // Rows follow the order of `commands`, and the number at the end of selectAction is the row's
  // index: "Open folder" is row 1 and gives search:select:1.
  const auto second = rows->items[1].asMap();
  EXPECT_EQ(second->get("kind"), language::TovikValue("command"));
  EXPECT_EQ(second->get("title"), language::TovikValue("Open folder"));
  EXPECT_EQ(second->get("selectAction"), language::TovikValue("search:select:1"));

  // New rows are published when the controller changes.
  auto narrowed = controller->search("/close");
  loop.runUntilIdle();
  // "/close" matches only "Close tab", so the count falls from 2 to 1. The variables change with
  // the next frame, so the test draws before it reads them.
  host->pump();
  EXPECT_EQ(valueOf("count"), language::TovikValue(std::int64_t(1)));
}

// The document's query runs on the controller once the frame is drawn, and its rows come back.
TEST_F(EditorDataElementTest, SearchPanelDataRunsTheDocumentsQuery) {
  std::vector<EditorCommand> commands{{"Close tab", "mod+w", [] {}}, {"Open folder", "", [] {}}};
  auto controller = std::make_shared<SearchPanelController>(
      commands, [] {}, nullptr, nullptr, std::nullopt, nullptr);
  showWrapped(
      "Column @rows: 0 @count: 0\n"
      "  SearchPanelData query: \"/open\" rows: $rows count: $count\n",
      [controller](quillon::ViewRef child) { return quillon::makeView<SearchPanelDataScope>(controller, child); });
  // The order matters: the first frame hands the query to the controller, the loop completes the
  // search, and the second frame publishes the rows.
  host->pump();
  loop.runUntilIdle();
  host->pump();
  // The test never calls search itself, so this text can only have come from the document.
  EXPECT_EQ(controller->query(), "/open");
  ASSERT_EQ(valueOf("count"), language::TovikValue(std::int64_t(1)));
  EXPECT_EQ(valueOf("rows").asList()->items[0].asMap()->get("title"), language::TovikValue("Open folder"));
}

}  // namespace panels_plugin_data_elements_test
}  // namespace tovik::editor
