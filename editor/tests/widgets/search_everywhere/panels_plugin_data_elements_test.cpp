/*
 * Checks two document elements by parsing small documents, drawing them and reading the document's
 * variables back. EditorState puts a controller into the tree and answers editor actions;
 * SearchPanelData copies the rows, count and flags of a SearchPanelController above it into bound
 * variables. The fixture registers both builders, and showWrapped makes the tree, with an outer
 * action scope that records what the elements let through. New search results need the loop to run
 * and then a frame to be drawn before the variables show them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "editor/core/editor_state/editor_state_provider.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/shell/editor_shell/tovik_editor_state_builder.h"
#include "editor/widgets/search_everywhere/search_panel_data_builder.h"
#include "editor/widgets/search_everywhere/search_panel_data_scope.h"
#include "quillon/views/text_views.h"
#include "render/pipeline/params/tovik_action_intent.h"
#include "render/runtime/actions/tovik_actions.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/scoped_builders.h"

namespace tovik::editor {
namespace panels_plugin_data_elements_test {

// The members stand in order of need: history keeps its file under home, state is built on
// history, and SetUp hands state to a builder. The builders member comes last, so it is destroyed
// first, while state and analysis still exist.
class EditorDataElementTest : public render::testing::HeadlessDocumentTest {
 protected:
  base::TempDir home{"data-elements-home"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  std::shared_ptr<AnalysisNotifier> analysis = std::make_shared<AnalysisNotifier>(nullptr);
  std::vector<std::string> passedOn;

  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    builders.add(
        {std::make_shared<TovikEditorStateBuilder>(state, analysis),
         std::make_shared<SearchPanelDataBuilder>()});
  }
  // The document under `wrap`, itself inside an action scope that records what reaches it.
  void showWrapped(const std::string& text, const std::function<quillon::ViewRef(quillon::ViewRef)>& wrap) {
    // A new parse makes new variables, so values published by an earlier call in the same test are
    // gone.
    root = language::TovikElementParser::fromString(text);
    // Without this, the assignment below would build the new host while the old one was still
    // alive.
    host.reset();
    host = std::make_unique<quillon::HeadlessHost>(quillon::Size{300, 200});
    auto document = quillon::makeView<render::TovikBuilder>(root);
    host->render(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(),
                                                   quillon::makeView<render::TovikActions>(
                                                       [this](const std::string& action) {
                                                         // Returning true reports the action as handled, so
                                                         // passedOn is the plain record of what got past the
                                                         // tested elements.
                                                         passedOn.push_back(action);
                                                         return true;
                                                       },
                                                       wrap ? wrap(document) : document)));
  }
  quillon::Element& firstTextElement() {
    // The action tests send from here, below the tested element, so an action passes that element
    // on its way up. If the document shows no text, at throws.
    return *quillon::testing::elementsOf<quillon::Text>(rootElement()).at(0);
  }
  // What it adds to the default register goes when it ends.
  render::testing::ScopedBuilders builders;
};

TEST_F(EditorDataElementTest, EditorStateAnswersEditorActionsAndEndsTheOthers) {
  showWrapped("EditorState\n  Text \"inside\"\n", nullptr);
  auto providers = quillon::testing::elementsOf<EditorStateProvider>(rootElement());
  ASSERT_EQ(providers.size(), 1u);
  // Reaches the element's own controller through the provider it puts in the tree; the ASSERT
  // above makes index 0 valid.
  EditorStateController* controller =
      static_cast<const EditorStateProvider&>(providers[0]->view()).notifier.get();
  int closes = 0;
  controller->closeTabRequest = [&] { ++closes; };
  EXPECT_EQ(controller->analysis(), analysis);

  render::TovikActionIntent::invoke(firstTextElement(), "editor:close-tab");
  // This is the action the element does not know: it must neither close a tab nor reach the
  // recording scope.
  render::TovikActionIntent::invoke(firstTextElement(), "mode:designer");
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(passedOn.empty()) << "an action the element does not know goes no further";

  // A rebuild keeps the element's own controller and the operations installed on it.
  host->pump();
  // Compares addresses: a rebuild that made a new controller would lose the closeTabRequest set
  // above.
  EXPECT_EQ(static_cast<const EditorStateProvider&>(
                quillon::testing::elementsOf<EditorStateProvider>(rootElement()).at(0)->view())
                .notifier.get(),
            controller);
}

// "editor:open-folder" asks for a folder, makes it the project root and tells the document's
// "onOpenFolder"; a cancelled picker does neither.
TEST_F(EditorDataElementTest, EditorStateOpensThePickedFolderAndTellsTheDocument) {
  std::optional<std::string> picked = home.file("picked");
  base::makeDirectories(*picked);
  // Registers the same element a second time, now with a picker; the test relies on this entry
  // being used in place of the one from SetUp. The picker captures picked by reference, so
  // resetting picked later turns the same picker into a cancelled one.
  builders.add({std::make_shared<TovikEditorStateBuilder>(
      state, analysis, [&picked] { return base::makeReadyFuture(picked); })});
  showWrapped(
      "Column @opened: \"\"\n"
      "  EditorState onOpenFolder: (path){ opened = path }\n"
      "    Text \"inside\"\n",
      nullptr);
  auto opened = [this] { return valueOf("opened"); };
  render::TovikActionIntent::invoke(firstTextElement(), "editor:open-folder");
  // The picker answers with a future, so the project root and the callback are checked after the
  // loop has run.
  loop.runUntilIdle();
  EXPECT_EQ(opened(), language::TovikValue(*picked));
  EXPECT_EQ(state.projectPath.value(), picked);
  EXPECT_TRUE(passedOn.empty()) << "the element answers the action itself";

  const std::optional<std::string> before = state.projectPath.value();
  picked.reset();
  // The first open left its path in the variable. It is overwritten so that a second call of
  // onOpenFolder would be visible.
  root->children.at(0)->params.find("opened")->objectPtr<language::TovikSubscribeVariable>()->setValue(
      language::TovikValue(""));
  render::TovikActionIntent::invoke(firstTextElement(), "editor:open-folder");
  loop.runUntilIdle();
  EXPECT_EQ(opened(), language::TovikValue("")) << "a cancelled picker tells nobody";
  EXPECT_EQ(state.projectPath.value(), before);
}

TEST_F(EditorDataElementTest, SearchPanelDataPublishesTheRowsOfTheOpenPanel) {
  const char* document =
      "Column @rows: 0 @count: 0 @commands: 0 @present: 0\n"
      "  SearchPanelData query: \"/\" rows: $rows count: $count hasCommands: $commands hasLine: $present\n";
  showWrapped(document, nullptr);
  // With no SearchPanelDataScope above it the element still fills its outputs, with a count of
  // zero and both flags false.
  EXPECT_EQ(valueOf("count"), language::TovikValue(std::int64_t(0)));
  EXPECT_EQ(valueOf("present"), language::TovikValue(false));
  EXPECT_EQ(valueOf("commands"), language::TovikValue(false));

  std::vector<EditorCommand> commands{{"Close tab", "mod+w", [] {}}, {"Open folder", "", [] {}}};
  // The last two arguments are the project root and the file system; with neither, the controller
  // still answers from its command list.
  auto controller = std::make_shared<SearchPanelController>(
      commands, [] {}, nullptr, nullptr, std::nullopt, nullptr);
  // The slash alone asks for the whole command list. The search is finished before the tree is
  // drawn, so the element finds its rows waiting.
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
  const auto second = rows->items[1].asMap();
  EXPECT_EQ(second->get("kind"), language::TovikValue("command"));
  EXPECT_EQ(second->get("title"), language::TovikValue("Open folder"));
  // The action carries the row's zero-based position in the current list, so the second row is 1.
  EXPECT_EQ(second->get("selectAction"), language::TovikValue("search:select:1"));

  // New rows are published when the controller changes.
  auto narrowed = controller->search("/close");
  loop.runUntilIdle();
  host->pump();
  // The document still says "/", yet the count is 1: its unchanged query does not undo the search
  // made on the controller.
  EXPECT_EQ(valueOf("count"), language::TovikValue(std::int64_t(1)));
}

// Only a changed output tells its listeners: a new row list always does, an equal count or flag
// does not. The element shows its ready slot.
TEST_F(EditorDataElementTest, SearchPanelDataNotifiesOnlyTheOutputsThatChangedAndShowsItsReadySlot) {
  std::vector<EditorCommand> commands{{"Close tab", "mod+w", [] {}}, {"Open folder", "", [] {}}};
  auto controller = std::make_shared<SearchPanelController>(
      commands, [] {}, nullptr, nullptr, std::nullopt, nullptr);
  (void)controller->search("/");
  loop.runUntilIdle();
  showWrapped(
      "Column @rows: 0 @count: 0 @commands: 0 @present: 0\n"
      "  SearchPanelData query: \"/\" rows: $rows count: $count hasCommands: $commands hasLine: $present\n"
      "    Text id: loading \"waiting\"\n"
      "    Text id: ready \"shown\"\n",
      [controller](quillon::ViewRef child) { return quillon::makeView<SearchPanelDataScope>(controller, child); });
  host->pump();
  ASSERT_EQ(valueOf("count"), language::TovikValue(std::int64_t(2)));
  // One Text and not two: of the loading and ready children just one is in the tree.
  EXPECT_EQ(quillon::testing::elementsOf<quillon::Text>(rootElement()).size(), 1u);
  EXPECT_EQ(static_cast<const quillon::Text&>(firstTextElement().view()).data, "shown");

  std::map<std::string, int> told;
  std::vector<language::TovikListener> listeners;
  // The listeners are added after the first results are in, so told counts later changes alone.
  for (const char* name : {"rows", "count", "commands", "present"}) {
    // The name is copied because it changes with each turn, while told is shared by reference.
    // Reading a name that was never told gives 0, since operator[] inserts a zero.
    listeners.push_back(language::makeTovikListener([&told, name] { ++told[name]; }));
    root->children.at(0)->params.find(name)->objectPtr<language::TovikSubscribeVariable>()->addListener(
        listeners.back());
  }
  (void)controller->search("/");  // the same rows again
  loop.runUntilIdle();
  host->pump();
  // At least one, so the test does not fix how often a repeated search publishes its list. The
  // other three values are the same as before (2, true, true) and must stay silent.
  EXPECT_GE(told["rows"], 1);
  EXPECT_EQ(told["count"], 0);
  EXPECT_EQ(told["commands"], 0);
  EXPECT_EQ(told["present"], 0);
  (void)controller->search("/close");
  loop.runUntilIdle();
  host->pump();
  // The count goes from 2 to 1, and its counter was still 0 before this search, so exactly one
  // notification is expected.
  EXPECT_EQ(told["count"], 1) << "one row now";
}

// The document's query runs on the controller once the frame is drawn, and its rows come back.
TEST_F(EditorDataElementTest, SearchPanelDataRunsTheDocumentsQuery) {
  std::vector<EditorCommand> commands{{"Close tab", "mod+w", [] {}}, {"Open folder", "", [] {}}};
  auto controller = std::make_shared<SearchPanelController>(
      commands, [] {}, nullptr, nullptr, std::nullopt, nullptr);
  // Two outputs are bound here; hasCommands and hasLine are left out, and the element has to work
  // without them.
  showWrapped(
      "Column @rows: 0 @count: 0\n"
      "  SearchPanelData query: \"/open\" rows: $rows count: $count\n",
      [controller](quillon::ViewRef child) { return quillon::makeView<SearchPanelDataScope>(controller, child); });
  // Three steps are needed: this frame starts the search, the loop finishes it, and the second
  // frame publishes the rows.
  host->pump();
  loop.runUntilIdle();
  host->pump();
  EXPECT_EQ(controller->query(), "/open");
  ASSERT_EQ(valueOf("count"), language::TovikValue(std::int64_t(1)));
  EXPECT_EQ(valueOf("rows").asList()->items[0].asMap()->get("title"), language::TovikValue("Open folder"));
}

}  // namespace panels_plugin_data_elements_test
}  // namespace tovik::editor
