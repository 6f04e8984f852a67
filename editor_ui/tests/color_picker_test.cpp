/*
 * Drives the colour picker, and the swatch field that opens it, in a headless window and checks
 * what they report back. PickerWindow hosts a view under the theme, the texts and an overlay, and
 * its helpers search the live element tree. PickerCalls collects a picker's callbacks, and
 * SwatchFixture does the same for a swatch field. Slider and text changes go straight to the
 * views' callbacks, while taps go through the host by position. A pump follows each of them, so
 * that the next lookup sees the rebuilt tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor_ui/controls/tovik_color_picker.h"
#include "editor_ui/controls/tovik_color_picker_state.h"
#include "editor_ui/controls/tovik_swatch_field.h"
#include "editor_ui/controls/tovik_swatch_field_state.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/text_button.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/overlay.h"
#include "quillon/selection/slider.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/text_views.h"
#include "quillon/views/value_listenable_builder.h"

namespace tovik::editor_ui {
namespace color_picker_test {

namespace qt = quillon::testing;

// A window with the studio's dark theme, its texts and a root overlay, hosting `child`.
struct PickerWindow {
  quillon::HeadlessHost host;
  explicit PickerWindow(quillon::Size size = {600, 400}) : host(size) {}

  // The child sits inside an overlay entry, which gives popups an overlay to open in; the theme
  // and the texts wrap the overlay, so popups find them too.
  void show(quillon::ViewRef child, const char* language = "en") {
    auto entry = std::make_shared<quillon::OverlayEntry>([child](quillon::Element&) { return child; });
    host.render(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<EditorLocalizationsScope>(lookupEditorLocalizations({language, ""}),
                                                    std::make_shared<quillon::Overlay>(std::vector{entry}))));
  }
  quillon::Element& root() { return *host.binding().rootElement(host.viewId()); }
  template <class V>
  std::vector<quillon::Element*> all() {
    return qt::elementsOf<V>(root());
  }
  template <class V>
  const V& only() {
    // The size check does not stop the test, but at(0) throws when nothing was found, so an empty
    // result is never dereferenced.
    auto found = all<V>();
    EXPECT_EQ(found.size(), 1u);
    return static_cast<const V&>(found.at(0)->view());
  }
  template <class S, class V>
  S& stateOf() {
    // The cast is to a reference, so a state of another type throws instead of giving a null.
    return dynamic_cast<S&>(*all<V>().at(0)->stateOrNull());
  }
  void tapCentreOf(quillon::Element& element) {
    host.tap(qt::globalRect(element).center());
    host.pump();
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (auto* e : all<quillon::Text>()) out.push_back(static_cast<const quillon::Text&>(e->view()).data);
    return out;
  }
};

// What a picker reported.
struct PickerCalls {
  std::vector<std::string> previews, applied;
  int cancels = 0;
};

// The callbacks hold a reference to `calls`, which must therefore outlive the picker and the
// window that shows it.
std::shared_ptr<TovikColorPicker> pickerReportingTo(PickerCalls& calls, std::uint32_t initial) {
  return std::make_shared<TovikColorPicker>(
      initial, [&calls](const std::string& hex) { calls.previews.push_back(hex); },
      [&calls](const std::string& hex) { calls.applied.push_back(hex); }, [&calls] { ++calls.cancels; });
}

// Align lets the child take its own size at the padded corner, so that left and top are its window
// coordinates.
quillon::ViewRef atTopLeft(quillon::ViewRef child, double left, double top) {
  return quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::fromLTRB(left, top, 0, 0),
      quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), std::move(child)));
}

// Starts from opaque #FF8800 and moves alpha, blue and red in turn; each preview carries the
// changes made before it.
TEST(TovikColorPickerView, SlidersRunRGBAAndRewriteTheHexFieldAsTheyPreview) {
  PickerWindow window;
  PickerCalls calls;
  window.show(atTopLeft(pickerReportingTo(calls, 0xFFFF8800), 10, 10));
  auto sliders = window.all<quillon::Slider>();
  ASSERT_EQ(sliders.size(), 4u);
  auto slide = [&](int index, double value) {
    // The slider is looked up again on each call, because a rebuild may have replaced the view
    // whose callback was used last. Calling onChanged directly gives exact values that a drag
    // could not.
    static_cast<const quillon::Slider&>(window.all<quillon::Slider>().at(index)->view()).onChanged(value);
    window.host.pump();
  };
  const auto hex = window.only<quillon::TextField>().controller;
  EXPECT_EQ(hex->text(), "#FF8800");

  slide(3, 127.5);  // alpha, halves away from zero
  EXPECT_EQ(hex->text(), "#80FF8800");
  slide(2, 0x10);  // blue
  slide(0, 0.4);   // red
  // 127.5 rounds to 128, which is 80 in hex, and red 0.4 rounds to 00. Alpha is written first, and
  // the initial text shows that it is left out when opaque.
  EXPECT_EQ(calls.previews, (std::vector<std::string>{"#80FF8800", "#80FF8810", "#80008810"}));
  // The slider itself takes the rounded 128, not the 127.5 it was given.
  EXPECT_EQ(static_cast<const quillon::Slider&>(window.all<quillon::Slider>().at(3)->view()).value, 128);

  window.tapCentreOf(*window.all<quillon::FilledButton>().at(0));
  EXPECT_EQ(calls.applied, (std::vector<std::string>{"#80008810"}));
  EXPECT_EQ(calls.cancels, 0);
  // The cancel button is still there after OK: the picker reports and leaves closing to its owner.
  window.tapCentreOf(*window.all<quillon::TextButton>().at(0));
  EXPECT_EQ(calls.cancels, 1);
  EXPECT_EQ(calls.applied.size(), 1u);
}

TEST(TovikColorPickerView, TypedHexSetsTheChannelsKeepsItsTextAndIgnoresWhatIsNotAColour) {
  PickerWindow window;
  PickerCalls calls;
  window.show(atTopLeft(pickerReportingTo(calls, 0xFF000000), 10, 10));
  const auto hex = window.only<quillon::TextField>().controller;
  auto type = [&](const char* typed, bool submit) {
    // A real edit changes the controller before the callback runs, so both are done here in that
    // order.
    hex->setText(typed);
    const auto& field = window.only<quillon::TextField>();
    (submit ? field.onSubmitted : field.onChanged)(typed);
    window.host.pump();
  };
  // Five texts give two previews: the two that are not colours give none, and the two spellings of
  // 80102030 give one between them.
  for (const char* typed : {"#GG0000", "#", "80102030", " 0x80102030 ", "#12"}) type(typed, false);
  // "#12" keeps its low six digits: opaque #000012.
  EXPECT_EQ(calls.previews, (std::vector<std::string>{"#80102030", "#000012"}));
  // The field keeps what was typed rather than the full #000012, so that typing is not overwritten
  // halfway.
  EXPECT_EQ(hex->text(), "#12");
  auto& state = window.stateOf<TovikColorPickerState, TovikColorPicker>();
  EXPECT_EQ(state.color(), 0xFF000012u);

  // Submitting unreadable text applies nothing and leaves the colour alone, so the single applied
  // value comes from apply().
  type("nonsense", true);
  state.apply();
  EXPECT_EQ(calls.applied, (std::vector<std::string>{"#000012"}));
}

TEST(TovikColorPickerView, ButtonsReadTheEditorTextsUnlessLabelled) {
  PickerCalls calls;
  for (const auto& [language, cancel] : {std::pair{"en", "Cancel"}, std::pair{"ru", "Отмена"}}) {
    // A fresh window per language; `calls` is shared because nothing is pressed and its contents
    // do not matter here.
    PickerWindow window;
    window.show(atTopLeft(pickerReportingTo(calls, 0xFF000000), 0, 0), language);
    const auto texts = window.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), cancel), texts.end()) << language;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "OK"), texts.end()) << language;
  }
  PickerWindow window;
  auto picker = pickerReportingTo(calls, 0xFF000000);
  // The labels are set before the picker is shown, so the first build already reads them.
  picker->cancelLabel = "Back";
  picker->okLabel = "Use";
  window.show(atTopLeft(picker, 0, 0));
  const auto texts = window.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Back"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Use"), texts.end());
  EXPECT_EQ(qt::globalRect(*window.all<TovikColorPicker>().at(0)).width(), TovikColorPicker::kWidth);
}

// The arguments are the swatch's left edge and the window's width. A picker may end exactly 8
// pixels from the window's edge; one pixel more, 345 + 248 = 593, sends it left. In a window 200
// wide it opens left even from 0, where neither side has room.
TEST(TovikSwatchFieldPlacement, PickersNearTheRightEdgeOpenToTheLeft) {
  EXPECT_FALSE(swatchPickerOpensLeft(100, 600));
  EXPECT_FALSE(swatchPickerOpensLeft(344, 600));  // 344 + 248 = 592 = 600 − 8
  EXPECT_TRUE(swatchPickerOpensLeft(345, 600));
  EXPECT_TRUE(swatchPickerOpensLeft(0, 200));
}

// A swatch field at a place in the window, with what it reported.
struct SwatchFixture {
  PickerWindow window;
  std::vector<std::string> changes, previews;
  std::shared_ptr<TovikSwatchField> field;

  // Setting this to false swaps the field for an empty box, which removes it from the tree as a
  // closing panel would.
  std::shared_ptr<quillon::ValueNotifier<bool>> shown = std::make_shared<quillon::ValueNotifier<bool>>(true);

  void show(std::string value, double left, double top, bool showHex = true) {
    // The callbacks capture this fixture, so it must stay in place while its window is shown.
    field = std::make_shared<TovikSwatchField>(std::move(value),
                                               [this](const std::string& hex) { changes.push_back(hex); });
    field->onPreview = [this](const std::string& hex) { previews.push_back(hex); };
    field->showHex = showHex;
    window.show(quillon::makeView<quillon::ValueListenableBuilder<bool>>(
        shown, [this, left, top](quillon::BuildContext&, const bool& on) -> quillon::ViewRef {
          return on ? atTopLeft(field, left, top) : quillon::makeView<quillon::SizedBox>(10.0, 10.0);
        }));
  }
  quillon::Element& swatch() { return *window.all<TovikSwatchField>().at(0); }
  TovikSwatchFieldState& state() { return window.stateOf<TovikSwatchFieldState, TovikSwatchField>(); }
  quillon::Rect pickerRect() { return qt::globalRect(*window.all<TovikColorPicker>().at(0)); }
  void tapSwatch() {
    // The tap lands near the corner rather than at the centre, which moves when the hex text
    // widens the field.
    window.host.tap(qt::globalRect(swatch()).topLeft() + quillon::Offset{4, 4});
    window.host.pump();
  }
  // The swatch's colour, near enough: an ink highlight may still lie over it after a tap.
  bool swatchShows(std::uint32_t argb) {
    const auto r = qt::globalRect(swatch());
    // Without its text the field is 28 pixels wide, so 14 is the middle of the colour square,
    // clear of its border.
    const quillon::Color seen = window.host.frame().pixelAt(int(r.left + 14), int(r.top + 14));
    const quillon::Color want(argb);
    return std::abs(seen.red() - want.red()) < 12 && std::abs(seen.green() - want.green()) < 12 &&
           std::abs(seen.blue() - want.blue()) < 12;
  }
  void slideRed(double value) {
    static_cast<const quillon::Slider&>(window.all<quillon::Slider>().at(0)->view()).onChanged(value);
    window.host.pump();
  }
};

TEST(TovikSwatchFieldView, ThePickerOpensBelowTheSwatchOnTheSideWithRoom) {
  {
    SwatchFixture left;
    left.show("#3366FF", 40, 20);
    left.tapSwatch();
    ASSERT_TRUE(left.state().isOpen());
    const auto swatch = qt::globalRect(left.swatch());
    // At 40 there is room on the right, so the left edges line up, with a gap of 6 pixels below
    // the swatch.
    EXPECT_EQ(left.pickerRect().left, swatch.left);
    EXPECT_EQ(left.pickerRect().top, swatch.bottom + 6);
  }

  // 100 pixels from the right edge: the picker's right edge meets the swatch's.
  SwatchFixture right;
  // The hex text is off, so the field is the bare square from 500 to 528 and the picker must end
  // at 528.
  right.show("#3366FF", 500, 20, false);
  right.tapSwatch();
  const auto rightSwatch = qt::globalRect(right.swatch());
  EXPECT_EQ(rightSwatch.width(), 28);
  EXPECT_EQ(right.pickerRect().right, rightSwatch.right);
  EXPECT_EQ(right.pickerRect().top, rightSwatch.bottom + 6);
}

// Dragging changes what the swatch shows but not its value; dismissing the picker must undo that
// for the listener as well.
TEST(TovikSwatchFieldView, PreviewsShowOnTheSwatchAndATapOutsideRestoresTheValue) {
  SwatchFixture f;
  f.show("#3366FF", 40, 20);
  EXPECT_TRUE(f.swatchShows(0xFF3366FF));
  f.tapSwatch();
  f.slideRed(255);
  f.slideRed(0x80);
  // Only red moves: 33 becomes FF and then 80, while 66FF stays.
  EXPECT_EQ(f.previews, (std::vector<std::string>{"#FF66FF", "#8066FF"}));
  EXPECT_EQ(f.state().previewText(), "#8066FF");
  EXPECT_TRUE(f.swatchShows(0xFF8066FF));

  f.window.host.frame().writePng(std::string(::testing::TempDir()) + "/color_picker_open.png");
  f.window.host.tap({590, 390});  // outside the picker
  f.window.host.pump();
  EXPECT_FALSE(f.state().isOpen());
  EXPECT_TRUE(f.window.all<TovikColorPicker>().empty());
  // The third preview hands back the starting value, so that whoever followed the previews returns
  // to it without a change being reported.
  EXPECT_EQ(f.previews.back(), "#3366FF");
  EXPECT_EQ(f.previews.size(), 3u);
  EXPECT_TRUE(f.swatchShows(0xFF3366FF));
  EXPECT_TRUE(f.changes.empty());
}

// Closes the picker in both ways that do not choose a colour, by a tap outside and by a second tap
// on the swatch, then through OK.
TEST(TovikSwatchFieldView, ClosingWithoutAPreviewReportsNothingAndOkReportsTheColour) {
  SwatchFixture f;
  f.show("#3366FF", 40, 20);
  f.tapSwatch();
  f.window.host.tap({590, 390});
  f.window.host.pump();
  f.tapSwatch();
  f.tapSwatch();  // a second tap on the swatch closes it
  EXPECT_FALSE(f.state().isOpen());
  // With nothing previewed there is nothing to restore, so neither way of closing sends a preview.
  EXPECT_TRUE(f.previews.empty());

  f.tapSwatch();
  f.slideRed(0);
  f.window.tapCentreOf(*f.window.all<quillon::FilledButton>().at(0));
  EXPECT_EQ(f.changes, (std::vector<std::string>{"#0066FF"}));
  EXPECT_EQ(f.previews, (std::vector<std::string>{"#0066FF"}));  // no restoring call after OK
  EXPECT_FALSE(f.state().isOpen());
  // The preview is cleared once OK has reported the colour; left set, it could hide a later value
  // of the field.
  EXPECT_FALSE(f.state().previewText());
}

TEST(TovikSwatchFieldView, AValueThatIsNotAColourShowsThePlaceholderAndStartsFromBlack) {
  SwatchFixture f;
  f.show("teal", 40, 20);
  const auto texts = f.window.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "\u2014"), texts.end());
  // The square falls back to the theme's raised background, so an unreadable value is not mistaken
  // for black.
  EXPECT_TRUE(f.swatchShows(project::TovikEditorTheme::dark().colors.backgroundElevated));
  f.tapSwatch();
  EXPECT_EQ(f.window.only<quillon::TextField>().controller->text(), "#000000");
}

// The popup lives in the overlay, outside the field's own subtree, so removing the field does not
// by itself remove it.
TEST(TovikSwatchFieldView, GoingAwayWhileOpenTakesThePopupWithIt) {
  SwatchFixture f;
  f.show("#3366FF", 40, 20);
  f.tapSwatch();
  ASSERT_EQ(f.window.all<TovikColorPicker>().size(), 1u);
  f.shown->setValue(false);
  // The check comes after two frames, so a popup that leaves one frame after its field passes too.
  f.window.host.pump();
  f.window.host.pump();
  EXPECT_TRUE(f.window.all<TovikColorPicker>().empty());
}

}  // namespace color_picker_test
}  // namespace tovik::editor_ui
