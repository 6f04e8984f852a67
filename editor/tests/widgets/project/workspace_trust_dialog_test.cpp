/*
 * Shows the question about working in a folder over an empty page and checks which taps settle it.
 * The ask helper mounts a new tree for a language, draws until the page exists, then shows the
 * question and keeps its future in answer; tap presses a button by its text. One test goes through
 * both languages in a single host, compares the pictures and expects false from the refusing
 * button.
 */
#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "editor/tests/guest_panels_fixture.h"
#include "editor/widgets/project/workspace_trust.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/key.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "render/tests/picture_compare.h"

namespace tovik::editor {
namespace workspace_trust_dialog_test {

namespace shown = guest_panels_fixture;

// The question over a page, in the studio's dark theme and the given language.
class TrustDialogTest : public ::testing::Test {
 protected:
  ~TrustDialogTest() override {
    // Draws an empty tree before the members go, so the question's views are dropped while the
    // loop and the host still exist.
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }
  void ask(const std::string& locale) {
    auto page = quillon::makeView<quillon::Builder>([this](quillon::BuildContext& context) {
      page_ = &context;
      return quillon::SizedBox::shrink();
    });
    // The page is copied into both lambdas, because the Navigator may build its route after ask
    // has returned. The key contains the locale, so a second call with another language does not
    // present the same Navigator again.
    host.setRootView(
        quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(),
                                          quillon::makeView<editor_ui::EditorLocalizationsScope>(
                                              editor_ui::lookupEditorLocalizationsByName(locale),
                                              std::make_shared<quillon::Navigator>(
                                                  [page](const quillon::RouteSettings&) {
                                                    return std::make_unique<quillon::MaterialPageRoute>(
                                                        [page](quillon::BuildContext&) { return page; });
                                                  },
                                                  quillon::makeValueKey("navigator-" + locale)))));
    settle();
    // The frames just drawn have filled page_. The cast holds as long as the context handed to the
    // Builder is an Element.
    answer = askForWorkspaceTrust(*static_cast<quillon::Element*>(page_), "/home/ann/projects/shop");
    settle();
  }
  // Frames stamped 50 ms apart, so the entrance finishes whatever the machine's speed.
  void settle() {
    for (int i = 0; i < 12; ++i) {
      loop.runUntilIdle();
      frameTime_ += std::chrono::milliseconds(50);
      host.binding().drawFrame(frameTime_);
    }
  }
  void tap(const std::string& text) {
    auto found = shown::shownText(host, text);
    ASSERT_TRUE(found) << text;
    host.tap(found->rect.center());
    settle();
  }

  base::EventLoop loop;
  quillon::HeadlessHost host{{900, 600}};
  quillon::BuildContext* page_ = nullptr;
  quillon::FrameDuration frameTime_{};
  std::optional<base::Future<bool>> answer;
};

TEST_F(TrustDialogTest, TheQuestionInBothLanguagesAndNotNowAnswersNo) {
  ask("en");
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/workspace_trust_dark_en.png"));
  // A point in the top left corner, away from the question; the frames after it give a dismissal
  // time to show up before the answer is checked.
  host.tap({4, 4});
  settle();
  EXPECT_FALSE(answer->isReady()) << "a tap outside does not answer";
  tap("Not now");
  ASSERT_TRUE(answer->isReady());
  EXPECT_FALSE(answer->get());

  // The same host goes on: frameTime_ keeps growing, and the new future replaces the one already
  // read.
  ask("ru");
  EXPECT_TRUE(shown::shownText(host, "Разрешить агенту работать в этой папке?"));
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/workspace_trust_dark_ru.png"));
  tap("Не сейчас");
  ASSERT_TRUE(answer->isReady());
  EXPECT_FALSE(answer->get());
}

}  // namespace workspace_trust_dialog_test
}  // namespace tovik::editor
