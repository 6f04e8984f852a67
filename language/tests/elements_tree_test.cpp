/*
 * Checks the element tree's text form, its deep copies, its guard against changes during a visit,
 * and macro lookup across documents. Copies are compared with their source through text dumps,
 * then through pointers, since equal dumps alone would not show that the nodes are separate. Macro
 * uses exercise the same copying from the parser's side: `$M` yields a copy of what `@M` defines.
 */
#include <gtest/gtest.h>

#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/tests/parser_test_support.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::language {
namespace {

using testing::dumpInto;

// The dump starts at depth 0 whatever the element's real depth, so subtrees from different places
// can be compared.
std::string dumpOne(const TovikElement& element) {
  std::string out;
  dumpInto(out, element, 0);
  return out;
}

TEST(ElementsTree, ToString) {
  // Unnamed values print under their index, as in `0: "hi"`, and the bare word null prints as the
  // text "null".
  auto root = TovikElementParser::fromString("Text hi size: 12\nCol{Item}\nBare\n$Use n: null");
  EXPECT_EQ(root->children[0]->toString(), "[Text] params: {0: \"hi\", size: 12}");
  EXPECT_EQ(root->children[1]->toString(), "[Col[]{Item}]");
  EXPECT_EQ(root->children[2]->toString(), "[Bare]");
  EXPECT_EQ(root->children[3]->toString(), "[$Use] params: {n: \"null\"}");
}

TEST(ElementsTree, CloneCopiesDeeply) {
  auto root = TovikElementParser::fromString(
      "@Body\n  Col\n    A x: 1\n      #deco c: red\n    B\n    C child\n  ");
  auto& definition = static_cast<TovikMacrosElement&>(*root->children[0]);
  // The context is filled while the copy is made, so slot and lastContainer can be read only after
  // clone returns.
  CloneContext context;
  auto host = std::make_shared<TovikSingleElement>();
  host->root = root.get();
  auto copy = definition.child->clone(context, host.get());
  EXPECT_EQ(dumpOne(*copy), dumpOne(*definition.child));
  // Each side is reached separately: origin links the copy back to the definition's child, while
  // parent and level come from the host.
  EXPECT_EQ(copy->origin().lock(), definition.child);
  EXPECT_EQ(copy->parent, host.get());
  EXPECT_EQ(copy->level, host->level + 1);
  // The third line, marked `child`, becomes the slot; it is also the last container copied.
  ASSERT_NE(context.slot, nullptr);
  EXPECT_EQ(context.slot->toString(), "[C] child");
  EXPECT_EQ(context.lastContainer, context.slot);
  // Object parameters are copies with the copy as their parent.
  auto& a = static_cast<TovikSingleElement&>(*static_cast<TovikMultiElement&>(*copy).children[0]);
  // An object parameter is not among the children, so it is checked apart: sharing it would leave
  // both trees pointing at one element with one parent.
  auto* deco = a.params.find("deco")->objectPtr<TovikElement>();
  auto* original = static_cast<TovikSingleElement&>(*static_cast<TovikMultiElement&>(*definition.child).children[0])
                       .params.find("deco")
                       ->objectPtr<TovikElement>();
  EXPECT_NE(deco, original);
  EXPECT_EQ(deco->parent, &a);
}

TEST(ElementsTree, CloneChainFindsItsLast) {
  // Lines under Chain nest instead of standing side by side: A holds B, and B holds C.
  auto root = TovikElementParser::fromString("@M\n  Chain\n    A\n    B\n    C\n$M\n$M");
  const std::string expected = "[Macros]\n  [Chain]\n    [A]\n      [B]\n        [C]\n";
  EXPECT_EQ(dumpOne(*root->children[1]), expected);
  // last must point at C inside this copy. If it still pointed into the definition, the child
  // added below would land there.
  auto& chainCopy = static_cast<TovikChainElement&>(*static_cast<TovikSingleChildElement&>(*root->children[1]).child);
  ASSERT_NE(chainCopy.last, nullptr);
  EXPECT_EQ(chainCopy.last->toString(), "[C]");
  chainCopy.addChild(std::make_shared<TovikSingleElement>());
  // The new element has become last, so its parent is the former last, C.
  EXPECT_EQ(chainCopy.last->parent->toString(), "[C]");
}

TEST(ElementsTree, CloneErrors) {
  auto root = TovikElementParser::fromString("import a\nText\n");
  CloneContext context;
  // A clone that succeeds is reported as a failure, and an exception of another type is not caught
  // here.
  auto expectError = [&](const TovikElement& element, const char* message) {
    try {
      element.clone(context, root.get());
      ADD_FAILURE() << message;
    } catch (const TovikCloneError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  };
  expectError(*root, "Root element not cloning");
  expectError(*root->children[0], "Import element not cloning");
  // An unmounted element can be cloned, as the tests above show; mounting is what makes this one
  // refuse.
  root->children[1]->setMountedToWidgetTree();
  expectError(*root->children[1], "Object can't deep cloned");
}

TEST(ElementsTree, VisitDetectsConcurrentModification) {
  auto root = TovikElementParser::fromString("A\nB\n");
  // The callback adds to the list being walked, and the visit must throw rather than carry on over
  // changed children.
  EXPECT_THROW(root->visitChildElements([&](const TovikElementPtr&) {
    root->addChild(std::make_shared<TovikSingleElement>());
  }),
               TovikConcurrentModificationError);
}

TEST(ElementsTree, MacroLookupGoesUpToImportingRoots) {
  auto outer = TovikElementParser::fromString("@Card\n  Text\n");
  // inner gets outer as a plain pointer, so outer has to outlive it. $Card is not defined in
  // inner, and the search goes on in outer.
  auto inner = TovikElementParser::fromString("$Card\n", nullptr, outer.get());
  EXPECT_EQ(dumpOne(*inner->children[0]), "[Macros]\n  [Text]\n");
  // Lookup returns the definition itself, while the use in inner holds a copy. The name is passed
  // with its @.
  EXPECT_EQ(inner->children[0]->getMacrosElement("@Card"), outer->children[0].get());
  EXPECT_EQ(inner->getMacrosElement("@None"), nullptr);
}

}  // namespace
}  // namespace tovik::language
