/*
 * Drives a SelectionArea in a headless window with pointer, key and text events, then judges it by
 * the ranges its paragraphs report and by what Control+C leaves on the clipboard. A test first
 * shows a page through Scene, which also records the element that later lookups start from. Aiming
 * points come from the laid-out rectangles of paragraphs found by their text, so events are sent
 * in window coordinates. Time passes only through the fake clock, which matters where a menu has
 * to appear. The later tests follow the keyboard focus as it moves between a text field and the
 * area.
 */
#include "quillon/text/selection_area.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/editing/editable_text.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/services/clipboard.h"
#include "quillon/text/selectable_paragraphs.h"
#include "quillon/text/selectable_text.h"
#include "quillon/text/selection_atom.h"
#include "quillon/text/selection_excluded.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace selection_area_test {

using namespace std::chrono_literals;

// A page of a navigator in a headless window; `root` is the place above everything shown.
struct Scene {
  // The order of these members matters: the loop is built from the clock and the binding from the
  // loop's address, so each must exist before the next and be destroyed after it.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{300, 300}};
  // Null until show() has built the tree. The lookups below dereference it unchecked, so show()
  // has to come first.
  Element* root = nullptr;

  // The recorded context sits above the navigator, so lookups cover whatever its routes display.
  // The menu test depends on that to find menu entries by their label.
  void show(ViewRef page) {
    auto navigator = std::make_shared<Navigator>([page](const RouteSettings&) {
      return std::make_unique<MaterialPageRoute>([page](BuildContext&) { return page; });
    });
    host.setRootView(makeView<Builder>([this, navigator](BuildContext& c) -> ViewRef {
      root = &c;
      return navigator;
    }));
    settle(50ms);
  }
  void settle(std::chrono::milliseconds total = 600ms) {
    // Time moves in whole 16 ms steps, so the total is rounded up: 50 ms becomes four steps (64
    // ms) and the default 600 ms becomes 38 steps (608 ms).
    for (auto t = 0ms; t < total; t += 16ms) clock.advance(16ms);
  }
  // Collected anew on each call, so a lookup after a rebuild sees the paragraphs of the present
  // tree.
  SelectableParagraphs paragraphs() const { return SelectableParagraphs::collect(*root->findRenderObject()); }
  // The window rectangle of the paragraph showing `text`.
  Rect rectOf(const std::string& text) const {
    const SelectableParagraphs all = paragraphs();
    for (std::size_t i = 0; i < all.size(); ++i) {
      // A piece need not be a RenderParagraph; other kinds give null here and are passed over.
      auto* p = dynamic_cast<RenderParagraph*>(&all.piece(i));
      // The whole text has to match, so "item 1" does not find "item 10". If two paragraphs show
      // the same text, the first one collected wins.
      if (p && p->paragraph().plainText() == text) return Rect::fromOffsetSize(p->localToGlobal({0, 0}), p->size());
    }
    // ADD_FAILURE marks the test failed but lets it run on, so the caller continues with a default
    // rectangle and later failures may only follow from this one.
    ADD_FAILURE() << "no paragraph shows " << text;
    return {};
  }
  std::optional<TextRange> selectionOf(const std::string& text) const {
    const SelectableParagraphs all = paragraphs();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (auto* p = dynamic_cast<RenderParagraph*>(&all.piece(i)); p && p->paragraph().plainText() == text)
        return p->selection();
    // An absent paragraph gives the same answer as a paragraph without a selection, so an
    // expectation of nullopt depends on the text being spelled as shown.
    return std::nullopt;
  }
  // The pointer passes through the midpoint before it reaches the target. The pump after the
  // release brings the frame up to date before a test reads ranges or rectangles.
  void drag(Offset from, Offset to) {
    host.sendPointer(PointerChange::down, from);
    host.sendPointer(PointerChange::move, (from + to) / 2);
    host.sendPointer(PointerChange::move, to);
    host.sendPointer(PointerChange::up, to);
    host.pump();
  }
  // The modifier is released only after the work returns, so whatever the work sends arrives with
  // the key held.
  void withKey(const LogicalKeyboardKey& modifier, const std::function<void()>& work) {
    host.sendKey(KeyEventKind::down, modifier);
    work();
    host.sendKey(KeyEventKind::up, modifier);
  }
  // The shortcut travels through the key events and not through a call on the area, so a copy also
  // proves that the keyboard focus lets the area receive it.
  void copy() {
    withKey(keys::controlLeft, [&] { host.pressKey(keys::letter('c')); });
  }
};

// Half a pixel inside the left edge falls before the middle of the first letter, which puts the
// caret at offset 0.
Offset leftMiddle(const Rect& r) { return {r.left + 0.5, (r.top + r.bottom) / 2}; }
// This point lies 40 beyond the paragraph, so the area has to resolve a position outside the text
// to the end of that line.
Offset rightMiddle(const Rect& r) { return {r.right + 40, (r.top + r.bottom) / 2}; }

// Two paragraphs, a selectable text and a row of two texts and an excluded label, one under the other.
ViewRef answer(TextEditingController* field = nullptr, FocusNode* fieldNode = nullptr) {
  // The two texts in the row share a line and are copied with a space between them, while separate
  // rows are joined by a line break. "button" is excluded and must not turn up in a copy.
  ViewList rows{makeView<Text>("Alpha beta"), makeView<SizedBox>(std::nullopt, 10.0),
                makeView<SelectableText>("code line"), makeView<SizedBox>(std::nullopt, 10.0),
                makeView<Row>(ViewList{makeView<Text>("Gamma"), makeView<SizedBox>(12.0, std::nullopt),
                                       makeView<Text>("delta"), makeView<SizedBox>(12.0, std::nullopt),
                                       makeView<SelectionExcluded>(makeView<Text>("button"))})};
  // The field and its node go together: fieldNode is dereferenced whenever a field is given.
  if (field)
    rows.push_back(
        makeView<SizedBox>(200.0, 30.0, std::make_shared<EditableText>(*field, *fieldNode, TextStyle{})));
  FlexConfig start;
  // Start alignment gives the rows a common left edge. The arrow key test needs this, since Down
  // from the start of one paragraph must land at the start of the next.
  start.crossAxisAlignment = CrossAxisAlignment::start;
  auto column = std::make_shared<Column>(std::move(rows), start);
  return makeView<Align>(Alignment::topLeft(),
                         makeView<SelectionArea>(makeView<Padding>(EdgeInsets::all(10), column)));
}

TEST(SelectionArea, ADragSelectsAcrossParagraphsAndShiftClickExtendsIt) {
  Scene s;
  s.show(answer());
  // A known text goes in first, so that a copy that does nothing cannot pass on something left
  // there earlier.
  Clipboard::setData("before");
  s.drag(leftMiddle(s.rectOf("Alpha beta")), rightMiddle(s.rectOf("code line")));
  // Both paragraphs are covered whole: "Alpha beta" has 10 characters and "code line" has 9.
  EXPECT_EQ(s.selectionOf("Alpha beta"), (TextRange{0, 10}));
  EXPECT_EQ(s.selectionOf("code line"), (TextRange{0, 9}));
  EXPECT_EQ(s.selectionOf("Gamma"), std::nullopt);
  s.copy();
  EXPECT_EQ(Clipboard::getData(), "Alpha beta\ncode line");

  // Shift+click moves the far end and keeps where the drag began; texts on one line join with a space.
  s.withKey(keys::shiftLeft, [&] { s.host.tap(rightMiddle(s.rectOf("delta"))); });
  s.copy();
  EXPECT_EQ(Clipboard::getData(), "Alpha beta\ncode line\nGamma delta");

  // A drag upwards selects the same text from its other end.
  s.drag(rightMiddle(s.rectOf("code line")), leftMiddle(s.rectOf("Alpha beta")));
  // The clipboard still holds the three-line text here, so the shorter result shows that this copy
  // took place.
  s.copy();
  EXPECT_EQ(Clipboard::getData(), "Alpha beta\ncode line");

  // A plain click leaves nothing selected: Control+C then copies nothing.
  s.host.tap(leftMiddle(s.rectOf("Gamma")));
  s.host.pump();
  EXPECT_EQ(s.selectionOf("Alpha beta"), std::nullopt);
  // The expected text is what the previous copy left. Had the empty selection been copied, it
  // would have been replaced.
  s.copy();
  EXPECT_EQ(Clipboard::getData(), "Alpha beta\ncode line");
}

TEST(SelectionArea, ShiftAndTheArrowKeysMoveTheFarEndControlASelectsAll) {
  Scene s;
  s.show(answer());
  s.host.tap(leftMiddle(s.rectOf("Alpha beta")));
  // The tap puts the fixed end at offset 0, and five steps to the right take the far end to 5,
  // which covers "Alpha".
  s.withKey(keys::shiftLeft, [&] {
    for (int i = 0; i < 5; ++i) s.host.pressKey(keys::arrowRight);
  });
  s.copy();
  EXPECT_EQ(Clipboard::getData(), "Alpha");
  EXPECT_EQ(s.selectionOf("Alpha beta"), (TextRange{0, 5}));

  // Down goes to the next paragraph's line at the same place, Left steps back one letter.
  s.host.tap(leftMiddle(s.rectOf("Alpha beta")));
  // Down moves the far end from offset 0 of the first paragraph to offset 0 of "code line", and
  // two steps right take it to 2, hence "co" on the second line.
  s.withKey(keys::shiftLeft, [&] {
    s.host.pressKey(keys::arrowDown);
    s.host.pressKey(keys::arrowRight);
    s.host.pressKey(keys::arrowRight);
  });
  s.copy();
  EXPECT_EQ(Clipboard::getData(), "Alpha beta\nco");
  // Left takes the far end from 2 to 1 in "code line", then Up takes it back into the first
  // paragraph, so the second one loses its range.
  s.withKey(keys::shiftLeft, [&] {
    s.host.pressKey(keys::arrowLeft);
    s.host.pressKey(keys::arrowUp);
  });
  EXPECT_EQ(s.selectionOf("code line"), std::nullopt);

  s.withKey(keys::controlLeft, [&] { s.host.pressKey(keys::letter('a')); });
  s.copy();
  EXPECT_EQ(Clipboard::getData(), "Alpha beta\ncode line\nGamma delta");
}

TEST(SelectionArea, TheContextMenuCopiesAndSelectsAll) {
  Scene s;
  s.show(answer());
  Clipboard::setData("before");
  s.drag(leftMiddle(s.rectOf("Gamma")), rightMiddle(s.rectOf("delta")));
  // The secondary press lands inside the selection and must leave it alone, because the menu's
  // copy entry is expected to take both words.
  s.host.sendPointer(PointerChange::down, leftMiddle(s.rectOf("Gamma")), kSecondaryButton);
  s.host.sendPointer(PointerChange::up, leftMiddle(s.rectOf("Gamma")), kSecondaryButton);
  // The menu needs time and frames before its entries are laid out and rectOf can find them.
  s.settle();
  s.host.tap(s.rectOf(kSelectionMenuCopy).center());
  s.settle();
  EXPECT_EQ(Clipboard::getData(), "Gamma delta");

  s.host.sendPointer(PointerChange::down, leftMiddle(s.rectOf("Gamma")), kSecondaryButton);
  s.host.sendPointer(PointerChange::up, leftMiddle(s.rectOf("Gamma")), kSecondaryButton);
  s.settle();
  s.host.tap(s.rectOf(kSelectionMenuSelectAll).center());
  s.settle();
  EXPECT_EQ(s.selectionOf("Alpha beta"), (TextRange{0, 10}));
  EXPECT_EQ(s.selectionOf("delta"), (TextRange{0, 5}));
}

// In a list, a mouse drag selects and leaves the list where it was.
TEST(SelectionArea, MouseDragsInAListSelectInsteadOfScrolling) {
  Scene s;
  auto controller = std::make_shared<ScrollController>();
  // Forty rows of 30 make 1200 of content in a 300 high window, so this list has room to scroll.
  ViewList items;
  for (int i = 0; i < 40; ++i)
    items.push_back(makeView<SizedBox>(std::nullopt, 30.0, makeView<Text>("item " + std::to_string(i))));
  // The builder keeps a share of the rows, so they live as long as it may ask for them.
  auto shown = std::make_shared<ViewList>(std::move(items));
  auto list =
      ListView::builder([shown](BuildContext&, int i) { return (*shown)[size_t(i)]; }, int(shown->size()));
  list->controller = controller;
  s.show(makeView<SelectionArea>(list));
  s.drag(leftMiddle(s.rectOf("item 1")), rightMiddle(s.rectOf("item 4")));
  EXPECT_EQ(controller->offset(), 0);
  s.copy();
  EXPECT_EQ(Clipboard::getData(), "item 1\nitem 2\nitem 3\nitem 4");
}

TEST(SelectionArea, AFieldInsideKeepsTheFocusItsPressGaveItUntilTextIsPressed) {
  Scene s;
  TextEditingController text;
  FocusNode node{"field"};
  s.show(answer(&text, &node));
  // The field is the last row, 30 high, and begins where the row of texts ends, so 20 below
  // "delta" is inside it. With the padding of 10, x = 20 is 10 in from its left edge.
  const Offset fieldAt{20, s.rectOf("delta").bottom + 20};
  s.host.tap(fieldAt);
  s.host.pump();
  EXPECT_TRUE(node.hasPrimaryFocus());
  // A drag over the text then takes the keys from the field, so Control+C copies the selection.
  s.drag(leftMiddle(s.rectOf("Alpha beta")), rightMiddle(s.rectOf("Alpha beta")));
  EXPECT_FALSE(node.hasPrimaryFocus());
  s.copy();
  EXPECT_EQ(Clipboard::getData(), "Alpha beta");
}

// A picture with no text of its own between two paragraphs: the copy carries its source, in its place.
TEST(SelectionArea, AnAtomCopiesItsTextInItsPlace) {
  Scene s;
  FlexConfig start;
  start.crossAxisAlignment = CrossAxisAlignment::start;
  s.show(makeView<Align>(
      Alignment::topLeft(),
      makeView<SelectionArea>(std::make_shared<Column>(
          ViewList{makeView<Text>("The sum:"), makeView<SelectionAtom>("$$x^2$$", makeView<SizedBox>(60.0, 20.0)),
                   makeView<Text>("Done.")},
          start))));
  // The drag starts and ends in real paragraphs, so the atom is selected only because it lies
  // between them.
  s.drag(leftMiddle(s.rectOf("The sum:")), rightMiddle(s.rectOf("Done.")));
  s.copy();
  EXPECT_EQ(Clipboard::getData(), "The sum:\n$$x^2$$\nDone.");
  // Shift+Left from the end steps back over "Done." and then over the atom as one unit.
  for (int i = 0; i < 6; ++i) s.withKey(keys::shiftLeft, [&] { s.host.pressKey(keys::arrowLeft); });
  // "Done." has five letters; the sixth press crosses the break before it, which leaves the atom
  // whole and still selected.
  s.copy();
  EXPECT_EQ(Clipboard::getData(), "The sum:\n$$x^2$$");
  // One press drops all seven characters of the atom's text, as no position exists inside it.
  s.withKey(keys::shiftLeft, [&] { s.host.pressKey(keys::arrowLeft); });
  s.copy();
  EXPECT_EQ(Clipboard::getData(), "The sum:");
}

// After a copy the keys are the area's; text typed then goes back to the field they came from.
TEST(SelectionArea, TextTypedAfterACopyLandsInTheFieldTheKeysCameFrom) {
  Scene s;
  TextEditingController text;
  FocusNode node{"field"};
  s.show(answer(&text, &node));
  s.host.tap({20, s.rectOf("delta").bottom + 20});
  s.host.pump();
  // The trailing space shows later that the returning text is added at the caret and does not
  // replace what was typed before.
  s.host.sendText("Hi ");
  s.drag(leftMiddle(s.rectOf("Alpha beta")), rightMiddle(s.rectOf("Alpha beta")));
  s.copy();
  EXPECT_FALSE(node.hasPrimaryFocus());
  // This first text arrives while the field is without focus. It has to be accepted and delivered
  // as well as bring the focus back, or the field would read "Hi here".
  EXPECT_TRUE(s.host.sendText("t"));
  s.host.sendText("here");
  s.host.pump();
  EXPECT_TRUE(node.hasPrimaryFocus());
  EXPECT_EQ(text.text(), "Hi there");
  EXPECT_EQ(Clipboard::getData(), "Alpha beta");
}

// Keys that came to the area from no field (the focus had gone): typing goes where the owner says.
TEST(SelectionArea, TextTypedWithNoFieldToGoBackToGoesWhereTheOwnerSays) {
  Scene s;
  TextEditingController text;
  FocusNode node{"composer"};
  FlexConfig start;
  start.crossAxisAlignment = CrossAxisAlignment::start;
  auto area = std::make_shared<SelectionArea>(makeView<Text>("Alpha beta"));
  // The callback only moves the focus; the typed text must still reach the field by itself. The
  // node is captured by reference and has to outlive any call.
  area->focusTyping = [&node] { node.requestFocus(); };
  s.show(makeView<Align>(
      Alignment::topLeft(),
      std::make_shared<Column>(
          ViewList{area, makeView<SizedBox>(200.0, 30.0, std::make_shared<EditableText>(text, node, TextStyle{}))},
          start)));
  // No field has been focused before this drag, so the area has none to return to and must use
  // focusTyping.
  s.drag(leftMiddle(s.rectOf("Alpha beta")), rightMiddle(s.rectOf("Alpha beta")));
  s.copy();
  EXPECT_EQ(Clipboard::getData(), "Alpha beta");
  // Both letters are sent in one go while the area holds the keys, so nothing typed may be lost in
  // the change of focus.
  s.host.sendText("ok");
  s.host.pump();
  EXPECT_TRUE(node.hasPrimaryFocus());
  EXPECT_EQ(text.text(), "ok");
}

}  // namespace selection_area_test
}  // namespace quillon
