/*
 * Compiles single dialog, banner and snack bar elements and inspects the node tree they produce,
 * without rendering a page. Children are sorted into places by their `id`, so the tests look
 * mainly at the position of a child in the result and at the styles given to that place. Layout
 * depends on the number and kind of children, for example on how many actions a dialog has.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace dialogs_test {

// Returns a marker instead of failing when the style is not set, so a test can assert that a style
// is absent with the same comparison it uses for values.
std::string dialogStyle(const WebNode& node, const std::string& name) {
  const std::string* value = node.styles.find(name);
  return value ? *value : "<none>";
}

// Compiles just the first element of the text. The compiler and the document stay in the struct
// next to the node, so all three last as long as the test uses them.
struct Shown {
  explicit Shown(const std::string& text) : doc(text) { node = compiler.compileElement(doc.first()); }
  // `at()` throws for a missing child, so a wrong tree ends the test with an exception instead of
  // reading past the end.
  const WebNode& child(std::size_t index) const { return *node->children.at(index); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr node;
};

TEST(CompileDialogs, AlertDialogCardOrdersTitleContentExtrasAndActions) {
  // The children are deliberately out of order: action, extra, content, title, action. Their order
  // in the card must come from their ids, not from the document.
  Shown dialog(
      "AlertDialog\n  TextButton id: action\n    Text \"OK\"\n  Text \"extra\"\n  Text \"Body\" id: "
      "content\n  Text "
      "\"Title\" id: title\n  TextButton id: action\n    Text \"Cancel\"\n");
  ASSERT_TRUE(dialog.node);
  EXPECT_EQ(dialogStyle(*dialog.node, "position"), "fixed");
  EXPECT_EQ(dialogStyle(*dialog.node, "background"), "<none>");
  const WebNode& card = dialog.child(0);
  EXPECT_EQ(dialogStyle(card, "border-radius"), "28px");
  // Five children become four entries, because both actions share the last one, a row aligned to
  // the right end.
  ASSERT_EQ(card.children.size(), 4u);
  EXPECT_EQ(*card.children[0]->text, "Title");
  EXPECT_EQ(*card.children[1]->text, "Body");
  EXPECT_EQ(dialogStyle(*card.children[1], "color"), "rgba(0,0,0,0.6)");
  EXPECT_EQ(*card.children[2]->text, "extra");
  EXPECT_EQ(dialogStyle(*card.children[3], "justify-content"), "flex-end");
  EXPECT_EQ(card.children[3]->children.size(), 2u);

  Shown bare("SimpleDialog\n  Text \"T\" id: title\n  Text \"one\"\n  Text \"two\"\n");
  // Title and plain children follow each other in document order, and no row for actions is added.
  ASSERT_EQ(bare.child(0).children.size(), 3u);
  EXPECT_EQ(*bare.child(0).children[2]->text, "two");
}

TEST(CompileDialogs, CupertinoDialogsLayTwoActionsInARowOnlyOutsideASheet) {
  struct Case {
    const char* name;
    int actions;
    const char* direction;
    const char* width;
  };
  // Two actions fit side by side in an alert, and a third turns the row into a column. A sheet
  // stacks even two, and it is 320px wide instead of 270px.
  const std::vector<Case> cases = {{"CupertinoAlertDialog", 2, "row", "270px"},
                                   {"CupertinoAlertDialog", 3, "column", "270px"},
                                   {"CupertinoActionSheet", 2, "column", "320px"}};
  for (const auto& entry : cases) {
    std::string text = std::string(entry.name) + "\n";
    for (int i = 0; i < entry.actions; ++i) text += "  CupertinoDialogAction id: action\n    Text \"a\"\n";
    Shown dialog(text);
    // With neither title nor content the block of actions is the sole child, which is why
    // `child(0)` is that block here.
    ASSERT_EQ(dialog.node->children.size(), 1u) << text;
    const WebNode& actions = dialog.child(0);
    EXPECT_EQ(dialogStyle(actions, "flex-direction"), entry.direction) << text;
    EXPECT_EQ(dialogStyle(*dialog.node, "width"), entry.width) << text;
    // The dividing line is an inset shadow on the action itself, and the first action carries it
    // too.
    EXPECT_EQ(dialogStyle(*actions.children[0], "box-shadow"), "inset 0 0.5px 0 #c6c6c8");
  }
  Shown titled("CupertinoAlertDialog\n  Text \"T\" id: title\n");
  ASSERT_EQ(titled.node->children.size(), 2u);
  // The title lies one level deeper than the actions above, inside the first block of the dialog.
  EXPECT_EQ(dialogStyle(*titled.child(0).children[0], "font-weight"), "600");
}

TEST(CompileDialogs, BannerActionsWithoutHandlersLookDisabled) {
  Shown banner(
      "MaterialBanner\n  Text \"Note\" id: content\n  TextButton id: action\n    Text \"Later\"\n  "
      "TextButton id: "
      "action onPressed: \"navigate:/now\"\n    Text \"Now\"\n");
  ASSERT_EQ(banner.node->children.size(), 2u);
  EXPECT_EQ(dialogStyle(*banner.node, "box-shadow"), "inset 0 -1px 0 #e0e0e0");
  const WebNode& actions = banner.child(1);
  ASSERT_EQ(actions.children.size(), 2u);
  // "Later" has no `onPressed` and gets the faded colour. "Now" has a text as its handler,
  // `navigate:/now`, and that is enough to look enabled.
  EXPECT_EQ(dialogStyle(*actions.children[0], "color"), "rgba(0,0,0,0.38)");
  EXPECT_NE(dialogStyle(*actions.children[1], "color"), "rgba(0,0,0,0.38)");
  EXPECT_EQ(dialogStyle(*actions.children[1], "padding"), "8px 12px");
}

TEST(CompileDialogs, SnackBarFloatsAndShowsItsActionLabel) {
  Shown floating("SnackBar behavior: floating actionLabel: \"Undo\"\n  Text \"Saved\" id: content\n");
  // The rounded corners and the margin go with `behavior: floating`; the plain bar below has no
  // margin.
  EXPECT_EQ(dialogStyle(*floating.node, "border-radius"), "4px");
  EXPECT_EQ(dialogStyle(*floating.node, "margin"), "8px");
  // The label is a parameter and not a child, yet it becomes a second node after the content.
  // Without `actionLabel` that node is not created.
  ASSERT_EQ(floating.node->children.size(), 2u);
  EXPECT_EQ(*floating.child(1).text, "Undo");
  EXPECT_EQ(*floating.child(1).attributes.find("class"), "rtap");
  EXPECT_EQ(dialogStyle(floating.child(1), "color"), "#a5b4fc");

  Shown plain("SnackBar\n  Text \"Saved\" id: content\n");
  EXPECT_EQ(plain.node->children.size(), 1u);
  EXPECT_EQ(dialogStyle(*plain.node, "margin"), "<none>");
}

}  // namespace dialogs_test
}  // namespace tovik::web
