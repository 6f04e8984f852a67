/*
 * Runs structural edits over documents kept as indented text, where a child sits two spaces deeper
 * than its parent, and compares the whole resulting text. Elements are addressed by the offset of
 * their first character, which the tests look up in the same string they pass to the edit. Each
 * edit returns new text, so one constant document can serve several checks in a row. Refused edits
 * are checked by their exact message. The last test leaves documents aside and covers the text
 * form of padding values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/core/edit/padding_directive.h"
#include "editor/core/edit/structural_edit_error.h"
#include "editor/core/edit/tovik_structural_edit.h"

namespace tovik::editor {
namespace edit_tree_test {

using Edit = TovikStructuralEdit;

// Gives the offset of the first match, so the needle must be specific enough: "Text" would hit
// "TextField" before "Text x". The match is past the indentation: in the reparent document "Row"
// is at 34, after 7 + 11 + 14 characters of earlier lines and two spaces. A missing needle fails
// the test but still returns, as -1.
std::int64_t at(const std::string& text, const std::string& needle) {
  auto found = text.find(needle);
  EXPECT_NE(found, std::string::npos) << needle;
  return static_cast<std::int64_t>(found);
}

// An edit that succeeds yields "(no error)", so a missing refusal shows up as a plain text
// mismatch. Exceptions of other types pass through and fail the test.
std::string errorOf(const std::function<void()>& edit) {
  try {
    edit();
  } catch (const StructuralEditError& error) {
    return error.message();
  }
  return "(no error)";
}

TEST(StructuralEditTree, ReorderMovesChunksWithTheirCommentsAndBlankLines) {
  const std::string doc =
      "Column\n"
      "  // first\n"
      "  Text a\n"
      "\n"
      "  Text b\n"
      "  Text c";
  // The arguments are the index to move, the parent's offset and the target index. A chunk is the
  // comment above an element, the element and the blank line after it. Moving the first chunk to
  // the end therefore leaves its blank line last, which is why the result ends in a newline that
  // the input did not have.
  EXPECT_EQ(Edit::reorderChildren(doc, 0, 0, 2), "Column\n  Text b\n  Text c\n  // first\n  Text a\n");
  EXPECT_EQ(Edit::reorderChildren(doc, 2, 0, 0), "Column\n  Text c\n  // first\n  Text a\n\n  Text b");
  // Equal indices return the text as it is, even with an offset past its end.
  EXPECT_EQ(Edit::reorderChildren("garbage", 1, 99, 1), "garbage");
  // The number of children is checked before the range: index 1 is out of range here too, but the
  // message is about the count.
  EXPECT_EQ(errorOf([] { (void)Edit::reorderChildren("Column\n  Text a\n", 0, 0, 1); }),
            "element has fewer than two reorderable children");
  EXPECT_EQ(errorOf([&] { (void)Edit::reorderChildren(doc, 0, 0, 3); }), "index out of range (from=0 to=3, n=3)");
}

TEST(StructuralEditTree, ReparentReindentsWrapsAndRemovesTheWrapperItEmptied) {
  const std::string doc =
      "Column\n"
      "  Expanded\n"
      "    TextField\n"
      "  Row\n"
      "    Text x\n"
      "  Expanded\n";
  // Index 1 is the place after "Text x" in Row. TextField gains an Expanded of its own inside a
  // Row, while the Expanded it came from has no child left and is dropped. In the Column below,
  // the same element goes in without a wrapper.
  std::string moved = Edit::reparent(doc, 1, at(doc, "Row"), at(doc, "TextField"));
  // The emptied wrapper goes; the other empty one is left alone.
  EXPECT_EQ(moved, "Column\n  Row\n    Text x\n    Expanded\n      TextField\n  Expanded\n");
  std::string intoColumn = Edit::reparent(doc, 0, 0, at(doc, "TextField"));
  EXPECT_EQ(intoColumn, "Column\n  TextField\n  Row\n    Text x\n  Expanded\n");
  // "Text x" lies inside Row, so the move would cut the subtree off from the document.
  EXPECT_EQ(errorOf([&] { (void)Edit::reparent(doc, 0, at(doc, "Text x"), at(doc, "Row")); }),
            "cannot reparent an element into itself or its own subtree");
  EXPECT_EQ(errorOf([&] { (void)Edit::reparent(doc, 5, at(doc, "Row"), at(doc, "TextField")); }),
            "index out of range (index=5, childCount=1)");
  // Offset 3 falls in the middle of the word "Column"; an offset has to hit the start of an
  // element.
  EXPECT_EQ(errorOf([&] { (void)Edit::reparent(doc, 0, 3, at(doc, "TextField")); }),
            "no parent element at sourceOffset 3");
}

TEST(StructuralEditTree, ListViewMovedIntoAColumnIsWrapped) {
  const std::string doc = "Row\n  Column\n    Text a\n  ListView\n";
  // The wrapper depends on both the parent and the moved element: the ListView stood bare in the
  // Row and gets an Expanded on its way into the Column.
  EXPECT_EQ(Edit::reparent(doc, 1, at(doc, "Column"), at(doc, "ListView")),
            "Row\n  Column\n    Text a\n    Expanded\n      ListView\n");
}

TEST(StructuralEditTree, DuplicateCopiesTheSubtreeWithoutItsComments) {
  const std::string doc = "Column\n  // note\n  Row\n    Text a\n  Text b";
  // The copy goes right behind the original's whole subtree, and "// note" stays single.
  EXPECT_EQ(Edit::duplicate(doc, at(doc, "Row")), "Column\n  // note\n  Row\n    Text a\n  Row\n    Text a\n  Text b");
  // The source is the last line and has no newline, so the edit has to put one between the two and
  // still end the text without one.
  EXPECT_EQ(Edit::duplicate(doc, at(doc, "Text b")), "Column\n  // note\n  Row\n    Text a\n  Text b\n  Text b");
  EXPECT_EQ(Edit::duplicateInto(doc, 0, at(doc, "Text b"), at(doc, "Text a")),
            "Column\n  // note\n  Row\n    Text a\n      Text b\n  Text b");
  // Copying Row into itself is allowed, unlike moving it, because the original stays in place. The
  // copy is taken from the subtree as it was, so it does not contain itself.
  EXPECT_EQ(Edit::duplicateInto(doc, 1, at(doc, "Row"), at(doc, "Row")),
            "Column\n  // note\n  Row\n    Text a\n    Row\n      Text a\n  Text b");
}

TEST(StructuralEditTree, DeleteTakesTheCommentsAndTheEmptiedWrapper) {
  const std::string doc = "Stack\n  Positioned left:1\n    // pin\n    Icon pin\n  Text a\n";
  // Removing the icon takes "// pin" along and leaves Positioned without a child, so that line
  // goes as well. The next check deletes a sibling, which leaves the filled Positioned alone.
  EXPECT_EQ(Edit::deleteElement(doc, at(doc, "Icon")), "Stack\n  Text a\n");
  EXPECT_EQ(Edit::deleteElement(doc, at(doc, "Text a")), "Stack\n  Positioned left:1\n    // pin\n    Icon pin\n");
  // Called directly, the cleanup removes childless wrappers wherever they came from, whereas
  // reparent spares those that were empty before the move.
  EXPECT_EQ(Edit::removeEmptyWrappers("Column\n  Expanded\n  Flexible\n  Text a\n"), "Column\n  Text a\n");
}

TEST(StructuralEditTree, StackPositionRewritesOrWraps) {
  const std::string inside = "Stack\n  Positioned left:1 top:2 width:30 height:{h} right:0\n    Icon x\n";
  // An existing Positioned is rewritten in place: left and top are replaced, the numeric width
  // stays, and height:{h} and right are dropped. Numbers get at most one decimal, and halves round
  // up: 12.0 becomes 12 and 7.25 becomes 7.3. Since 7.25 is exact in binary, formatting that
  // rounds halves to even would give 7.2.
  EXPECT_EQ(Edit::setStackPosition(inside, at(inside, "Icon"), 12.0, 7.25),
            "Stack\n  Positioned left:12 top:7.3 width:30\n    Icon x\n");
  const std::string bare = "Stack\n  // the icon\n  Icon x\n    Text y\n";
  // The new wrapper goes between the comment and the icon, so the comment now stands above
  // Positioned, and the icon's whole subtree moves two spaces deeper.
  EXPECT_EQ(Edit::setStackPosition(bare, at(bare, "Icon"), 4, 5),
            "Stack\n  // the icon\n  Positioned left:4 top:5\n    Icon x\n      Text y\n");
}

TEST(StructuralEditTree, PaddingLineIsFoundOnlyTwoSpacesDeep) {
  const std::string doc = "Column\n  Text a\n  Text b\n";
  std::string padded = Edit::setPadding(doc, "all 8", 0);
  EXPECT_EQ(padded, "Column\n  #padding all 8\n  Text a\n  Text b\n");
  EXPECT_EQ(Edit::readPadding(padded, 0), "all 8");
  // A second call replaces the existing line; an element keeps a single padding line.
  EXPECT_EQ(Edit::setPadding(padded, "only top:2", 0), "Column\n  #padding only top:2\n  Text a\n  Text b\n");
  const std::string deep = "Text a\n      #padding all 4\n";
  // The directive here is six spaces deep where a child of "Text a" would have two, so it does not
  // count as that element's padding.
  EXPECT_EQ(Edit::readPadding(deep, 0), std::nullopt);
}

TEST(PaddingDirective, ParseAndFormat) {
  struct ParseCase {
    std::optional<std::string> text;
    PaddingInsets insets;
  };
  // The insets are in the order left, top, right, bottom, so "symmetric vertical:6" gives {0, 6,
  // 0, 6}. Parsing does not fail: a missing or unreadable number such as "top:x" counts as 0, an
  // unknown form gives zero insets, and extra words and spaces are skipped.
  const ParseCase parses[] = {
      {std::nullopt, {}},
      {"all 8", {8, 8, 8, 8}},
      {"symmetric vertical:6", {0, 6, 0, 6}},
      {"only left:3 word", {3, 0, 0, 0}},
      {"fromLTRB 1 2", {1, 2, 0, 0}},
      {"weird 1 2 3 4", {}},
      {"  only   top:x  bottom:1.5 ", {0, 0, 0, 1.5}},
  };
  for (const auto& c : parses) EXPECT_EQ(parsePaddingDirective(c.text), c.insets) << c.text.value_or("(none)");
  // The shortest form that fits wins: four equal sides give "all", equal opposite sides give
  // "symmetric", and the rest gives "only" with the sides that are not 0. Four zeros are equal
  // sides, hence "all 0" and not an empty "only".
  EXPECT_EQ(formatPaddingDirective({8, 8, 8, 8}), "all 8");
  EXPECT_EQ(formatPaddingDirective({4, 8, 4, 8}), "symmetric horizontal:4 vertical:8");
  EXPECT_EQ(formatPaddingDirective({0, 2, 0, 0}), "only top:2");
  EXPECT_EQ(formatPaddingDirective({0, 0, 0, 0}), "all 0");
}

}  // namespace edit_tree_test
}  // namespace tovik::editor
