/*
 * Checks dialogs, snack bars, banners and sheets as built from document text, including dialogs
 * that a page declares by name and the navigator opens later. A named dialog takes no room in the
 * page. Its element registers the name, showing it pushes a route, and actions inside are
 * forwarded to the handlers around the declaring element. Tests drive this by tapping, by calling
 * the navigator controller or by setting document variables, and then run frames before looking at
 * the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/cupertino/cupertino_action_sheet.h"
#include "quillon/cupertino/cupertino_alert_dialog.h"
#include "quillon/material/banner.h"
#include "quillon/material/bottom_sheet.h"
#include "quillon/material/dialog.h"
#include "quillon/material/material_banner.h"
#include "quillon/material/snack_bar.h"
#include "quillon/material/text_button.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/theme/material.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/dialogs/tovik_declared_dialog.h"
#include "render/components/navigator/tovik_navigator_controller.h"
#include "render/register/tovik_placeholder_builder.h"
#include "render/tests/overlay_document_fixture.h"
#include "render/tests/picture_compare.h"

namespace tovik::render {
namespace {

using language::TovikValue;

class DialogsElementsTest : public testing::OverlayDocumentTest {
 protected:
  // Dialog names are held by the controller class and not by the fixture, so a leftover one would
  // reach the next test. A test that declares a new name should add it to this list.
  void TearDown() override {
    // Declarations outlive a test's tree only when a test fails midway.
    for (const char* name : {"confirm", "twice"}) TovikNavigatorController::forget(name);
    OverlayDocumentTest::TearDown();
  }
  // Collects the texts of the whole tree, so an open dialog's texts count as well as the page's.
  std::vector<std::string> texts() {
    std::vector<std::string> found;
    for (const quillon::Text* text : views<quillon::Text>()) found.push_back(text->data);
    return found;
  }
  bool showsText(const std::string& text) {
    for (const std::string& shown : texts())
      if (shown == text) return true;
    return false;
  }
  // The material of the first dialog surface.
  quillon::Rect surfaceRect() {
    // Takes the first Material beneath the first Dialog, because the Dialog element itself may be
    // larger than the surface it draws. With no dialog in the tree, at(0) throws.
    quillon::Element* dialog = quillon::testing::elementsOf<quillon::Dialog>(rootElement()).at(0);
    return quillon::testing::globalRect(*quillon::testing::elementsOf<quillon::Material>(*dialog).at(0));
  }
  quillon::Rect textRect(const std::string& text) {
    auto found = quillon::testing::elementsOf<quillon::Text>(rootElement());
    for (quillon::Element* e : found)
      if (static_cast<const quillon::Text&>(e->view()).data == text) return quillon::testing::globalRect(*e);
    ADD_FAILURE() << "no text " << text;
    return {};
  }
};

TEST_F(DialogsElementsTest, EveryNameHasItsOwnBuilderWithATable) {
  TovikRegister& reg = TovikRegister::defaultRegister();
  for (const char* name :
       {"AlertDialog", "SimpleDialog", "Dialog", "BottomSheet", "SnackBar", "MaterialBanner", "Banner",
        "CupertinoAlertDialog", "CupertinoActionSheet", "CupertinoDialogAction", "CupertinoActionSheetAction",
        "Popover", "PopupMenuButton", "DropdownButton", "DropdownMenu", "Tooltip"}) {
    // A known name could still lead to a placeholder, so each builder is checked for being a real
    // one and for having a parameter table.
    const TovikElementBuilder* builder = reg.builderFor(name).get();
    ASSERT_NE(builder, nullptr) << name;
    EXPECT_FALSE(isTovikPlaceholderBuilder(builder)) << name;
    EXPECT_NE(builder->paramTable(), nullptr) << name;
  }
}

TEST_F(DialogsElementsTest, AnAlertDialogTakesItsSlotsAndLook) {
  // Children are sorted by id: "title" and "content" fill single slots, each "action" is added to
  // a list, and "other" matches no slot and is dropped.
  showScreen(
      "AlertDialog elevation: -3 backgroundColor: \"#FF112233\" actionsAlignment: \"center\" clipBehavior: "
      "\"hardEdge\" "
      "key: \"alert\"\n"
      "  #titlePadding all 4\n"
      "  Text id: \"title\" \"Title\"\n"
      "  Text id: \"content\" \"Body\"\n"
      "  Text id: \"action\" \"One\"\n"
      "  Text id: \"other\" \"Hidden\"\n"
      "  Text id: \"action\" \"Two\"\n"
      "  Text id: \"action\" \"Three\"\n");
  const quillon::AlertDialog* dialog = views<quillon::AlertDialog>().at(0);
  // The unmatched child stands between the first and second action, and must neither take a place
  // in the list nor change the order.
  ASSERT_EQ(dialog->actions.size(), 3u);
  EXPECT_EQ(static_cast<const quillon::Text&>(*dialog->actions[0]).data, "One");
  EXPECT_EQ(static_cast<const quillon::Text&>(*dialog->actions[2]).data, "Three");
  EXPECT_FALSE(showsText("Hidden"));
  EXPECT_EQ(dialog->style.elevation, std::nullopt) << "a negative elevation counts as absent";
  // The bad value is not dropped silently: the attribute is reported by name.
  EXPECT_TRUE(reported("elevation"));
  EXPECT_EQ(dialog->style.backgroundColor, quillon::Color(0xFF112233));
  EXPECT_EQ(dialog->style.clipBehavior, quillon::Clip::hardEdge);
  EXPECT_EQ(dialog->actionsAlignment, quillon::MainAxisAlignment::center);
  EXPECT_EQ(dialog->titlePadding, quillon::EdgeInsets::all(4));
  // Unset attributes stay empty, so the dialog's own defaults apply, unlike titlePadding, which
  // the document gives.
  EXPECT_EQ(dialog->contentPadding, std::nullopt);
  EXPECT_EQ(dialog->icon, nullptr);
  ASSERT_TRUE(dialog->key());
  EXPECT_GE(surfaceRect().width(), quillon::Dialog::kMinWidth);
}

TEST_F(DialogsElementsTest, ASimpleDialogMakesOptionsOfTheOtherChildren) {
  showScreen(
      "SimpleDialog\n"
      "  Text id: \"title\" \"Pick\"\n"
      "  Text \"A\"\n"
      "  Text id: \"x\" \"B\"\n");
  const quillon::SimpleDialog* dialog = views<quillon::SimpleDialog>().at(0);
  EXPECT_TRUE(dialog->title);
  // Unlike in an AlertDialog, a child with an unknown id is kept: "A" without an id and "B" with
  // id "x" both become options.
  EXPECT_EQ(dialog->children.size(), 2u);
  EXPECT_EQ(dialog->titlePadding, quillon::EdgeInsets::fromLTRB(24, 24, 24, 0));
  EXPECT_EQ(dialog->contentPadding, quillon::EdgeInsets::fromLTRB(0, 12, 0, 16));
  // Ties the padding to the layout: the title starts 24 in from the surface, the left value of
  // titlePadding above.
  EXPECT_EQ(textRect("Pick").left - surfaceRect().left, 24.0);
}

TEST_F(DialogsElementsTest, ADialogWithAnEmptyIdIsDrawnInPlaceAndANamedOneTakesNoRoom) {
  // The id decides the role. An empty one leaves the dialog as an ordinary view in the column, a
  // name turns it into a declaration.
  showScreen(
      "Column\n  Dialog id: \"\" elevation: 2\n    Text \"inline\"\n  Dialog id: \"confirm\" "
      "backgroundColor: \"#FFFF0000\"\n    Text \"later\"\n");
  ASSERT_EQ(views<quillon::Dialog>().size(), 1u);
  EXPECT_EQ(views<quillon::Dialog>()[0]->style.elevation, 2.0);
  EXPECT_TRUE(showsText("inline"));
  EXPECT_FALSE(showsText("later")) << "a declared dialog shows nothing in the page";
  // The declaration is still in the tree as a view of size zero, which keeps the name alive
  // without moving its neighbours.
  EXPECT_EQ(rectOf<TovikDeclaredDialog>().size(), (quillon::Size{0, 0}));
}

// Shared by the tests that open "confirm". The "save" handler sits on the page, outside the
// dialog, so it can be reached only by forwarding. "if: {show}" lets a test remove the declaring
// element while the dialog is open.
constexpr const char* kDeclaredDialogScreen =
    "Actions @saved: 0 @show: true \"save\": (){ saved = saved + 1 }\n"
    "  Column\n"
    "    TextButton onPressed: (){ navigator.showDialog(\"confirm\") }\n"
    "      Text \"Open\"\n"
    "    Dialog id: \"confirm\" if: {show} backgroundColor: \"#FFFF0000\"\n"
    "      Column mainAxisSize: \"min\"\n"
    "        Text \"Sure?\"\n"
    "        TextButton onPressed: \"save\"\n"
    "          Text \"Save\"\n"
    "        TextButton onPressed: (){ navigator.close() }\n"
    "          Text \"Close\"\n";

TEST_F(DialogsElementsTest, ADeclaredDialogOpensFromAnActionForwardsActionsAndClosesWithTheNavigator) {
  showScreen(kDeclaredDialogScreen);
  EXPECT_FALSE(showsText("Sure?"));
  tapAt(textRect("Open").center());
  ASSERT_TRUE(showsText("Sure?"));
  // The page is one history entry and the dialog the second.
  EXPECT_EQ(navigator().historyLength(), 2);
  EXPECT_TRUE(dynamic_cast<quillon::DialogRoute*>(navigator().currentRoute()));
  const auto dialogs = views<quillon::Dialog>();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]->style.backgroundColor, std::nullopt)
      << "the element's look does not reach the dialog";

  tapAt(textRect("Save").center());
  EXPECT_TRUE(valueOf("saved") == TovikValue(1))
      << "the action reached the handler around the page's element";
  // Saving does not close the dialog, so the history still holds two entries.
  EXPECT_EQ(navigator().historyLength(), 2);

  // navigator.close() in the dialog removes its route, and the history drops from 2 to 1.
  tapAt(textRect("Close").center());
  EXPECT_EQ(navigator().historyLength(), 1);
  EXPECT_FALSE(showsText("Sure?"));

  tapAt(textRect("Open").center());
  EXPECT_TRUE(showsText("Sure?")) << "the declaration stays, so the dialog opens again";
}

TEST_F(DialogsElementsTest, ShowCompletesWhenTheDialogCloses) {
  showScreen(kDeclaredDialogScreen);
  // The future stays pending while the dialog is open. Frames are run after the close too, since
  // completion is checked only once the route has had time to go.
  base::Future<void> shown = TovikNavigatorController::show("confirm");
  frames();
  EXPECT_FALSE(shown.isReady());
  TovikNavigatorController::close();
  frames();
  EXPECT_TRUE(shown.isReady());
}

TEST_F(DialogsElementsTest, OnceTheDeclaringElementIsGoneTheDialogForwardsNothing) {
  showScreen(kDeclaredDialogScreen);
  tapAt(textRect("Open").center());
  ASSERT_TRUE(showsText("Save"));
  // Setting show to false removes the declaration from the page, but the route already pushed
  // stays open, so "Save" can still be tapped. With no element left to forward through, saved
  // stays at 0.
  root->children.at(0)->params.find("show")->objectPtr<language::TovikSubscribeVariable>()->setValue(
      TovikValue(false));
  frames();
  tapAt(textRect("Save").center());
  EXPECT_TRUE(valueOf("saved") == TovikValue(0));
  // Showing an unknown name opens nothing and gives a future that is already complete, so a caller
  // does not wait forever.
  EXPECT_TRUE(TovikNavigatorController::show("confirm").isReady()) << "the name was forgotten";
}

TEST_F(DialogsElementsTest, OfTwoDeclarationsOfOneNameTheLastBuiltIsShownAndEitherGoingForgetsIt) {
  // Both dialogs use the name "twice". The first depends on {first}, so the test can remove it and
  // leave the second in the tree.
  showScreen(
      "Column @first: true\n"
      "  Dialog id: \"twice\" if: {first}\n"
      "    Text \"first\"\n"
      "  Dialog id: \"twice\"\n"
      "    Text \"second\"\n");
  (void)TovikNavigatorController::show("twice");
  frames();
  EXPECT_TRUE(showsText("second"));
  EXPECT_FALSE(showsText("first"));
  TovikNavigatorController::close();
  frames();
  // Removes the first declaration, which is not the one that was shown. The second element
  // remains, yet the name is gone, so a later show completes at once and opens nothing.
  root->children.at(0)->params.find("first")->objectPtr<language::TovikSubscribeVariable>()->setValue(
      TovikValue(false));
  frames();
  EXPECT_TRUE(TovikNavigatorController::show("twice").isReady())
      << "removing either element forgets the name";
  frames();
  EXPECT_FALSE(showsText("second"));
}

TEST_F(DialogsElementsTest, SnackBarReadings) {
  // Each bar pairs readable values with ones that are not, to show what each attribute falls back
  // to.
  showScreen(
      "Column\n"
      "  SnackBar duration: 1500 actionLabel: \"Undo\" dismissDirection: \"sideways\" behavior: \"float\"\n"
      "    Text id: \"content\" \"Saved\"\n"
      "  SnackBar onAction: \"save\" behavior: \"floating\" width: 200 showCloseIcon: true\n"
      "  SnackBar dismissDirection: \"none\" duration: \"soon\"\n");
  const auto bars = views<quillon::SnackBar>();
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0]->duration, std::chrono::milliseconds(1500));
  ASSERT_TRUE(bars[0]->action);
  EXPECT_EQ(bars[0]->action->label, "Undo");
  EXPECT_FALSE(bars[0]->action->onPressed) << "an action without onAction does nothing";
  // An action makes the bar stay, even though a duration of 1500 ms was given and read.
  EXPECT_TRUE(bars[0]->persists());
  // "sideways" is no known direction and gives down, and "float" is not "floating", so the
  // behaviour stays fixed.
  EXPECT_EQ(bars[0]->dismissDirection, quillon::DismissDirection::down);
  EXPECT_EQ(bars[0]->behavior, quillon::SnackBarBehavior::fixed);
  EXPECT_FALSE(bars[1]->action) << "onAction without actionLabel shows no button";
  EXPECT_EQ(bars[1]->behavior, quillon::SnackBarBehavior::floating);
  EXPECT_EQ(bars[1]->width, 200.0);
  EXPECT_TRUE(bars[1]->showCloseIcon);
  EXPECT_EQ(bars[2]->dismissDirection, quillon::DismissDirection::none);
  EXPECT_EQ(bars[2]->duration, std::chrono::seconds(4)) << "an unreadable duration falls back";
  // The fallback of four seconds comes with a report on the attribute, as the text "soon" is no
  // number.
  EXPECT_TRUE(reported("duration"));
  EXPECT_TRUE(showsText("Saved"));
  EXPECT_TRUE(showsText("Undo"));
}

TEST_F(DialogsElementsTest, ASnackBarWithoutActionLeavesAfterItsDuration) {
  // The bar with an action gets the far shorter duration of 100 ms, so its staying cannot be
  // explained by a longer wait.
  showScreen(
      "Column\n"
      "  SnackBar duration: 1500\n"
      "    Text id: \"content\" \"Brief\"\n"
      "  SnackBar actionLabel: \"Undo\" duration: 100\n"
      "    Text id: \"content\" \"Kept\"\n");
  EXPECT_TRUE(showsText("Brief"));
  frames(90);  // 1.44 s
  EXPECT_TRUE(showsText("Brief"));
  // At 16 ms a frame, 90 frames make 1440 ms, still under 1500. Ten more make 1600 ms, which is
  // past it.
  frames(10);
  EXPECT_FALSE(showsText("Brief")) << "gone after 1.5 s";
  EXPECT_TRUE(showsText("Kept")) << "a snack bar with an action persists";
}

TEST_F(DialogsElementsTest, BannersAndSheets) {
  // For each kind, one element is filled in and another is sparse or has unknown words, so
  // readings and fallbacks are seen side by side.
  showScreen(
      "Column\n"
      "  MaterialBanner forceActionsBelow: yes\n"
      "    Text id: \"content\" \"Update\"\n"
      "  Banner message: \"NEW\" location: \"bottomEnd\"\n"
      "    SizedBox width: 100 height: 60\n"
      "  Banner message: \"BETA\" location: \"middle\" color: \"#FF00FF00\"\n"
      "  BottomSheet enableDrag: false elevation: 3\n"
      "    SizedBox width: 50 height: 40\n"
      "  BottomSheet\n");
  const quillon::MaterialBanner* banner = views<quillon::MaterialBanner>().at(0);
  ASSERT_EQ(banner->actions.size(), 1u) << "one zero-size action when there is none";
  EXPECT_FALSE(banner->forceActionsBelow) << "an unreadable boolean keeps its default";
  EXPECT_TRUE(reported("forceActionsBelow"));
  const auto ribbons = views<quillon::Banner>();
  ASSERT_EQ(ribbons.size(), 2u);
  EXPECT_EQ(ribbons[0]->location, quillon::BannerLocation::bottomEnd);
  EXPECT_EQ(ribbons[0]->color, quillon::Color(0xFFF44336)) << "the palette's primary red";
  EXPECT_EQ(ribbons[0]->textStyle, quillon::Banner::defaultTextStyle());
  // "middle" is no corner name, so the ribbon goes to topEnd, while its colour is still read.
  EXPECT_EQ(ribbons[1]->location, quillon::BannerLocation::topEnd);
  EXPECT_EQ(ribbons[1]->color, quillon::Color(0xFF00FF00));
  // The ribbon adds no room of its own: the banner is as large as its 100 by 60 child.
  EXPECT_EQ(rectOf<quillon::Banner>(0).size(), (quillon::Size{100, 60}));
  const auto sheets = views<quillon::BottomSheet>();
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_FALSE(sheets[0]->enableDrag);
  EXPECT_EQ(sheets[0]->elevation, 3.0);
  // Dragging is on unless the document turns it off, as it does for the first sheet.
  EXPECT_TRUE(sheets[1]->enableDrag);
  EXPECT_TRUE(sheets[1]->child) << "a zero-size box stands for missing content";
}

TEST_F(DialogsElementsTest, IosStyleActionsTakeOnlyCallbackVariables) {
  // The first action names an action text and the second holds a callback, so one dialog shows
  // both outcomes.
  showScreen(
      "CupertinoAlertDialog @n: 0\n"
      "  Text id: \"title\" \"Delete?\"\n"
      "  CupertinoDialogAction id: \"action\" onPressed: \"save\"\n"
      "    Text \"Keep\"\n"
      "  CupertinoDialogAction id: \"action\" isDestructiveAction: true onPressed: (){ n = n + 1 }\n"
      "    Text \"Delete\"\n");
  const auto actions = views<quillon::CupertinoDialogAction>();
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_FALSE(actions[0]->onPressed) << "an action text gives a disabled action";
  EXPECT_TRUE(actions[1]->isDestructiveAction);
  tapAt(textRect("Delete").center());
  EXPECT_TRUE(valueOf("n") == TovikValue(1));
  EXPECT_EQ(views<quillon::CupertinoAlertDialog>().at(0)->actions.size(), 2u);

  // Loads a second document in the same test. The action sheet treats an action text differently
  // from the dialog above: its action gets a callback that does nothing, where the dialog's gets
  // none.
  showScreen(
      "CupertinoActionSheet\n"
      "  Text id: \"title\" \"Share\"\n"
      "  Text id: \"message\" \"Where to?\"\n"
      "  CupertinoActionSheetAction id: \"action\" onPressed: \"save\"\n"
      "  CupertinoActionSheetAction id: \"cancel\" isDefaultAction: true\n"
      "    Text \"Cancel\"\n");
  const auto sheetActions = views<quillon::CupertinoActionSheetAction>();
  ASSERT_EQ(sheetActions.size(), 2u);
  EXPECT_TRUE(sheetActions[0]->onPressed) << "enabled, and does nothing";
  EXPECT_TRUE(sheetActions[1]->isDefaultAction);
  const quillon::CupertinoActionSheet* sheet = views<quillon::CupertinoActionSheet>().at(0);
  EXPECT_TRUE(sheet->cancelButton);
  // The child with id "cancel" goes to its own slot, so of the two sheet actions one is left in
  // the list.
  EXPECT_EQ(sheet->actions.size(), 1u);
  // This action has no child, so its height comes from the action's own minimum and not from any
  // content.
  EXPECT_GE(rectOf<quillon::CupertinoActionSheetAction>(0).height(),
            quillon::CupertinoActionSheetAction::kHeight);
}

TEST_F(DialogsElementsTest, PictureOfAnOpenDialog) {
  // The surface is fixed at 360 by 400, since the whole frame is compared and its size has to
  // match the stored picture.
  showScreen(
      "Column\n"
      "  TextButton onPressed: (){ navigator.showDialog(\"confirm\") }\n"
      "    Text \"Open\"\n"
      "  Dialog id: \"confirm\"\n"
      "    Padding\n"
      "      #padding all 24\n"
      "      Column mainAxisSize: \"min\" crossAxisAlignment: \"start\"\n"
      "        Text \"Discard the draft?\"\n"
      "          #style fontSize: 22\n"
      "        SizedBox height: 16\n"
      "        Text \"The changes you made will be lost.\"\n"
      "        SizedBox height: 24\n"
      "        Row mainAxisAlignment: \"end\"\n"
      "          TextButton onPressed: (){ navigator.close() }\n"
      "            Text \"Keep\"\n"
      "          TextButton onPressed: (){ navigator.close() }\n"
      "            Text \"Discard\"\n",
      {360, 400});
  tapAt(textRect("Open").center());
  // Compares the drawn frame with a stored picture, so a visible change to this screen or to the
  // dialog's look also needs a new picture.
  EXPECT_TRUE(testing::matchesReviewedPicture(host->frame(), "dialogs/open_dialog.png"));
}

}  // namespace
}  // namespace tovik::render
