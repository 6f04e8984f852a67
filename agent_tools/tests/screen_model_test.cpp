/*
 * Pins how facts in JSON become a ScreenModel and how the model then answers questions about its
 * tree. Tests pass inline JSON through screenModelOf, then read back decoded fields and parent,
 * child, fill and transform queries, or expect a ScreenFactsError. Together they fix the line
 * between a value that is missing, which gets a default, and one of the wrong type, which is
 * refused. Ids need not be unique, so the last test makes parent links form a loop.
 */
#include "agent_tools/vision/screen_model.h"

#include <gtest/gtest.h>

#include "base/json/json.h"

namespace tovik::agent_tools {
namespace screen_model_test {

ScreenModel screenModelOf(const char* facts) { return ScreenModel::fromWire(base::parseJson(facts)); }

// Node 1 has no "p", so it hangs under node 0, the one listed before it, and takes over 'h' but
// not 'F' from the "hF" there. Node 3 gives -1 and becomes the second root beside node 0.
TEST(ScreenModelTest, ParentsDefaultToThePreviousNodeAndOnlyHiddenOffstageAndTransformPassDown) {
  const ScreenModel model = screenModelOf(R"({"v": 1, "root": [393, 852], "n": [
      {"i": 0, "n": "Column", "w": 393, "h": 852, "f": "hF"},
      {"i": 1, "n": "Text", "w": 10, "h": 5, "t": "a", "s": ["tovik/main.tovik", 12, 20]},
      {"i": 2, "n": "Box", "p": 0, "w": 1, "h": 1, "f": "v"},
      {"i": 3, "n": "Box", "p": -1, "w": 1, "h": 1}]})");
  EXPECT_EQ(model.width, 393);
  EXPECT_EQ(model.height, 852);
  ASSERT_EQ(model.nodes.size(), 4u);
  EXPECT_EQ(model.nodes[1].parentId, 0);
  EXPECT_EQ(model.nodes[2].parentId, 0);
  EXPECT_EQ(model.nodes[0].flags, "hF");
  EXPECT_TRUE(model.nodes[1].hasFlag('h'));
  EXPECT_FALSE(model.nodes[1].hasFlag('F'));
  EXPECT_EQ(model.nodes[1].sourceFile, "tovik/main.tovik");
  EXPECT_EQ(model.nodes[1].sourceOffset, 12);
  EXPECT_EQ(model.nodes[3].parentId, std::nullopt) << "a negative parent is top level";
  ASSERT_EQ(model.roots().size(), 2u);
  ASSERT_EQ(model.childrenOf(model.nodes[0]).size(), 2u);
  // Children keep the order of the list: nodes 1 and 2 both sit under node 0, so index 1 is id 2.
  EXPECT_EQ(model.childrenOf(model.nodes[0])[1]->id, 2);
  EXPECT_TRUE(model.childrenOf(model.nodes[3]).empty());
}

TEST(ScreenModelTest, FieldsDecodeWithTheirTypesAndNullCountsAsMissing) {
  const ScreenModel model = screenModelOf(R"({"root": [10.9, 20.7], "target": "ios", "vh": 600, "dw": 1400,
      "dwn": 1, "lp": 2, "lpn": 0, "err": ["boom", 7], "nv": 3, "sh": 2, "shn": 1, "n": [
      {"i": 0, "n": null, "x": -3.7, "w": 5, "h": 6, "ic": "true", "ts": ["#000000"], "bg": "#FFFFFF", "cr": 2.3,
       "cl": [0, 0, 10, 10], "bw": 1.5, "br": 12, "ml": 2, "t2": ["b", "c"], "op": 50},
      {"i": 1, "ic": 1, "ts": [null, 15.6, 700], "s": [null, 4]},
      {"i": 2, "ic": true, "w": null, "p": null}]})");
  // Sizes and positions drop their fraction toward zero: 10.9 gives 10, and the x of -3.7 below
  // gives -3, where rounding down would give -4. Contrast and border width keep theirs.
  EXPECT_EQ(model.width, 10);
  EXPECT_EQ(model.height, 20);
  EXPECT_EQ(model.target, "ios");
  EXPECT_TRUE(model.isTouch());
  EXPECT_EQ(model.documentWidth, 1400);
  // An entry that is not text is turned into text here, so 7 becomes "7", while a number inside
  // "t2" is an error.
  EXPECT_EQ(model.scriptErrors, (std::vector<std::string>{"boom", "7"}));
  const ScreenFactNode& first = model.nodes[0];
  EXPECT_EQ(first.name, "?");
  EXPECT_EQ(first.x, -3);
  // The text "true" on node 0 and the number 1 on node 1 do not make an icon; the JSON value true
  // on node 2 does.
  EXPECT_FALSE(first.isIcon);
  // "ts" is read by position, with size second and weight third. Node 0 gives one entry, so its
  // size stays unset; node 1 has null first and still yields 15 and 700.
  EXPECT_FALSE(first.fontSize);
  EXPECT_EQ(first.contrast, 2.3);
  EXPECT_EQ(first.borderWidth, 1.5);
  EXPECT_EQ(first.moreTexts, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(first.clip, (std::vector<std::int64_t>{0, 0, 10, 10}));
  EXPECT_FALSE(model.nodes[1].isIcon);
  EXPECT_EQ(model.nodes[1].fontSize, 15);
  EXPECT_EQ(model.nodes[1].fontWeight, 700);
  // The two halves of "s" are independent: a null file leaves sourceFile unset while the offset 4
  // is kept.
  EXPECT_EQ(model.nodes[1].sourceOffset, 4);
  EXPECT_FALSE(model.nodes[1].sourceFile);
  EXPECT_TRUE(model.nodes[2].isIcon);
  EXPECT_FALSE(model.nodes[2].w);
  EXPECT_EQ(model.nodes[2].parentId, 1) << "a null parent counts as missing";
  EXPECT_TRUE(screenModelOf("{}").nodes.empty());
  EXPECT_EQ(screenModelOf("{}").width, 0);
}

// Each string carries one fault, and the failing one is printed. The id is stricter than the other
// numbers: missing, null and 1.5 are all refused, though a fractional width is merely cut. Empty
// "root" and "s" lists are refused too, so a list that is present must hold its entries.
TEST(ScreenModelTest, KeysOfTheWrongTypeAreErrors) {
  for (const char* facts :
       {R"({"root": 3})", R"({"root": []})", R"({"root": ["a", 2]})", R"({"n": {}})", R"({"n": [3]})",
        R"({"target": 1})", R"({"vh": "x"})", R"({"err": "x"})", R"({"n": [{"n": "Text"}]})", R"({"n": [{"i": null}]})",
        R"({"n": [{"i": 1.5}]})", R"({"n": [{"i": 0, "p": "1"}]})", R"({"n": [{"i": 0, "w": "1"}]})",
        R"({"n": [{"i": 0, "f": 1}]})", R"({"n": [{"i": 0, "t2": [1]}]})", R"({"n": [{"i": 0, "ts": [1]}]})",
        R"({"n": [{"i": 0, "ts": [null, "big"]}]})", R"({"n": [{"i": 0, "s": []}]})",
        R"({"n": [{"i": 0, "s": ["a", "b"]}]})", R"({"n": [{"i": 0, "cl": [0, "1"]}]})",
        R"({"n": [{"i": 0, "op": true}]})"}) {
    EXPECT_THROW(screenModelOf(facts), ScreenFactsError) << facts;
  }
}

// Node 1 repeats the #FFFFFF of its parent, node 0, so it adds no new fill. Node 3 follows the
// Transform node and node 5 follows a node flagged 'T', so both count as moved, one by its
// parent's name and one by its parent's flag. Node 3 has text, yet its 'v' flag leaves it without
// ink.
TEST(ScreenModelTest, QuestionsAboutFillsTransformsAndRepeatedIds) {
  const ScreenModel model = screenModelOf(R"({"n": [
      {"i": 0, "n": "Box", "bg": "#FFFFFF", "w": 9, "h": 9},
      {"i": 1, "n": "Box", "bg": "#FFFFFF", "w": 9, "h": 9},
      {"i": 2, "n": "Transform", "p": 0},
      {"i": 3, "n": "Text", "t": "x", "f": "v"},
      {"i": 4, "n": "Box", "p": 0, "f": "T"},
      {"i": 5, "n": "Box"}]})");
  EXPECT_FALSE(model.introducesFill(model.nodes[1]));
  EXPECT_TRUE(model.introducesFill(model.nodes[0])) << "a root";
  EXPECT_TRUE(model.movedByTransform(model.nodes[3]));
  EXPECT_TRUE(model.movedByTransform(model.nodes[5]));
  EXPECT_FALSE(model.movedByTransform(model.nodes[1]));
  EXPECT_FALSE(model.hasInk(model.nodes[3])) << "non-visual";
}

// B asks for parent 0 and gets C, the later holder of that id, while C's parent is B. Climbing
// from C therefore goes C, B, C and so on, and a walk with no stop would never return.
TEST(ScreenModelTest, ParentLinksThatCloseALoopEndEveryWalk) {
  const ScreenModel model = screenModelOf(R"({"n": [{"i": 0, "n": "A"}, {"i": 1, "n": "B", "p": 0},
      {"i": 0, "n": "C", "p": 1}]})");
  EXPECT_FALSE(model.movedByTransform(model.nodes[2]));
  EXPECT_EQ(model.parentOf(model.nodes[1])->name, "C") << "the later of two nodes with one id";
}

}  // namespace screen_model_test
}  // namespace tovik::agent_tools
