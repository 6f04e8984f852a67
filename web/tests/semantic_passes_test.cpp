/*
 * Checks the passes that give plain nodes a meaning after layout. inferSemanticTags changes the
 * tree in place, turning large texts into headings, a root into main and navigating buttons into
 * links, and returns the title it found, if any. Link targets go through a function from the
 * caller. A second pass lets the first images load without delay.
 */
#include "web/compile/semantic_passes.h"

#include <gtest/gtest.h>

#include <string>

namespace tovik::web {
namespace semantic_passes_test {

// An empty weight leaves font-weight unset, which differs from setting it to 400.
WebNodePtr sizedSpan(const std::string& text, const std::string& size, const std::string& weight = "") {
  auto span = makeNode("span");
  span->text = text;
  span->styles.set("font-size", size);
  if (!weight.empty()) span->styles.set("font-weight", weight);
  return span;
}

std::string asIs(const std::string& href) { return href; }

TEST(SemanticPasses, HeadingsLandmarksAndLinks) {
  auto root = makeNode("div");
  root->styles.set("display", "flex");
  root->styles.set("flex-direction", "column");
  root->children.push_back(sizedSpan("Big", "32px", "400"));
  root->children.push_back(sizedSpan("Sub", "24px", "700"));
  root->children.push_back(sizedSpan("Also", "24px", "bold"));
  root->children.push_back(sizedSpan("Small", "14px"));
  // The 32px text becomes h1 in spite of its weight of 400, and its text is the returned title. At
  // 24px both 700 and bold give h2, and the 14px text stays a span.
  EXPECT_EQ(SemanticPasses::inferSemanticTags(*root, asIs), "Big");
  EXPECT_EQ(root->tag, "main");
  EXPECT_EQ(root->children[0]->tag, "h1");
  EXPECT_EQ(root->children[1]->tag, "h2");
  EXPECT_EQ(root->children[2]->tag, "h2");
  EXPECT_EQ(root->children[3]->tag, "span");

  auto small = makeNode("div");
  small->children.push_back(sizedSpan("Quiet", "16px"));
  EXPECT_EQ(SemanticPasses::inferSemanticTags(*small, asIs), std::nullopt);
  // A text without letters gives no title, however large it is.
  auto digits = makeNode("div");
  digits->children.push_back(sizedSpan("42 %", "40px"));
  EXPECT_EQ(SemanticPasses::inferSemanticTags(*digits, asIs), std::nullopt);
  auto row = makeNode("div");
  row->children.push_back(sizedSpan("Left", "30px"));
  row->children.push_back(sizedSpan("Right", "30px"));
  // Two texts of the same 30px size leave no single title.
  EXPECT_EQ(SemanticPasses::inferSemanticTags(*row, asIs), std::nullopt);

  auto withNav = makeNode("div");
  withNav->children.push_back(makeNode("nav"));
  auto button = makeNode("button");
  button->attributes.set("type", "button");
  // The address is taken out of this exact script form: /about is passed to the function, which
  // returns /de/about for the href. The onclick and type attributes go, since a link needs
  // neither.
  button->attributes.set("onclick", "location.href=(window.TOVIK_PREFIX||'')+'/about'");
  withNav->children.push_back(std::move(button));
  withNav->children.push_back(makeNode("img"));
  SemanticPasses::inferSemanticTags(*withNav, [](const std::string& href) { return "/de" + href; });
  // The tree already holds a nav, and here the root keeps its div instead of becoming main.
  EXPECT_EQ(withNav->tag, "div");
  EXPECT_EQ(withNav->children[1]->tag, "a");
  EXPECT_EQ(*withNav->children[1]->attributes.find("href"), "/de/about");
  EXPECT_FALSE(withNav->children[1]->attributes.contains("onclick"));
  EXPECT_FALSE(withNav->children[1]->attributes.contains("type"));
  // The image had no alt attribute and gets an empty one.
  EXPECT_EQ(*withNav->children[2]->attributes.find("alt"), "");
}

TEST(SemanticPasses, OnlyTheFirstThreeImagesLoadAtOnce) {
  auto root = makeNode("div");
  for (int i = 0; i < 4; ++i) {
    auto image = makeNode("img");
    image->attributes.set("loading", "lazy");
    root->children.push_back(std::move(image));
  }
  // Of the four lazy images, the third, at index 2, loses the attribute and the fourth keeps it.
  SemanticPasses::eagerFirstImages(*root);
  EXPECT_FALSE(root->children[2]->attributes.contains("loading"));
  EXPECT_TRUE(root->children[3]->attributes.contains("loading"));
}

}  // namespace semantic_passes_test
}  // namespace tovik::web
