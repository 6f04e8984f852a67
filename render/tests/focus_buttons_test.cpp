/*
 * Shows buttons from small documents and checks that keyboard focus reaches them, that keys press
 * them, and that the focus is drawn. Presses are counted through a document variable that the
 * button's callback raises. Drawing is checked by sampling pixels inside, on and outside the
 * button before and after the focus moves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "quillon/cupertino/cupertino_button.h"
#include "quillon/material/button_style_button.h"
#include "quillon/material/text_button.h"
#include "quillon/theme/theme.h"
#include "render/tests/focus_test_support.h"

namespace tovik::render {
namespace {

using language::TovikValue;
using quillon::Color;

bool near(Color a, Color b) { return testing::nearColor(a, b); }

class FocusButtonsTest : public testing::FocusDocumentTest {
 protected:
  // Expects exactly one focusable node, so index 0 can only be the button. A failed ASSERT leaves
  // just this helper, and the calling test runs on.
  void focusOnly() {
    ASSERT_EQ(focusable().size(), 1u);
    focus(0);
  }
};

TEST_F(FocusButtonsTest, AFocusedButtonIsPressedByEnterAndSpace) {
  const char* buttons[] = {"ElevatedButton", "TextButton",           "OutlinedButton", "FilledButton",
                           "IconButton",     "FloatingActionButton", "CupertinoButton"};
  for (const char* button : buttons) {
    // Each round shows a fresh document that declares n as 0, so the counts of 1 and 2 hold for
    // each button kind.
    display("@n: 0", std::string("    ") + button +
                         " onPressed: (){ n = n + 1 }\n      SizedBox width: 24 height: 24\n");
    focusOnly();
    press(quillon::keys::enter);
    EXPECT_TRUE(valueOf("n") == TovikValue(1)) << button;
    press(quillon::keys::space);
    EXPECT_TRUE(valueOf("n") == TovikValue(2)) << button;
    // The count must stay at 2: a letter is no activation key, and a repeat event is a held key,
    // not a new press.
    press(quillon::keys::letter('a'));
    host->sendKey(quillon::KeyEventKind::repeat, quillon::keys::space);
    host->pump();
    EXPECT_TRUE(valueOf("n") == TovikValue(2)) << button << ": other keys and held keys press nothing";
  }
}

TEST_F(FocusButtonsTest, ADisabledButtonCannotTakeTheFocus) {
  // Neither button has an onPressed, which is what disables it and keeps it out of the focusable
  // nodes.
  display("",
          "    TextButton\n      SizedBox width: 24 height: 24\n    CupertinoButton\n      SizedBox width: "
          "24 height: 24\n");
  EXPECT_TRUE(focusable().empty());
}

TEST_F(FocusButtonsTest, AFocusedMaterialButtonShowsItsFocusOverlay) {
  display("@n: 0", "    TextButton onPressed: (){ n = n + 1 }\n      SizedBox width: 40 height: 20\n");
  const quillon::Rect rect = rectOf<quillon::TextButton>();
  const double x = rect.left + rect.width() / 2;
  // Samples 4 below the top edge at half the width, inside the button, where its empty child
  // paints nothing that could hide the overlay.
  const double y = rect.top + 4;
  EXPECT_TRUE(near(pixel(x, y), quillon::colors::white)) << "nothing drawn before the focus";

  focusOnly();
  const Color primary = quillon::ThemeData::light().colorScheme.primary();
  // One tenth of the primary colour over white: a channel of 0 in the primary ends near 0.9 * 255,
  // about 230.
  EXPECT_TRUE(near(pixel(x, y), primary.withOpacity(0.1).alphaBlendOver(quillon::colors::white)))
      << "the primary colour's focus overlay";
  EXPECT_TRUE(near(pixel(rect.left - 2, y), quillon::colors::white)) << "only inside the button";

  quillon::FocusNode* node = focusable().front();
  // Dropping the focus must also remove the overlay, and the pump draws the frame that shows it.
  node->unfocus();
  host->pump();
  EXPECT_TRUE(near(pixel(x, y), quillon::colors::white));
}

TEST_F(FocusButtonsTest, AFocusedCupertinoButtonDrawsARingAroundItsShape) {
  display("@n: 0", "    CupertinoButton onPressed: (){ n = n + 1 }\n      SizedBox width: 24 height: 24\n");
  const quillon::Rect rect = rectOf<quillon::CupertinoButton>();
  const double y = rect.top + rect.height() / 2;
  // This point, 1 inside the left edge, is white before the focus, so a later change there comes
  // from the ring.
  EXPECT_TRUE(near(pixel(rect.left + 1, y), quillon::colors::white));

  focusOnly();
  const Color edge = pixel(rect.left + 1, y);
  EXPECT_FALSE(near(edge, quillon::colors::white)) << "the ring is drawn on the edge";
  // Horizontally centred and 8 below the top, this point lies within the ring, so a filled overlay
  // would fail here.
  EXPECT_TRUE(near(pixel(rect.left + rect.width() / 2, rect.top + 8), quillon::colors::white))
      << "not inside";
  EXPECT_TRUE(near(pixel(rect.left - 2, y), quillon::colors::white)) << "and takes no room outside";
}

}  // namespace
}  // namespace tovik::render
