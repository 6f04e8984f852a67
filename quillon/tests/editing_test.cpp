/*
 * Tests text editing from the bottom up: pure functions on TextEditingValue, key mapping, the
 * controller, the render object's caret geometry and scrolling, and then whole fields driven by
 * keys, composed text and taps in a headless window. Offsets in values and selections count UTF-16
 * units although the strings hold UTF-8 bytes, so an emoji is two units and an ideograph one. The
 * widget tests read results from the controller, the clipboard and the onChanged log, and find the
 * painted caret by probing one pixel. That probe depends on styled() giving the measured text and
 * the field the same font.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/text/utf8.h"
#include "quillon/editing/editable_text.h"
#include "quillon/editing/render_editable.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/editing/text_editing_operations.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/embedding/key_mapping.h"
#include "quillon/services/clipboard.h"
#include "quillon/views/layout_views.h"
#include "quillon/widgets/focus/focus.h"
#include "quillon/widgets/focus/shortcuts.h"
#include "test_printers.h"

namespace quillon {

// googletest finds this by argument-dependent lookup, so it stands in quillon itself and not in
// the unnamed namespace below.
inline void PrintTo(const TextSelection& s, std::ostream* os) {
  *os << "TextSelection(" << s.baseOffset << ", " << s.extentOffset << ")";
}

namespace {

// A value with nothing composed. Base may lie after extent for a backward selection, and -1, -1
// stands for no selection.
TextEditingValue at(std::string text, int base, int extent) {
  return {std::move(text), {base, extent}, kNoTextRange};
}

TEST(TextEditingOperations, KeyboardEditsOnValues) {
  struct Case {
    const char* name;
    TextEditingValue before;
    // Edits take a value and return a new one, so a case needs no controller or field.
    std::function<TextEditingValue(const TextEditingValue&)> edit;
    TextEditingValue after;
  };
  using D = CaretDirection;
  using G = TextGranularity;
  using C = SelectionChange;
  // The literal is split because b is a hex digit and would otherwise be read as part of the \x80
  // escape. Offsets run a at 0, the pair from 1 to 3, b at 3.
  const std::string emoji =
      "a\xF0\x9F\x98\x80"
      "b";  // a, U+1F600 (two UTF-16 units), b
  // Resulting carets are offsets in the new text. Putting "EY" over units 1 to 4 of "hello" leaves
  // the caret at 1 + 2 = 3, and word backspace from 9 in "one two  " removes units 4 to 9, both
  // trailing spaces included.
  const std::vector<Case> cases = {
      {"insert replaces the selection", at("hello", 1, 4), [](auto& v) { return insertText(v, "EY"); },
       at("hEYo", 3, 3)},
      {"insert without a selection appends", at("ab", -1, -1), [](auto& v) { return insertText(v, "c"); },
       at("abc", 3, 3)},
      {"backspace deletes one character", at("abc", 2, 2),
       [](auto& v) { return deleteText(v, D::backward, G::character); }, at("ac", 1, 1)},
      {"backspace at the start does nothing", at("abc", 0, 0),
       [](auto& v) { return deleteText(v, D::backward, G::character); }, at("abc", 0, 0)},
      {"backspace deletes a selection only", at("abcd", 3, 1),
       [](auto& v) { return deleteText(v, D::backward, G::character); }, at("ad", 1, 1)},
      {"backspace takes a whole surrogate pair", at(emoji, 3, 3),
       [](auto& v) { return deleteText(v, D::backward, G::character); }, at("ab", 1, 1)},
      {"delete takes the character after", at("abc", 1, 1),
       [](auto& v) { return deleteText(v, D::forward, G::character); }, at("ac", 1, 1)},
      {"delete at the end does nothing", at("abc", 3, 3),
       [](auto& v) { return deleteText(v, D::forward, G::character); }, at("abc", 3, 3)},
      {"word backspace takes the word and the space after it", at("one two  ", 9, 9),
       [](auto& v) { return deleteText(v, D::backward, G::word); }, at("one ", 4, 4)},
      {"right skips a surrogate pair", at(emoji, 1, 1),
       [](auto& v) { return moveCaret(v, D::forward, G::character, C::move); }, at(emoji, 3, 3)},
      {"left collapses a range to its start", at("abcd", 1, 3),
       [](auto& v) { return moveCaret(v, D::backward, G::character, C::move); }, at("abcd", 1, 1)},
      {"shift+left moves the extent past the base", at("abcd", 2, 2),
       [](auto& v) {
         // The extent goes 2, 3, 2, 1 while the base stays at 2, so the selection crosses over its
         // base and ends up backward.
         return moveCaret(moveCaret(moveCaret(v, D::forward, G::character, C::extend), D::backward,
                                    G::character, C::extend),
                          D::backward, G::character, C::extend);
       },
       at("abcd", 2, 1)},
      {"word right stops at the end of the next word", at("one, two", 3, 3),
       [](auto& v) { return moveCaret(v, D::forward, G::word, C::move); }, at("one, two", 8, 8)},
      {"word left with shift extends to the word start", at("one two", 7, 7),
       [](auto& v) { return moveCaret(v, D::backward, G::word, C::extend); }, at("one two", 7, 4)},
      {"right at the end stays", at("ab", 2, 2),
       [](auto& v) { return moveCaret(v, D::forward, G::character, C::move); }, at("ab", 2, 2)},
      {"select all", at("abc", 1, 1), [](auto& v) { return selectAll(v); }, at("abc", 0, 3)},
  };
  // The name is the only thing that tells a failing row apart.
  for (const Case& c : cases) EXPECT_EQ(c.edit(c.before), c.after) << c.name;
}

TEST(TextEditingOperations, CompositionReplacesItselfAndCommits) {
  TextEditingValue v = at("ab", 1, 1);
  // The last argument is the cursor within the composed text, not within the whole value: "ni"
  // with 2, composed from offset 1, puts the caret at 3.
  v = updateComposing(v, "n", 1);
  EXPECT_EQ(v.text, "anb");
  EXPECT_EQ(v.composing, (TextRange{1, 2}));
  v = updateComposing(v, "ni", 2);
  EXPECT_EQ(v.text, "anib");
  EXPECT_EQ(v.selection, TextSelection::collapsed(3));
  v = updateComposing(v, "\xE4\xBD\xA0\xE5\xA5\xBD", 1);  // two ideographs, cursor after the first
  EXPECT_EQ(v.text,
            "a\xE4\xBD\xA0\xE5\xA5\xBD"
            "b");
  // Two ideographs are six bytes but two units, so the range is 1 to 3, and cursor 1 puts the
  // caret at 2.
  EXPECT_EQ(v.composing, (TextRange{1, 3}));
  EXPECT_EQ(v.selection, TextSelection::collapsed(2));
  // Committing replaces the whole composed range, here both ideographs, and the caret lands after
  // the new text at 1 + 1 = 2.
  v = commitText(v, "\xE4\xBD\xA0");
  EXPECT_EQ(v.text,
            "a\xE4\xBD\xA0"
            "b");
  EXPECT_FALSE(v.isComposingRangeValid());
  EXPECT_EQ(v.selection, TextSelection::collapsed(2));

  // Cancelling removes the composed text; an empty update with nothing composed keeps a selection.
  TextEditingValue cancelled = updateComposing(updateComposing(at("xy", 2, 2), "zz", 2), "", 0);
  EXPECT_EQ(cancelled, at("xy", 2, 2));
  EXPECT_EQ(updateComposing(at("hello", 1, 4), "", 0), at("hello", 1, 4));
}

TEST(KeyMapping, EditingKeysFromTheWindowAndBack) {
  const std::vector<std::pair<std::string, LogicalKeyboardKey>> named = {
      {"Delete", keys::deleteKey}, {"Home", keys::home}, {"End", keys::end},
      {"PageUp", keys::pageUp},    {"PageDown", keys::pageDown}, {"Backspace", keys::backspace}};
  for (const auto& [name, key] : named) {
    PlatformKeyEvent p;
    p.keyName = name;
    // The scan code is the key's USB HID usage, so the physical key must come back unchanged from
    // toKeyEvent.
    p.scanCode = int32_t(physicalKeyFor(key).usbHidUsage);
    const KeyEvent e = toKeyEvent(p);
    EXPECT_EQ(e.logicalKey, key) << name;
    EXPECT_EQ(e.physicalKey, physicalKeyFor(key)) << name;
    // A character here would let keys such as Home or Delete be taken for typed text.
    EXPECT_FALSE(e.character) << name;
  }
  EXPECT_NE(physicalKeyFor(keys::shiftLeft), physicalKeyFor(keys::shiftRight));
  // Usage 4 is the letter A on the USB HID keyboard page.
  EXPECT_EQ(physicalKeyFor(keys::letter('a')).usbHidUsage, 4u);
}

TEST(TextEditingController, SettingTextResetsSelectionAndBadSelectionsThrow) {
  TextEditingController c("abc");
  c.setSelection({1, 2});
  EXPECT_EQ(c.value().selectedText(), "b");
  int notified = 0;
  ListenerHandle h = c.addListener([&] { ++notified; });
  c.setText("xyz");
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(c.selection().isValid());
  // Setting equal text is no change, so listeners are not called again.
  c.setText("xyz");
  EXPECT_EQ(notified, 1);
  // The text has three units, so 3 is the last valid offset and 4 throws.
  EXPECT_THROW(c.setSelection({0, 4}), std::invalid_argument);

  TextSpan composing =
      TextEditingController(TextEditingValue{"abcd", {3, 3}, {1, 3}}).buildTextSpan({}, true);
  // The composing range 1 to 3 cuts "abcd" into "a", "bc" and "d", and the middle span carries the
  // underline.
  ASSERT_EQ(composing.children.size(), 3u);
  EXPECT_EQ(composing.children[1].text, "bc");
  EXPECT_TRUE(composing.children[1].style.decoration->underline);
}

// Measured paragraphs, render objects and fields take their style from here. If one used another
// font or size, the expected caret positions would no longer match.
TextSpan styled(std::string text) {
  TextSpan span;
  span.text = std::move(text);
  span.style.fontFamily = kDefaultFontFamily;
  span.style.fontSize = 16;
  return span;
}

// Laid out without a width limit so that the text cannot wrap. The result is the x at which a
// caret after the text stands.
double widthOf(const std::string& text) {
  Paragraph p(styled(text), {});
  p.layout(kInfinity);
  return p.maxIntrinsicWidth();
}

TEST(RenderEditable, CaretGeometryFollowsTheText) {
  EditableConfig config;
  // No limit on lines, so the height follows the paragraph; the width still fills the 200 allowed.
  config.maxLines = std::nullopt;
  RenderEditable r(styled("ab\ncd"), config);
  r.layout(BoxConstraints::loose({200, 400}), ParentUsesSize::yes);
  const double line = r.preferredLineHeight();
  ASSERT_GT(line, 10);
  EXPECT_EQ(r.size(), (Size{200, r.paragraph().height()}));

  const Rect start = r.getLocalRectForCaret({0});
  EXPECT_NEAR(start.left, 0, 0.5);
  EXPECT_NEAR(start.top, 0, 0.5);
  EXPECT_NEAR(start.width(), 2, 1e-9);
  EXPECT_NEAR(start.height(), line, 1);
  EXPECT_NEAR(r.getLocalRectForCaret({2}).left, widthOf("ab"), 0.5);
  // Offsets 0 to 2 lie on the first line and 3 to 5 on the second, so 4 is between c and d.
  const Rect second = r.getLocalRectForCaret({4});
  EXPECT_NEAR(second.top, line, 1);
  EXPECT_NEAR(second.left, widthOf("c"), 0.5);

  // Up and down keep the column; above the first line is the start, below the last the end.
  EXPECT_EQ(r.offsetBelow(1), 4);
  // From column 1 of "cd" up to column 1 of "ab". From there a further step up finds no line and
  // goes to 0, as a step down from 4 goes to the end, 5.
  EXPECT_EQ(r.offsetAbove(4), 1);
  EXPECT_EQ(r.offsetAbove(1), 0);
  EXPECT_EQ(r.offsetBelow(4), 5);
  // The range leaves out the line break at offset 2.
  EXPECT_EQ(r.lineBoundary(4), (TextRange{3, 5}));
  // A height of one and a half lines is the middle of the second line.
  EXPECT_EQ(r.getPositionForPoint({widthOf("c") + 0.5, line * 1.5}).offset, 4);

  // A shorter caret is centred on its line.
  config.cursorHeight = 8;
  r.setConfig(config);
  // The new config is laid out before the caret is measured again.
  r.layout(BoxConstraints::loose({200, 400}), ParentUsesSize::yes);
  const Rect shortCaret = r.getLocalRectForCaret({0});
  EXPECT_NEAR(shortCaret.height(), 8, 1e-9);
  EXPECT_NEAR(shortCaret.top, (line - 8) / 2, 1);
}

TEST(RenderEditable, MaxLinesSetTheHeightAndTheTextScrollsToTheCaret) {
  const std::string fiveLines = "1\n2\n3\n4\n5";
  struct Case {
    std::optional<int> maxLines, minLines;
    std::string text;
    int lines;
  };
  // With a maximum alone the box is that many lines tall even for short text: "one" with 3 gives
  // 3. With a minimum as well, the text's own line count is kept between the two: for 2 and 4, one
  // line gives 2, three give 3 and five give 4. Without a maximum the box grows with the text.
  const std::vector<Case> cases = {
      {1, {}, "one", 1},     {1, {}, fiveLines, 1},  {3, {}, "one", 3},
      {3, {}, fiveLines, 3}, {4, 2, "one", 2},       {4, 2, "1\n2\n3", 3},
      {4, 2, fiveLines, 4},  {{}, {}, fiveLines, 5}, {{}, 2, "one", 2},
  };
  for (const Case& c : cases) {
    EditableConfig config;
    config.maxLines = c.maxLines;
    config.minLines = c.minLines;
    RenderEditable r(styled(c.text), config);
    r.layout(BoxConstraints::loose({200, 1000}), ParentUsesSize::yes);
    EXPECT_NEAR(r.size().height, c.lines * r.preferredLineHeight(), 1.5)
        << "maxLines " << c.maxLines.value_or(0) << " minLines " << c.minLines.value_or(0) << " text "
        << c.text;
  }

  // Three lines shown of five: a caret on the last line scrolls it into view at the bottom.
  EditableConfig three;
  three.maxLines = 3;
  RenderEditable r(styled(fiveLines), three);
  // Offset 9 is the end of the text: five digits and four line breaks. The selection is set before
  // layout, and the scroll offset is read after it.
  r.setSelection(TextSelection::collapsed(9));
  r.layout(BoxConstraints::loose({200, 1000}), ParentUsesSize::yes);
  const Rect caret = r.getLocalRectForCaret({9});
  EXPECT_GT(r.scrollOffset().dy, 0);
  // The caret rectangle is in box coordinates with scrolling already taken off, so its bottom
  // meets the box's bottom.
  EXPECT_NEAR(caret.bottom, r.size().height, 1);
  r.setSelection(TextSelection::collapsed(0));
  r.layout(BoxConstraints::loose({200, 1000}), ParentUsesSize::yes);
  EXPECT_EQ(r.scrollOffset(), Offset());

  // One line scrolls sideways so that a caret at the end of long text stays inside the box.
  RenderEditable wide(styled(std::string(60, 'w')), {});
  wide.setSelection(TextSelection::collapsed(60));
  wide.layout(BoxConstraints::loose({100, 100}), ParentUsesSize::yes);
  EXPECT_GT(wide.scrollOffset().dx, 0);
  // Two bounds are checked by one number: the caret's right edge meets the box's edge at 100,
  // neither cut off nor scrolled further than needed.
  EXPECT_NEAR(wide.getLocalRectForCaret({60}).right, 100, 0.5);
}

// A field in a headless window, focused through the focus system.
struct Field {
  // The configure callback runs before the field is mounted, so a test can set any property there.
  // Focus is requested after mounting, and the pump leaves a settled frame for the test to start
  // from.
  explicit Field(std::function<void(EditableText&)> configure = {}, Size size = {300, 100}) : host(size) {
    auto field = std::make_shared<EditableText>(controller, node, styled("").style);
    // The callback holds this, so a Field must stay at the address where it was constructed.
    field->onChanged = [this](const std::string& text) { changes.push_back(text); };
    if (configure) configure(*field);
    host.render(makeView<Align>(Alignment::topLeft(), makeView<SizedBox>(200.0, std::nullopt, field)));
    node.requestFocus();
    host.pump();
  }
  // Holds a modifier down while the work runs. Calls nest for combinations such as Ctrl+Shift, and
  // the inner key is released first.
  void withKey(const LogicalKeyboardKey& modifier, const std::function<void()>& work) {
    host.sendKey(KeyEventKind::down, modifier);
    work();
    host.sendKey(KeyEventKind::up, modifier);
  }
  HeadlessHost host;
  TextEditingController controller;
  FocusNode node{"field"};
  // Texts reported by onChanged, oldest first.
  std::vector<std::string> changes;
};

TEST(EditableText, ScriptedTypingSession) {
  Field f;
  ASSERT_TRUE(f.node.hasPrimaryFocus());
  EXPECT_EQ(f.controller.selection(), TextSelection::collapsed(0));

  f.host.typeText("hello world");
  f.host.pressKey(keys::backspace);
  f.host.pressKey(keys::backspace);
  EXPECT_EQ(f.controller.text(), "hello wor");
  f.withKey(keys::shiftLeft, [&] {
    for (int i = 0; i < 3; ++i) f.host.pressKey(keys::arrowLeft);
  });
  // The text has nine units; three steps left move the extent to 6 and leave the base at 9.
  EXPECT_EQ(f.controller.selection(), (TextSelection{9, 6}));
  f.withKey(keys::controlLeft, [&] { f.host.pressKey(keys::letter('c')); });
  EXPECT_EQ(Clipboard::getData(), "wor");
  // Copying keeps "wor" selected, so without End the paste would replace it instead of adding a
  // second one.
  f.host.pressKey(keys::end);
  f.withKey(keys::controlLeft, [&] { f.host.pressKey(keys::letter('v')); });
  EXPECT_EQ(f.controller.text(), "hello worwor");

  // An input method composes "ni", turns it into an ideograph, and commits it.
  f.host.sendComposing("n", 1);
  f.host.sendComposing("ni", 2);
  EXPECT_EQ(f.controller.value().composing, (TextRange{12, 14}));
  f.host.pressKey(keys::backspace);  // the input method's own key while it composes
  // While text is being composed the field leaves backspace alone, so "ni" is still whole.
  EXPECT_EQ(f.controller.text(), "hello worworni");
  f.host.sendComposing("\xE4\xBD\xA0", 1);
  f.host.sendText("\xE4\xBD\xA0");
  // The empty update that follows a commit must not remove the committed text, as there is no
  // composed range left to clear.
  f.host.sendComposing("", 0);
  EXPECT_EQ(f.controller.text(), "hello worwor\xE4\xBD\xA0");
  // "hello worwor" has twelve units and the ideograph adds one.
  EXPECT_EQ(f.controller.selection(), TextSelection::collapsed(13));
  EXPECT_FALSE(f.controller.value().isComposingRangeValid());

  f.withKey(keys::controlLeft,
            [&] { f.withKey(keys::shiftLeft, [&] { f.host.pressKey(keys::arrowLeft); }); });
  // The word step goes from 13 back to 6, taking the ideograph as part of the same word as the
  // letters before it.
  EXPECT_EQ(f.controller.value().selectedText(), "worwor\xE4\xBD\xA0");
  f.withKey(keys::controlLeft, [&] { f.host.pressKey(keys::letter('x')); });
  f.host.typeText("!");
  EXPECT_EQ(f.controller.text(), "hello !");
  EXPECT_EQ(Clipboard::getData(), "worwor\xE4\xBD\xA0");
  EXPECT_EQ(f.changes.back(), "hello !");
  f.host.pump();

  // The caret is painted where the render object says.
  const Image& frame = f.host.frame();
  // The caret is two pixels wide and starts at the text's width, so rounding that width up lands
  // inside it; y = 8 is within the first line.
  EXPECT_EQ(frame.pixelAt(int(std::ceil(widthOf("hello !"))), 8), Color(0xFF1E88E5));
}

TEST(EditableText, UndoAndRedoStepOverTypedRunsAndOtherEdits) {
  Field f;
  f.host.typeText("hello world");
  // Moves the caret from 11 to 6, which also ends the typed run, so "big " becomes an undo step of
  // its own.
  for (int i = 0; i < 5; ++i) f.host.pressKey(keys::arrowLeft);
  f.host.typeText("big ");
  // A deletion is a separate step from the typing before it. The history now holds three steps:
  // "hello world", "big " and this backspace.
  f.host.pressKey(keys::backspace);
  ASSERT_EQ(f.controller.text(), "hello bigworld");

  auto undo = [&] { f.withKey(keys::controlLeft, [&] { f.host.pressKey(keys::letter('z')); }); };
  auto redoShiftZ = [&] {
    f.withKey(keys::controlLeft, [&] { f.withKey(keys::shiftLeft, [&] { f.host.pressKey(keys::letter('z')); }); });
  };
  auto redoY = [&] { f.withKey(keys::controlLeft, [&] { f.host.pressKey(keys::letter('y')); }); };

  undo();
  EXPECT_EQ(f.controller.text(), "hello big world");
  undo();  // the typed run after the caret moved is one step
  EXPECT_EQ(f.controller.text(), "hello world");
  // Undo brings back the selection from before the edit, not just the text.
  EXPECT_EQ(f.controller.selection(), TextSelection::collapsed(6));
  undo();
  EXPECT_EQ(f.controller.text(), "");
  undo();  // nothing left: no change
  EXPECT_EQ(f.controller.text(), "");
  // Undo reports through onChanged like typing does.
  EXPECT_EQ(f.changes.back(), "");

  // Ctrl+Shift+Z and Ctrl+Y both redo. Two of the three steps are redone here, which leaves the
  // backspace still to be redone when the next edit comes.
  redoShiftZ();
  EXPECT_EQ(f.controller.text(), "hello world");
  redoY();
  EXPECT_EQ(f.controller.text(), "hello big world");
  EXPECT_EQ(f.changes.back(), "hello big world");

  // A new edit drops what could still be redone.
  f.host.typeText("!");
  const std::string typed = f.controller.text();
  // Had the backspace step survived, this would change the text.
  redoY();
  EXPECT_EQ(f.controller.text(), typed);
  // Typing after a redo starts a new step, so this takes away the "!" alone.
  undo();
  EXPECT_EQ(f.controller.text(), "hello big world");
}

TEST(EditableText, TheCaretBlinksOnTheClockAndShowsAfterEachEdit) {
  using namespace std::chrono_literals;
  // The binding runs on a loop with a fake clock, so blinking depends on advance() and not on real
  // time.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  TextEditingController controller("ab");
  FocusNode node("field");
  HeadlessHost host({300, 100});
  host.setRootView(makeView<Align>(
      Alignment::topLeft(),
      makeView<SizedBox>(200.0, std::nullopt, std::make_shared<EditableText>(controller, node, styled("").style))));
  auto advance = [&](std::chrono::milliseconds total) {
    // Small steps let timers and frames come due one after another instead of in one jump. Totals
    // are rounded up to a multiple of 10 ms: 25 would advance 30.
    for (auto t = 0ms; t < total; t += 10ms) clock.advance(10ms);
  };
  // Assumes that the caret is at the end of the text, since it probes just past the text's full
  // width.
  auto caretShown = [&] {
    host.pump();
    const int x = int(std::ceil(widthOf(controller.text())));
    return host.frame().pixelAt(x, 8) == Color(0xFF1E88E5);
  };
  advance(20ms);
  EXPECT_FALSE(caretShown());  // no focus, no caret

  node.requestFocus();
  advance(20ms);
  EXPECT_TRUE(caretShown());
  // Half a period is 500 ms. The checks fall at 20, 520, 1020 and 1520 ms after focus, each 20 ms
  // past a switch.
  advance(500ms);
  EXPECT_FALSE(caretShown());
  advance(500ms);
  EXPECT_TRUE(caretShown());
  advance(500ms);  // 1520 ms after focus: hidden again
  EXPECT_FALSE(caretShown());

  // An edit shows the caret at once, and the next half period counts from the edit.
  host.typeText("c");
  // The edit comes at 1520 ms. Counted from focus, the caret would be hidden at 1540 and 1940 and
  // shown at 2040, the opposite of all three checks, so they prove that the count restarts.
  advance(20ms);
  EXPECT_TRUE(caretShown());
  advance(400ms);
  EXPECT_TRUE(caretShown());
  advance(100ms);
  EXPECT_FALSE(caretShown());

  node.unfocus();
  advance(20ms);
  EXPECT_FALSE(caretShown());
  // Waits another half period, so that a blink timer still running would bring the caret back.
  advance(500ms);
  EXPECT_FALSE(caretShown());
}

TEST(EditableText, ObscuredTextShowsMarksAndKeepsItsTextOffTheClipboard) {
  Field f([](EditableText& e) { e.obscureText = true; });
  // A known value to find again afterwards, as the copy and the cut must both leave the clipboard
  // as it is.
  Clipboard::setData("before");
  f.host.typeText("secret");
  f.withKey(keys::controlLeft, [&] {
    f.host.pressKey(keys::letter('a'));
    f.host.pressKey(keys::letter('c'));
    f.host.pressKey(keys::letter('x'));
  });
  // The cut is refused as a whole: it neither copies nor deletes the selected text.
  EXPECT_EQ(f.controller.text(), "secret");
  EXPECT_EQ(Clipboard::getData(), "before");
  // One mark stands for one UTF-16 unit, three here, so offsets in the text and in the marks
  // agree. A mark of two units would break that, so the next line expects the bullet in its place.
  EXPECT_EQ(obscuredText("a\xF0\x9F\x98\x80", "*"), "***");
  EXPECT_EQ(obscuredText("ab", "\xF0\x9F\x98\x80"), "\u2022\u2022");
  f.host.pump();
  // What is laid out is the marks, not the text.
  f.host.pressKey(keys::end);
  f.host.pump();
  const Image& frame = f.host.frame();
  // Six bullets for the six letters of "secret"; the caret must stand after the marks' width.
  const int caretX = int(std::ceil(widthOf("\u2022\u2022\u2022\u2022\u2022\u2022")));
  EXPECT_EQ(frame.pixelAt(caretX, 8), Color(0xFF1E88E5));
}

TEST(EditableText, LineBreaksFollowMaxLines) {
  Field single;
  Clipboard::setData("two\nlines");
  single.withKey(keys::controlLeft, [&] { single.host.pressKey(keys::letter('v')); });
  std::string submitted;
  // A single-line field drops the pasted line break without putting a space there.
  EXPECT_EQ(single.controller.text(), "twolines");

  Field multi([&](EditableText& e) {
    e.config.maxLines = 3;
    e.onSubmitted = [&](const std::string& t) { submitted = t; };
  });
  multi.host.typeText("ab");
  multi.host.pressKey(keys::enter);
  multi.host.typeText("cd");
  EXPECT_EQ(multi.controller.text(), "ab\ncd");
  // With more than one line allowed, Enter goes into the text and does not submit.
  EXPECT_EQ(submitted, "");
  // Moving up needs the line positions, so the new text is laid out first.
  multi.host.pump();
  multi.host.pressKey(keys::arrowUp);
  // From offset 5, column 2 of "cd", up to column 2 of "ab".
  EXPECT_EQ(multi.controller.selection(), TextSelection::collapsed(2));
  multi.host.pressKey(keys::home);
  EXPECT_EQ(multi.controller.selection(), TextSelection::collapsed(0));
}

TEST(EditableText, OwnersKeysComeFirstAndTypedKeysNeverReachShortcuts) {
  int saves = 0, typedShortcut = 0, submits = 0;
  TextEditingController controller;
  FocusNode node("field");
  // The node's own handler sees the key before the field does. Returning handled keeps Enter from
  // adding a line break, though two lines are allowed; ignored lets other keys go on to the field.
  node.onKeyEvent = [&](FocusNode&, const KeyEvent& e) {
    if (e.kind == KeyEventKind::down && e.logicalKey == keys::enter) {
      ++submits;
      return KeyEventResult::handled;
    }
    return KeyEventResult::ignored;
  };
  HeadlessHost host({300, 100});
  auto field = std::make_shared<EditableText>(controller, node, styled("").style);
  field->config.maxLines = 2;
  // One shortcut needs Ctrl and the other is a bare letter, which the field must keep for itself
  // while it is being typed into.
  CallbackShortcuts::Bindings bindings = {{SingleActivator{keys::letter('s'), true}, [&] { ++saves; }},
                                          {SingleActivator{keys::letter('q')}, [&] { ++typedShortcut; }}};
  host.render(makeView<CallbackShortcuts>(bindings, makeView<SizedBox>(200.0, 50.0, field)));
  node.requestFocus();
  host.typeText("qs");
  host.pressKey(keys::enter);
  host.sendKey(KeyEventKind::down, keys::controlLeft);
  // With Ctrl held the key is not typed text, so it passes the field and reaches the shortcut
  // above it.
  host.pressKey(keys::letter('s'));
  host.sendKey(KeyEventKind::up, keys::controlLeft);
  EXPECT_EQ(controller.text(), "qs");
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(typedShortcut, 0);
}

TEST(EditableText, TapPlacesTheCaretAndFocusChangesEndComposition) {
  Field f;
  f.host.typeText("abcd");
  f.host.sendComposing("x", 1);
  FocusNode other("other");
  f.host.binding().focusManager().rootScope().attach(other);
  other.requestFocus();
  // Losing focus keeps the composed text as ordinary text and just ends the composition.
  EXPECT_EQ(f.controller.text(), "abcdx");
  EXPECT_FALSE(f.controller.value().isComposingRangeValid());
  // Text sent while another node has focus must not reach this field.
  f.host.sendText("z");
  EXPECT_EQ(f.controller.text(), "abcdx");

  f.host.pump();
  // The field sits at the window's top left, so widths in the text serve as window coordinates.
  // One pixel past "ab" is nearest to offset 2.
  f.host.tap({widthOf("ab") + 1, 8});
  EXPECT_TRUE(f.node.hasPrimaryFocus());
  EXPECT_EQ(f.controller.selection(), TextSelection::collapsed(2));
}

TEST(EditableText, ReadOnlyTextSelectsAndCopiesButDoesNotChange) {
  Field f([](EditableText& e) { e.readOnly = true; });
  f.controller.setText("fixed");
  // Setting the text cleared the selection, so a caret is placed for the keys to start from.
  f.controller.setSelection(TextSelection::collapsed(5));
  f.host.typeText("x");
  f.host.pressKey(keys::backspace);
  f.withKey(keys::shiftLeft, [&] { f.host.pressKey(keys::arrowLeft); });
  f.withKey(keys::controlLeft, [&] {
    f.host.pressKey(keys::letter('c'));
    f.host.pressKey(keys::letter('x'));
  });
  EXPECT_EQ(f.controller.text(), "fixed");
  // Shift+Left selected the last letter; read-only text can still be copied, while the cut leaves
  // it in place.
  EXPECT_EQ(Clipboard::getData(), "d");
  // The controller's setText is not reported through onChanged, and the refused edits report
  // nothing either.
  EXPECT_TRUE(f.changes.empty());
}

}  // namespace
}  // namespace quillon
