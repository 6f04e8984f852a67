// The still image that stands in for the guest while a route covers the panel, while panes are
// resized and while the studio window is captured, and the toolbar's screenshot.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/logging/app_logger.h"
#include "app/shell/app_navigator_observer.h"
#include "editor/panels_plugins/panel_busy_flags.h"
#include "editor/preview/panel/preview_route_cover.h"
#include "editor/tests/preview_panel_fixture.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/paint_views.h"

namespace tovik::editor {
namespace preview_panel_cover_test {

using namespace std::chrono_literals;

// Makes a real, decodable picture for the guest to answer a screenshot request with; a single
// colour is enough, as the tests look at when the image is shown and not at what is in it.
std::vector<uint8_t> coverTestPng(quillon::Color colour) {
  quillon::Image image = quillon::Image::create(8, 8);
  image.fill(colour);
  return image.encodePng();
}

// The route returns the same content view on each build, so a rebuild of the page doesn't put a
// new panel in its place.
std::unique_ptr<quillon::Route> coverTestPage(quillon::ViewRef content) {
  return std::make_unique<quillon::MaterialPageRoute>([content](quillon::BuildContext&) { return content; },
                                                      quillon::RouteSettings{"/", {}});
}

// A navigator whose one page holds `content`, watched by the studio's navigation observer.
std::shared_ptr<quillon::Navigator> coverTestNavigator(quillon::ViewRef content) {
  auto navigator = std::make_shared<quillon::Navigator>(
      [content](const quillon::RouteSettings&) { return coverTestPage(content); });
  navigator->observers = {std::make_shared<app::AppNavigatorObserver>()};
  return navigator;
}

// The duration is fixed at 150 ms so that the 300 ms of frames used below surely outlast an
// entrance or an exit.
std::unique_ptr<quillon::DialogRoute> coverTestDialog() {
  auto dialog = std::make_unique<quillon::DialogRoute>([](quillon::BuildContext&) {
    return quillon::makeView<quillon::ColoredBox>(quillon::Color(0xFF336699));
  });
  dialog->duration = 150ms;
  return dialog;
}

// Adds what the cover depends on to the panel fixture: animations that move with the test's clock,
// a picture to use as the still image, and helpers that count screenshots and the pointer events
// that got through to the guest.
class PreviewPanelCoverTest : public preview_panel_fixture::PreviewPanelFixture {
 protected:
  void SetUp() override {
    // The studio's navigation observer logs every navigation.
    app::initializeAppLogger();
    PreviewPanelFixture::SetUp();
    // Route animations run on frames that the loop's clock drives.
    host.reset();
    // The old host is gone before the new binding is made, and the new host comes after it, so the
    // tree under test runs its frames on this loop.
    binding = std::make_unique<quillon::WidgetsQuillonBinding>(&loop);
    host = std::make_unique<quillon::HeadlessHost>(quillon::Size{800, 600});
    screenshotPng = coverTestPng(quillon::Color(0xFF00AA00));
  }
  // Both notifiers are reached through free functions and outlive the test, so one that stopped in
  // the middle of a drag would leave the next test covered. The binding is released last, so it is
  // still there while the fixture's own teardown runs.
  void TearDown() override {
    panelResizeDragNotifier().setValue(false);
    previewLayoutBusyNotifier().setValue(false);
    PreviewPanelFixture::TearDown();
    binding.reset();
  }

  std::unique_ptr<quillon::WidgetsQuillonBinding> binding;

  // The navigators of the tree, outermost first.
  std::vector<quillon::NavigatorState*> navigators() {
    // The casts hold because each element found belongs to a Navigator, which is a stateful view.
    // Tests push on index 0 to put a route above everything else.
    std::vector<quillon::NavigatorState*> found;
    for (quillon::Element* element :
         quillon::testing::elementsOf<quillon::Navigator>(*host->binding().rootElement(host->viewId())))
      found.push_back(
          static_cast<quillon::NavigatorState*>(&static_cast<quillon::StatefulElement*>(element)->state()));
    return found;
  }

  // Moves on in steps of 16 ms, since an animation needs a row of frames and not one long jump.
  // The total is rounded up: 300 ms becomes 19 steps, or 304 ms.
  void frames(std::chrono::milliseconds total) {
    for (auto at = 0ms; at < total; at += 16ms) wait(16ms);
  }

  // The count runs on through a whole test, so a second picture shows up as 2 and not as 1.
  size_t screenshots() const { return sentNamed("captureScreenshot").size(); }

  // The kinds of the pointer events the guest was sent, in order.
  std::vector<std::string> guestPointers() const {
    // Other pointer kinds are left out, so only the press and its release are compared.
    std::vector<std::string> kinds;
    for (const preview_panel_fixture::SentToGuest& call : engineCallsNamed("sendPointer")) {
      const std::string kind = call.args["kind"].get<std::string>();
      if (kind == "down" || kind == "up") kinds.push_back(kind);
    }
    return kinds;
  }

  // Presses and releases at the same point, the middle of the guest. The position is read anew
  // each time, and the guest must already have a place on the panel, or value() has nothing to
  // return.
  void pressGuest() {
    const quillon::Offset centre = panel().guestRect().value().center();
    host->sendPointer(quillon::PointerChange::down, centre);
    host->sendPointer(quillon::PointerChange::up, centre);
    wait(16ms);
  }
};

TEST(PreviewRouteCoverDecision, CoveredWhileAnyRouteIsNotCurrentCoveredOrMoving) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<PreviewRouteRecord> records;
    bool leaving;
    bool covered;
  };
  // One record that covers is enough, as the last case shows with a clear one before it. Even 0.01
  // counts, so the cover is up from the start of a movement, while NaN does not count. With no
  // records at all, only the leaving flag decides.
  const std::vector<Case> cases = {
      {{}, false, false},
      {{}, true, true},
      {{{0, true, false}}, false, false},
      {{{0, false, false}}, false, true},
      {{{0.01, true, false}}, false, true},
      {{{nan, true, false}}, false, false},
      {{{0, true, true}}, false, true},
      {{{0, true, false}, {0, false, false}}, false, true},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(previewCoveredByRoutes(cases[i].records, cases[i].leaving), cases[i].covered) << "case " << i;
}

TEST_F(PreviewPanelCoverTest, ADialogCoversThePanelUntilItsExitAnimationIsDismissed) {
  // The wrapper is set before the panel is shown, because that is when the tree around the panel
  // is built.
  wrapPanel = [](quillon::ViewRef panel) { return coverTestNavigator(panel); };
  showReady();
  EXPECT_FALSE(panel().routeCover().value()) << "the only route of the root navigator";
  EXPECT_FALSE(panel().guestHidden());
  EXPECT_EQ(screenshots(), 0u);

  // The panel's own view doesn't change here; it learns only from the routes that something now
  // lies above it.
  auto closed = navigators().at(0)->push(coverTestDialog());
  wait(16ms);
  EXPECT_TRUE(panel().routeCover().value()) << "from the first frame of the entrance";
  EXPECT_EQ(screenshots(), 1u) << "one still image when the cover comes";
  frames(300ms);
  EXPECT_TRUE(panel().routeCover().value()) << "the panel's route is no longer current";
  EXPECT_TRUE(panel().hasSnapshot());
  EXPECT_TRUE(panel().guestHidden());
  EXPECT_TRUE(panel().placeholderShown());
  EXPECT_EQ(screenshots(), 1u) << "re-checks after frames take no new picture";

  // After the pop the panel's route is current again, but the dialog is still painted while it
  // animates out. Showing the guest now would let it appear over the fading dialog, so the cover
  // must wait for the end of the exit.
  navigators().at(0)->pop();
  wait(16ms);
  EXPECT_TRUE(panel().routeCover().value()) << "the dialog is leaving";
  frames(300ms);
  EXPECT_FALSE(panel().routeCover().value()) << "its exit animation was dismissed";
  EXPECT_FALSE(panel().guestHidden());
  // The guest is back in sight, yet the image is kept for a short while, and only the wait below
  // outlasts that delay.
  EXPECT_TRUE(panel().hasSnapshot()) << "dropped only after the eviction delay";
  wait(150ms);
  EXPECT_FALSE(panel().hasSnapshot());
}

TEST_F(PreviewPanelCoverTest, ADialogOnTheOuterNavigatorCoversAPanelInANestedOne) {
  // The panel's route in the inner navigator stays current throughout. The cover can be noticed
  // only by looking at the outer navigator's route as well.
  wrapPanel = [](quillon::ViewRef panel) { return coverTestNavigator(coverTestNavigator(panel)); };
  showReady();
  ASSERT_EQ(navigators().size(), 2u);
  EXPECT_FALSE(panel().routeCover().value());
  auto closed = navigators().at(0)->push(coverTestDialog());
  frames(300ms);
  EXPECT_TRUE(panel().routeCover().value());
  navigators().at(0)->pop();
  frames(300ms);
  EXPECT_FALSE(panel().routeCover().value());
}

TEST_F(PreviewPanelCoverTest, APaneDragShowsTheStillImageUntilTheLayoutSettles) {
  showReady();
  panelResizeDragNotifier().setValue(true);
  wait(16ms);
  EXPECT_EQ(screenshots(), 1u);
  EXPECT_TRUE(panel().placeholderShown());
  EXPECT_TRUE(panel().guestHidden());

  panelResizeDragNotifier().setValue(false);
  // The settle time runs from the end of the drag, so 200 ms of 220 leaves the cover up.
  wait(200ms);
  EXPECT_TRUE(panel().layoutSettling());
  EXPECT_TRUE(panel().placeholderShown()) << "the cover stays 220 ms";

  // If the first timer were left running, it would fire 4 ms into the second settle, since 200 and
  // 16 ms of its 220 have passed by then, and the wait of 219 ms below would find the cover gone.
  panelResizeDragNotifier().setValue(true);
  wait(16ms);
  EXPECT_FALSE(panel().layoutSettling()) << "a second drag cancels the settle";
  EXPECT_EQ(screenshots(), 2u) << "and takes a new still image";

  panelResizeDragNotifier().setValue(false);
  wait(219ms);
  EXPECT_TRUE(panel().placeholderShown());
  // 219 and 2 ms make 221, just past the 220 ms. The cover goes then, but the image itself is
  // dropped only after a further delay.
  wait(2ms);
  EXPECT_FALSE(panel().layoutSettling());
  EXPECT_FALSE(panel().placeholderShown());
  EXPECT_TRUE(panel().hasSnapshot());
  wait(150ms);
  EXPECT_FALSE(panel().hasSnapshot());
}

TEST_F(PreviewPanelCoverTest, APressWhileALayoutChangeSettlesReachesTheGuestAndEndsTheCover) {
  struct Case {
    const char* name;
    std::chrono::milliseconds afterBusy;  // how long after the shell's busy time ended; 0: during it
  };
  // The two cases press at different stages: 0 ms while the shell still says it is busy, and 100
  // ms after that ended, which is well inside the 220 ms of settling.
  for (const Case& each : {Case{"while the shell is busy", 0ms}, Case{"while the layout settles", 100ms}}) {
    SCOPED_TRACE(each.name);
    showReady();
    previewLayoutBusyNotifier().setValue(true);
    wait(16ms);
    if (each.afterBusy > 0ms) {
      previewLayoutBusyNotifier().setValue(false);
      wait(each.afterBusy);
      ASSERT_TRUE(panel().layoutSettling());
    }
    ASSERT_TRUE(panel().placeholderShown());
    // Earlier calls are forgotten, so the pointer events found below can come only from this
    // press.
    engineCalls.clear();

    pressGuest();
    EXPECT_EQ(guestPointers(), (std::vector<std::string>{"down", "up"}))
        << "the press passed the still image";
    EXPECT_FALSE(panel().placeholderShown());
    EXPECT_FALSE(panel().guestHidden());

    // The rest of the layout change leaves the guest in sight.
    previewLayoutBusyNotifier().setValue(false);
    wait(16ms);
    // The press has already ended this cover, so the end of the busy time must not start a settle
    // that would hide the guest again.
    EXPECT_FALSE(panel().layoutSettling());
    EXPECT_FALSE(panel().placeholderShown());
    wait(150ms);
    EXPECT_FALSE(panel().hasSnapshot());

    // The next layout change covers the guest again.
    previewLayoutBusyNotifier().setValue(true);
    wait(16ms);
    // The press counts for one layout change only; a new one starts with a new cover.
    EXPECT_TRUE(panel().placeholderShown());
    previewLayoutBusyNotifier().setValue(false);
    wait(16ms);
  }
}

TEST_F(PreviewPanelCoverTest, AKeyForTheGuestWhileALayoutChangeSettlesEndsTheCover) {
  showReady();
  // Without this press the guest would not have the keyboard, and the keys below would not be
  // meant for it.
  pressGuest();  // the guest takes the keyboard
  // A key held from before the layout change, as the shortcut that changed it.
  ASSERT_TRUE(host->sendKey(quillon::KeyEventKind::down, quillon::keys::letter('e'), "e"));
  previewLayoutBusyNotifier().setValue(true);
  wait(16ms);
  ASSERT_TRUE(panel().placeholderShown());
  engineCalls.clear();
  (void)host->sendKey(quillon::KeyEventKind::up, quillon::keys::letter('e'));
  // The key that caused the layout change is let go only after the cover came. If a release ended
  // the cover, each such shortcut would uncover the guest in the middle of the change.
  wait(16ms);
  EXPECT_TRUE(panel().placeholderShown()) << "a release ends a key that came before";
  // A fresh key press is meant for the guest, so it has to arrive there and take the cover away.
  ASSERT_TRUE(host->sendKey(quillon::KeyEventKind::down, quillon::keys::letter('a'), "a"));
  wait(16ms);
  EXPECT_FALSE(engineCallsNamed("sendKey").empty()) << "the key went to the guest";
  EXPECT_FALSE(panel().placeholderShown());
}

// Digits and punctuation come from the window only as typed text: it goes to the guest, once,
// and ends the cover as a key does; while Control is held it types nothing.
TEST_F(PreviewPanelCoverTest, TypedTextGoesToTheGuestAndEndsTheCover) {
  showReady();
  pressGuest();
  previewLayoutBusyNotifier().setValue(true);
  wait(16ms);
  ASSERT_TRUE(panel().placeholderShown());
  engineCalls.clear();
  ASSERT_TRUE(host->sendText("1,"));
  wait(16ms);
  std::vector<preview_panel_fixture::SentToGuest> keys = engineCallsNamed("sendKey");
  // Both characters travel in one call; two calls, or the same text sent again as a key, would
  // make the guest type it twice.
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].args.value("character", std::string()), "1,");
  EXPECT_FALSE(panel().placeholderShown());
  engineCalls.clear();
  (void)host->sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
  (void)host->sendText("1");
  (void)host->sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
  wait(16ms);
  // The Control key itself may still reach the guest, so the check is not that nothing was sent,
  // but that no call carries a character.
  for (const auto& key : engineCallsNamed("sendKey")) EXPECT_EQ(key.args.value("character", std::string()), "");
}

TEST_F(PreviewPanelCoverTest, APressDuringADividerDragOrAFreezeStaysOnTheStillImage) {
  showReady();
  panelResizeDragNotifier().setValue(true);
  wait(16ms);
  engineCalls.clear();
  // A divider drag is not like a busy shell: the pointer is in use for the divider, so a press
  // here neither reaches the guest nor ends the cover.
  pressGuest();
  EXPECT_TRUE(guestPointers().empty());
  EXPECT_TRUE(panel().placeholderShown());
  panelResizeDragNotifier().setValue(false);
  // 300 ms outlast the 220 ms of settling, so the freeze below starts from an uncovered panel.
  wait(300ms);

  auto frozen = session().freeze();
  // The freeze needs frames to complete, so the loop gives it up to five and then stops, and a
  // freeze that never completes fails the next check instead of hanging the test.
  for (int i = 0; i < 5 && !frozen.isReady(); ++i) wait(16ms);
  ASSERT_TRUE(panel().frozen());
  pressGuest();
  EXPECT_TRUE(guestPointers().empty()) << "a capture sees the app as it was";
  EXPECT_TRUE(panel().placeholderShown());
  // The freeze is lifted before the end, so the panel isn't taken down while frozen.
  session().unfreeze();
  wait(16ms);
}

TEST_F(PreviewPanelCoverTest, ANativeGuestWindowKeepsTheStillImageOnTopUntilItIsVisibleAgain) {
  // Set before the panel is shown, because the guest's engine is made then.
  nativeChildEngines = true;
  showReady();
  // The guest's window is placed over the panel and shown.
  const std::vector<preview_panel_fixture::SentToGuest> placed = engineCallsNamed("resize");
  // Pixel coordinates in a resize call show that the guest is a window of its own, placed over the
  // panel. Such a window would cover the still image, so it has to be hidden and shown by calls
  // and not by painting order.
  ASSERT_TRUE(std::any_of(placed.begin(), placed.end(), [](const auto& call) { return call.args.contains("xPx"); }));
  ASSERT_FALSE(engineCallsNamed("setVisible").empty());
  EXPECT_EQ(engineCallsNamed("setVisible").back().args["visible"], true);
  // From here on the answers to show requests are kept in heldShowing, so the test decides when,
  // or whether, the window reports itself visible. The first showing above was answered as usual.
  holdShowing = true;
  const auto dragAndSettle = [&] {
    panelResizeDragNotifier().setValue(true);
    wait(16ms);
    EXPECT_EQ(engineCallsNamed("setVisible").back().args["visible"], false) << "hidden under the still image";
    panelResizeDragNotifier().setValue(false);
    // One millisecond more than the settle time, so the reveal has only just begun when the lambda
    // returns.
    wait(221ms);
  };
  dragAndSettle();
  // The window has been told to show, but the still image stays beneath it until the answer comes;
  // dropping it earlier could leave a gap with neither in sight.
  EXPECT_TRUE(panel().revealing());
  EXPECT_FALSE(panel().guestHidden()) << "the window is shown again";
  EXPECT_EQ(engineCallsNamed("setVisible").back().args["visible"], true);
  EXPECT_TRUE(panel().placeholderShown()) << "under the still image, until the window says it shows";
  ASSERT_EQ(heldShowing.size(), 1u);
  // This is the window's answer that it shows, and it ends the reveal at once, without waiting for
  // the time limit.
  heldShowing.front()(quillon::MethodResult::ok({}));
  heldShowing.clear();
  wait(16ms);
  EXPECT_FALSE(panel().revealing());
  EXPECT_FALSE(panel().placeholderShown());
  wait(150ms);
  EXPECT_FALSE(panel().hasSnapshot()) << "dropped 150 ms after the window reported itself visible";

  dragAndSettle();
  // This time no answer is given. The reveal gives up after 400 ms, so a silent window can't keep
  // the panel in its covered state for good.
  wait(400ms);
  EXPECT_FALSE(panel().revealing());
  EXPECT_FALSE(panel().placeholderShown()) << "a window that never says it shows: the reveal ends after 400 ms";
  EXPECT_TRUE(panel().hasSnapshot()) << "but the image is kept until the next eviction";
  // The held requests are answered late, after the reveal has ended, so none is left open.
  for (quillon::MethodChannel::Responder& respond : heldShowing) respond(quillon::MethodResult::ok({}));
  heldShowing.clear();
}

TEST_F(PreviewPanelCoverTest, AFreezeShowsTheStillImageBeforeItCompletesAndTheUnfreezeDropsIt) {
  showReady();
  // The freeze goes through the session, so a current preview has to exist before it is asked for.
  ASSERT_TRUE(parts.previews().current());
  auto frozen = session().freeze();
  for (int i = 0; i < 5 && !frozen.isReady(); ++i) wait(16ms);
  // A caller takes its picture once this future is ready, so the still image must be in place by
  // then and not one frame later.
  ASSERT_TRUE(frozen.isReady());
  EXPECT_TRUE(panel().frozen());
  EXPECT_TRUE(panel().placeholderShown()) << "the capture sees the still image";

  session().unfreeze();
  wait(16ms);
  EXPECT_FALSE(panel().frozen());
  EXPECT_FALSE(panel().placeholderShown());
  // Lifting the freeze uncovers the guest within a frame, while the image follows after the same
  // delay as with the other covers.
  wait(150ms);
  EXPECT_FALSE(panel().hasSnapshot());
}

TEST_F(PreviewPanelCoverTest, TheScreenshotVerbSavesAPngAndSaysWhere) {
  struct Case {
    const char* name;
    bool pictureTaken;
    std::optional<std::string> chosen;
    std::vector<std::string> messages;
  };
  // The chosen path has no extension, and the file and the message both carry ".png", so the
  // extension is added when saving.
  const std::string target = project.file("shots/preview");
  // Only this folder is made. The folder in the "write failed" case stays missing, so writing
  // there fails.
  base::makeDirectories(project.file("shots"));
  const std::vector<Case> cases = {
      {"saved", true, target, {"Screenshot saved: " + target + ".png"}},
      {"cancelled", true, std::nullopt, {}},
      {"not ready", false, target, {"Couldn't capture screenshot (preview not ready?)"}},
      {"write failed", true, project.file("missing/folder/x.png"), {}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    std::vector<std::string> messages;
    std::vector<SaveDialogRequest> asked;
    // Empty bytes stand for a guest that has no picture to give.
    screenshotPng = each.pictureTaken ? coverTestPng(quillon::Color(0xFF0000FF)) : std::vector<uint8_t>{};
    // The dialog and the message bar are replaced before the panel is shown again, so each case
    // has its own answer and its own lists.
    configurePanel = [&](PreviewPanelWidget& panelView) {
      panelView.saveDialog = [&, chosen = each.chosen](SaveDialogRequest request) {
        asked.push_back(request);
        return base::makeReadyFuture(chosen);
      };
      panelView.showSnackBar = [&](const std::string& message) { messages.push_back(message); };
    };
    showReady();
    panel().onPreviewToolbarAction("preview:screenshot");
    wait(16ms);
    EXPECT_FALSE(panel().capturing());
    // Only the start of the message is checked, because the reason after it comes from the failed
    // write and can differ between systems.
    if (std::string(each.name) == "write failed") {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].rfind("Screenshot error: ", 0), 0u) << messages[0];
    } else {
      // A cancelled dialog is not an error and shows no message, so its list stays empty.
      EXPECT_EQ(messages, each.messages);
    }
    // The picture is taken before the user is asked for a place, so a guest that isn't ready never
    // brings up a dialog that would lead nowhere.
    EXPECT_EQ(asked.size(), each.pictureTaken ? 1u : 0u);
    if (!asked.empty()) {
      EXPECT_EQ(asked[0].suggestedName, "tovik-preview.png");
    }
    if (std::string(each.name) == "saved") {
      // The same length as the served picture shows that the whole of it was written.
      EXPECT_EQ(base::readFile(target + ".png").size(), screenshotPng->size());
    }
    const base::Json sentArgs = sentNamed("captureScreenshot").back().args;
    EXPECT_EQ(sentArgs["pixelRatio"], 2.0);
  }
}

}  // namespace preview_panel_cover_test
}  // namespace tovik::editor
