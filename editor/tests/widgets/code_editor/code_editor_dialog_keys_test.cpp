/*
 * Sends key presses to a code editor dialog in a headless host and checks which keys answer it and
 * which leave it open. EditorPage builds a navigator page whose focused node swallows and counts
 * key-down events; ask() opens the dialog over it and press() sends a key, both ending in settle()
 * so that pending frames run on the fake clock. A count still at zero shows that the key stopped
 * at the dialog.
 */
#include "editor/widgets/code_editor/code_editor_dialog_presenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/focus/focus_node.h"
#include "quillon/keys/key_event.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/paint_views.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor {
namespace code_editor_dialog_keys_test {

using namespace std::chrono_literals;

// A page whose own focus node stands for the code editor: it has the keyboard when a dialog
// opens and counts the keys that reach it.
struct EditorPage {
  // Declaration order matters here: the loop refers to the clock and the binding to the loop, so
  // they are built in this order and destroyed in reverse.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{800, 600}};
  quillon::FocusNode editorNode{"editor"};
  quillon::Element* page = nullptr;
  int keysInEditor = 0;

  EditorPage() {
    auto navigator = std::make_shared<quillon::Navigator>([this](const quillon::RouteSettings&) {
      return std::make_unique<quillon::MaterialPageRoute>([this](quillon::BuildContext&) {
        return std::make_shared<quillon::Builder>([this](quillon::BuildContext& inner) {
          // Taken from the Builder inside the route, below the theme and the navigator, so that
          // ask() opens the dialog from within the page. It is null until the first build.
          page = &inner;
          auto focus = std::make_shared<quillon::Focus>(quillon::makeView<quillon::ColoredBox>(quillon::Color(0xFF202020)));
          focus->focusNode = &editorNode;
          focus->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) {
            if (event.kind == quillon::KeyEventKind::down) ++keysInEditor;
            return quillon::KeyEventResult::handled;
          };
          return focus;
        });
      });
    });
    host.setRootView(quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(), navigator));
    // The first settle() builds the page, which sets page and hands editorNode to its Focus; the
    // second lets the focus request take effect.
    settle();
    editorNode.requestFocus();
    settle();
  }
  // The view tree holds a raw pointer to editorNode and callbacks into this object, so it is taken
  // down before the members go.
  ~EditorPage() { host.setRootView(nullptr); }
  void settle() {
    for (auto t = 0ms; t < 600ms; t += 16ms) clock.advance(16ms);
  }
  base::Future<std::optional<std::string>> ask(std::optional<std::string> returnAnswer) {
    CodeEditorDialog dialog;
    dialog.title = "File not opened";
    dialog.content = "x.tovik: not a text file";
    dialog.actions.emplace_back("OK", "ok");
    dialog.returnAnswer = std::move(returnAnswer);
    auto asked = showCodeEditorDialog(*page, std::move(dialog));
    settle();
    return asked;
  }
  void press(const quillon::LogicalKeyboardKey& key) {
    host.pressKey(key);
    settle();
  }
};

TEST(CodeEditorDialogKeys, TheDialogTakesTheKeyboardAndEscapeOrReturnAnswersIt) {
  struct Case {
    const char* what;
    std::optional<std::string> returnAnswer;
    const quillon::LogicalKeyboardKey* key;
    std::optional<std::string> answer;
  };
  // The Escape case also has "ok" as its Return answer, so the expected nullopt shows that Escape
  // does not fall back on it.
  const std::vector<Case> cases{{"Escape dismisses", "ok", &quillon::keys::escape, std::nullopt},
                                {"Return gives its answer", "ok", &quillon::keys::enter, "ok"},
                                {"the keypad's Enter too", "ok", &quillon::keys::numpadEnter, "ok"}};
  for (const Case& c : cases) {
    EditorPage t;
    auto asked = t.ask(c.returnAnswer);
    EXPECT_FALSE(t.editorNode.hasPrimaryFocus()) << c.what;
    t.press(*c.key);
    ASSERT_TRUE(asked.isReady()) << c.what;
    EXPECT_EQ(asked.get(), c.answer) << c.what;
    EXPECT_EQ(t.keysInEditor, 0) << c.what << ": the key went through to the editor";
  }
}

TEST(CodeEditorDialogKeys, ReturnLeavesADialogWithoutAReturnAnswerOpen) {
  EditorPage t;
  auto asked = t.ask(std::nullopt);
  t.press(quillon::keys::enter);
  // Return is swallowed although it answers nothing: the future stays pending, and the editor's
  // count below stays at zero.
  EXPECT_FALSE(asked.isReady());
  EXPECT_EQ(t.keysInEditor, 0);
  t.press(quillon::keys::escape);
  ASSERT_TRUE(asked.isReady());
  EXPECT_EQ(asked.get(), std::nullopt);
}

}  // namespace code_editor_dialog_keys_test
}  // namespace tovik::editor
