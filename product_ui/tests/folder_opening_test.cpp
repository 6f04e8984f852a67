/*
 * These tests run `openFolderFromDisk` with a chooser that answers late, to check what may still
 * happen once the asking screen has gone. `openingInto` builds callbacks that write to a
 * `Recorded`, and `AskingScreen` supplies the context, or null when its `shown` flag is off. A
 * test starts the request, changes `shown`, completes the promise, and lets the host settle before
 * it looks at the record.
 */
#include "product_ui/registration/folder_opening.h"

#include <gtest/gtest.h>

#include "product_ui/tests/product_screen_fixture.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"

namespace tovik::product_ui {
namespace folder_opening_test {

using screen_fixture::ScreenHost;

// A chooser whose answer the test gives when it likes, after the screen may have gone.
struct HeldChooser {
  base::Promise<std::optional<std::string>> answer;
  // Kept so that a test can call the in-window fallback itself, at a moment it picks.
  editor::FileChooserFallback fallback;
  int asked = 0;
};

struct Recorded {
  std::vector<std::string> opened;
  std::vector<std::string> offered;
  int dialogs = 0;
};

// The callbacks hold references to both arguments, so these must outlive any answer still to come.
FolderOpening openingInto(HeldChooser& chooser, Recorded& recorded) {
  FolderOpening opening;
  opening.choose = [&chooser](editor::FileChooserRequest, editor::FileChooserFallback fallback) {
    ++chooser.asked;
    chooser.fallback = std::move(fallback);
    return chooser.answer.future();
  };
  opening.dialog = [&recorded](quillon::Element&, const editor::FileChooserRequest&) {
    ++recorded.dialogs;
    return base::makeReadyFuture(std::optional<std::string>("/typed"));
  };
  opening.holdsProject = [](const std::string& folder) { return folder == "/with-project"; };
  opening.openProject = [&recorded](const std::string& folder) { recorded.opened.push_back(folder); };
  opening.offerTemplates = [&recorded](quillon::Element& context, const std::string& folder) {
    // Templates need a live element, so being called with an unmounted one fails the test.
    EXPECT_TRUE(context.mounted());
    recorded.offered.push_back(folder);
  };
  return opening;
}

// The screen that asks: its place while `shown` holds, as a screen's own answer would be.
struct AskingScreen {
  ScreenHost host;
  quillon::Element* place = nullptr;
  bool shown = true;
  AskingScreen() {
    // The builder captures `this`, so the object must stay where it was constructed.
    host.show(quillon::makeView<quillon::Builder>([this](quillon::BuildContext& context) {
      place = &context;
      return quillon::SizedBox::shrink();
    }));
  }
  ShownContext asker() {
    // Evaluated at each call, so a change to `shown` after the request began is seen when the
    // answer arrives.
    return [this]() -> quillon::Element* { return shown ? place : nullptr; };
  }
};

TEST(FolderOpening, AFolderWithoutAProjectIsOfferedTemplatesOnlyWhileTheScreenIsShown) {
  for (const bool leaves : {false, true}) {
    AskingScreen screen;
    HeldChooser chooser;
    Recorded recorded;
    openFolderFromDisk(screen.asker(), openingInto(chooser, recorded));
    ASSERT_EQ(chooser.asked, 1);
    // Changed between the question and the answer, which is the order under test.
    screen.shown = !leaves;
    chooser.answer.setValue("/empty-folder");
    screen.host.settle();
    EXPECT_TRUE(recorded.opened.empty()) << leaves;
    EXPECT_EQ(recorded.offered,
              leaves ? std::vector<std::string>{} : std::vector<std::string>{"/empty-folder"})
        << leaves;
  }
}

TEST(FolderOpening, AProjectOpensAfterTheScreenWentAndNoAnswerDoesNothing) {
  AskingScreen screen;
  Recorded recorded;
  HeldChooser project, cancelled, empty;
  for (HeldChooser* chooser : {&project, &cancelled, &empty})
    openFolderFromDisk(screen.asker(), openingInto(*chooser, recorded));
  screen.shown = false;
  project.answer.setValue("/with-project");
  // No value and, below, an empty path are two ways of not choosing a folder; neither may be
  // recorded.
  cancelled.answer.setValue(std::nullopt);
  empty.answer.setValue("");
  screen.host.settle();
  EXPECT_EQ(recorded.opened, std::vector<std::string>{"/with-project"});
  EXPECT_TRUE(recorded.offered.empty());
}

TEST(FolderOpening, TheInWindowDialogIsShownOnlyOverAScreenStillShown) {
  AskingScreen screen;
  Recorded recorded;
  HeldChooser chooser;
  openFolderFromDisk(screen.asker(), openingInto(chooser, recorded));
  EXPECT_EQ(base::waitFor(chooser.fallback({})), std::optional<std::string>("/typed"));
  screen.shown = false;
  // With the screen gone the fallback completes with no value, and the dialog count stays at 1.
  EXPECT_EQ(base::waitFor(chooser.fallback({})), std::nullopt);
  EXPECT_EQ(recorded.dialogs, 1);
}

}  // namespace folder_opening_test
}  // namespace tovik::product_ui
