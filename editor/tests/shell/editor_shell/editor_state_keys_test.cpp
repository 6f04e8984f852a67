// The "EditorState" element's keys: which of the key map's strokes it binds, that it takes the
// keyboard when shown, and what each bound key runs.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "editor/core/editor_state/editor_state_provider.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/core/keymap/key_stroke.h"
#include "editor/core/keymap/keymap_controller.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/shell/editor_shell/editor_state_key_bindings.h"
#include "editor/shell/editor_shell/tovik_editor_state_builder.h"
#include "quillon/focus/focus_node.h"
#include "quillon/material/elevated_button.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/runtime/actions/tovik_actions.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/scoped_builders.h"

namespace tovik::editor {
namespace editor_state_keys_test {

// A key map whose stored custom keys are `stored` (a JSON object text).
std::shared_ptr<KeymapController> keymapStoring(base::EventLoop& loop, const std::string& stored) {
  // The keys are written and the loop is run until idle before the controller is built, so
  // whatever the write queued has finished by then. The controller shares ownership of the
  // storage, which therefore outlives this function.
  auto storage = std::make_shared<render::TovikSessionStorage>();
  (void)storage->setValue(KeymapController::kStorageKey, language::TovikValue(stored));
  loop.runUntilIdle();
  return std::make_shared<KeymapController>(storage);
}

// Keeps the order of the bindings, so comparing the result with a literal list checks order as
// well as membership.
std::vector<std::string> boundCommands(const std::vector<EditorStateKeyBinding>& bindings) {
  std::vector<std::string> commands;
  for (const EditorStateKeyBinding& binding : bindings) commands.push_back(binding.command);
  return commands;
}

TEST(EditorStateKeyBindings, BindsTheThreeCommandsInOrderAndLeavesOutKeysThatDoNotParse) {
  base::EventLoop loop;
  const std::vector<EditorStateKeyBinding> defaults = editorStateKeyBindings(keymapStoring(loop, "").get());
  ASSERT_EQ(boundCommands(defaults), (std::vector<std::string>{"closeTab", "openFolder", "toggleChat"}));
  // Dereferences the parse result without a check, so it may only be given strokes that are known
  // to parse.
  const auto strokeOf = [](const char* keys) { return KeyStroke::parse(keys)->activator(); };
  // The first pair fixes the element type of the list, which lets the later ones be bare braces.
  // Indexing up to 2 relies on the assertion above having stopped the test on a shorter list.
  for (const auto& [binding, keys] : {std::pair{defaults[0], "mod+w"}, {defaults[1], "mod+o"}, {defaults[2], "mod+j"}}) {
    EXPECT_EQ(binding.activator.trigger, strokeOf(keys).trigger) << binding.command;
    EXPECT_TRUE(binding.activator.control) << binding.command;
  }

  // A custom stroke that does not parse removes its command altogether. It does not fall back to
  // the default stroke, and the remaining two commands keep their order.
  const auto broken = editorStateKeyBindings(keymapStoring(loop, R"({"openFolder":"hyper+o"})").get());
  EXPECT_EQ(boundCommands(broken), (std::vector<std::string>{"closeTab", "toggleChat"}));

  // A custom stroke replaces the default as a whole: closeTab loses control along with its old
  // letter, so modifiers are not merged. The command also keeps its place at index 0.
  const auto moved = editorStateKeyBindings(keymapStoring(loop, R"({"closeTab":"alt+shift+q"})").get());
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_EQ(moved[0].activator.trigger, strokeOf("alt+shift+q").trigger);
  EXPECT_TRUE(moved[0].activator.alt && moved[0].activator.shift && !moved[0].activator.control);

  EXPECT_TRUE(editorStateKeyBindings(nullptr).empty());
}

// An "EditorState" in a document over a real project state, with a picker the test answers.
class EditorStateKeysTest : public render::testing::HeadlessDocumentTest {
 protected:
  // The order of these members matters: the history's file lies under this directory and the state
  // is built on the history, so each is constructed after what it needs and destroyed before it.
  base::TempDir home{"editor-state-keys-home"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  // Left empty, it plays a cancelled picker. The picker reads it when it is called, so a test may
  // set it at any time before the key press.
  std::optional<std::string> pickerAnswer;
  int picks = 0;

  void showWithKeymap(const std::string& document, std::shared_ptr<const KeymapController> keymap) {
    // The builder has to be registered before the document is shown, because the show is what
    // builds the element. The callback captures the fixture, and so counts into the same `picks`
    // across repeated shows.
    builders.add({std::make_shared<TovikEditorStateBuilder>(
        state, std::make_shared<AnalysisNotifier>(nullptr),
        [this] {
          ++picks;
          // The future is ready at once, so the loop run in pressWith is enough for the code
          // waiting on the answer to finish.
          return base::makeReadyFuture(pickerAnswer);
        },
        std::move(keymap))});
    show(document, {300, 200});
    host->pump();
  }
  // Returns a pointer the caller does not own, taken from the first provider in the current tree,
  // or null when there is none. Ask again after showing another document, since the old pointer
  // belongs to the old tree.
  EditorStateController* controller() {
    auto providers = quillon::testing::elementsOf<EditorStateProvider>(rootElement());
    return providers.empty() ? nullptr
                             : static_cast<const EditorStateProvider&>(providers.at(0)->view()).notifier.get();
  }
  // Holds the modifier down around the letter, so the two form one stroke. The loop and the extra
  // frame then let an asynchronous command, such as opening a folder, complete before the caller
  // checks its effects.
  void pressWith(const quillon::LogicalKeyboardKey& modifier, char letter) {
    host->sendKey(quillon::KeyEventKind::down, modifier);
    host->pressKey(quillon::keys::letter(letter));
    host->sendKey(quillon::KeyEventKind::up, modifier);
    loop.runUntilIdle();
    host->pump();
  }
  // What it adds to the default register goes when it ends.
  render::testing::ScopedBuilders builders;
};

TEST_F(EditorStateKeysTest, TakesTheKeyboardWhenShownSoItsKeysWorkWithoutAClick) {
  base::TempDir picked{"editor-state-keys-picked"};
  pickerAnswer = picked.path();
  showWithKeymap("Column @opened: \"\"\n"
                 "  EditorState onOpenFolder: (path){ opened = path }\n"
                 "    Text \"inside\"\n",
                 keymapStoring(loop, ""));
  // Nothing has been tapped or focused by the test at this point, so the focus can only come from
  // showing the element.
  quillon::FocusNode* focused = binding.focusManager().primaryFocus();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->debugLabel, "EditorState");

  EditorStateController* editor = controller();
  ASSERT_TRUE(editor);
  int closes = 0;
  editor->closeTabRequest = [&] { ++closes; };
  pressWith(quillon::keys::controlLeft, 'w');
  EXPECT_EQ(closes, 1);

  // One stroke is followed through its whole path: the picker is asked once, its answer becomes
  // the project path of the state, and onOpenFolder receives the same path, which the document
  // stores in `opened`.
  pressWith(quillon::keys::controlLeft, 'o');
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(state.projectPath.value(), picked.path());
  EXPECT_EQ(valueOf("opened"), language::TovikValue(picked.path()));

  // The chat key is taken and runs nothing here; a stroke outside the bindings runs nothing.
  pressWith(quillon::keys::controlLeft, 'j');
  // The same letter as close-tab but with alt in place of control, so a match on the letter alone
  // would raise `closes` to 2.
  pressWith(quillon::keys::altLeft, 'w');
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(picks, 1);
}

TEST_F(EditorStateKeysTest, WithoutAChildItStillBindsItsKeysAndACancelledPickerOpensNothing) {
  showWithKeymap("EditorState\n", keymapStoring(loop, R"({"openFolder":"hyper+o","closeTab":"mod+shift+w"})"));
  EditorStateController* editor = controller();
  ASSERT_TRUE(editor);
  int closes = 0;
  editor->closeTabRequest = [&] { ++closes; };

  pressWith(quillon::keys::controlLeft, 'o');
  EXPECT_EQ(picks, 0) << "keys that do not parse bind nothing";
  pressWith(quillon::keys::controlLeft, 'w');
  EXPECT_EQ(closes, 0) << "the default stroke is not bound once the user moved the command";
  // Shift is held outside pressWith, which handles one modifier only. The letter therefore arrives
  // with shift and control both down, matching "mod+shift+w".
  host->sendKey(quillon::KeyEventKind::down, quillon::keys::shiftLeft);
  pressWith(quillon::keys::controlLeft, 'w');
  host->sendKey(quillon::KeyEventKind::up, quillon::keys::shiftLeft);
  EXPECT_EQ(closes, 1);

  // Showing again with another key map brings back the default open stroke. `pickerAnswer` was
  // never set in this test, so the picker is asked and answers with nothing, and the project path
  // must stay as it was.
  showWithKeymap("EditorState\n", keymapStoring(loop, ""));
  const std::optional<std::string> before = state.projectPath.value();
  pressWith(quillon::keys::controlLeft, 'o');
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(state.projectPath.value(), before);
}

// The nearest handler takes an action: one the controller does not know ends at the element.
TEST_F(EditorStateKeysTest, AnActionItDoesNotKnowEndsThereAndReachesNoHandlerOutside) {
  // This show registers the builder for "EditorState"; the tree it produces is replaced below by
  // one that has an action handler around the element.
  showWithKeymap("EditorState\n", keymapStoring(loop, ""));
  std::vector<std::string> outside;
  root = language::TovikElementParser::fromString(
      "EditorState\n  Column\n    ElevatedButton onPressed: \"help:open\"\n      Text \"help\"\n"
      "    ElevatedButton onPressed: \"editor:close-tab\"\n      Text \"close\"\n");
  // The old host is destroyed before its successor is created. A plain assignment would construct
  // the new one first and have both alive for a moment.
  host.reset();
  host = std::make_unique<quillon::HeadlessHost>(quillon::Size{300, 200});
  host->render(quillon::makeView<quillon::Theme>(
      quillon::ThemeData::light(),
      quillon::makeView<render::TovikActions>(
          [&outside](const std::string& action) {
            // Records whatever action gets past the element, so an empty list at the end proves
            // that neither button's action came this far.
            outside.push_back(action);
            return true;
          },
          quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), quillon::makeView<render::TovikBuilder>(root)))));
  host->pump();
  // Fetched only after the new tree is rendered, so the close callback is set on the controller
  // the buttons will reach.
  EditorStateController* editor = controller();
  ASSERT_TRUE(editor);
  int closes = 0;
  editor->closeTabRequest = [&] { ++closes; };
  const auto buttons = quillon::testing::elementsOf<quillon::ElevatedButton>(rootElement());
  ASSERT_EQ(buttons.size(), 2u);
  // The buttons come in document order, the unknown action first and close-tab second. The second
  // tap shows that the element still handles its own actions after swallowing one it does not
  // know.
  for (quillon::Element* button : buttons) {
    host->tap(quillon::testing::globalRect(*button).center());
    loop.runUntilIdle();
    host->pump();
  }
  EXPECT_EQ(closes, 1);
  // The message is evaluated only when the expectation fails, so at(0) is not reached on an empty
  // list.
  EXPECT_TRUE(outside.empty()) << outside.at(0);
}

// The plug-in's element reads the plug-in's key map.
TEST_F(EditorStateKeysTest, ThePluginsElementBindsThePluginsKeys) {
  // Uses the plug-in's own builders in place of showWithKeymap, so the fixture's project state and
  // picker play no part here.
  builders.add(TovikEditorPlugin::instance().elementBuilders());
  show("EditorState\n", {300, 200});
  host->pump();
  EditorStateController* editor = controller();
  ASSERT_TRUE(editor);
  int closes = 0;
  editor->closeTabRequest = [&] { ++closes; };
  // A precondition for the key press below: the plug-in instance is shared, so the test first
  // makes sure its key map still gives control+W for closing a tab.
  const std::optional<quillon::SingleActivator> closeTab =
      TovikEditorPlugin::instance().keymap()->activatorFor("closeTab");
  ASSERT_TRUE(closeTab && closeTab->control && closeTab->trigger == quillon::keys::letter('w'))
      << "the plug-in's key map holds the default close-tab key";
  pressWith(quillon::keys::controlLeft, 'w');
  EXPECT_EQ(closes, 1);
}

}  // namespace editor_state_keys_test
}  // namespace tovik::editor
