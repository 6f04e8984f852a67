/*
 * Checks three sources of page CSS: text-scale references with built-in fallbacks, style blocks
 * picked by the markers a page contains, and generated class names. They share no state, and the
 * tests compare exact texts or positions in the output.
 */
#include <gtest/gtest.h>

#include "web/ambient/material_text_scale.h"
#include "web/ambient/page_css_blocks.h"
#include "web/ambient/style_class_names.h"
#include "web/web_node.h"

namespace tovik::web {
namespace {

TEST(MaterialText, ReferencesFallBackToTheMaterialValues) {
  EXPECT_EQ(m3TextVar("bodyMedium", "size"), "var(--text-bodyMedium-size, 14px)");
  EXPECT_EQ(m3TextVar("displayLarge", "spacing"), "var(--text-displayLarge-spacing, -0.25px)");
  EXPECT_EQ(m3TextVar("labelLarge", "weight"), "var(--text-labelLarge-weight, 500)");
  EXPECT_EQ(m3TextVar("titleLarge", "spacing"), "var(--text-titleLarge-spacing, 0px)");
  // No number is written for this height, and `var()` accepts an empty fallback.
  EXPECT_EQ(m3TextVar("bodySmall", "height"), "var(--text-bodySmall-height, )");
}

TEST(MaterialText, ApplyKeepsWhatTheNodeHasAndIgnoresUnknownStyles) {
  WebNode node("span");
  node.styles.set("font-size", "20px");
  applyM3Text(node, "labelLarge");
  EXPECT_EQ(*node.styles.find("font-size"), "20px");
  EXPECT_EQ(*node.styles.find("font-weight"), "var(--text-labelLarge-weight, 500)");
  EXPECT_EQ(*node.styles.find("letter-spacing"), "var(--text-labelLarge-spacing, 0.1px)");

  WebNode other("span");
  applyM3Text(other, "caption");
  EXPECT_TRUE(other.styles.empty());
}

TEST(PageCssBlocks, MarkersAnywhereInThePageSelectBlocksInTheirOrder) {
  EXPECT_EQ(pageCssBlocks("", "", ""), "");
  const std::string checkbox = pageCssBlocks("<span class=\"rctl rctl-cb\"></span>", "", "");
  const auto base = checkbox.find(".rctl {");
  const auto box = checkbox.find(".rctl-cb .rctl-box");
  ASSERT_NE(base, std::string::npos);
  ASSERT_NE(box, std::string::npos);
  EXPECT_LT(base, box);
  // One checkbox brings the shared block and its own, none of the other controls' rules.
  for (const char* other :
       {".rctl-rd .rctl-box", ".rctl-sw", ".rctl-sl", ".rctl-cs", "rfield", "button.rbtn"})
    EXPECT_EQ(checkbox.find(other), std::string::npos) << other;

  // The search is plain text, so even a mention in a script comment brings the block in.
  EXPECT_NE(pageCssBlocks("", "// mentions rctl", "").find(".rctl {"), std::string::npos);
  // The third argument is CSS: the animation name selects one keyframes block and the class
  // `.rfadein` selects another.
  const std::string animations = pageCssBlocks("", "", "animation: tovik-spin 1s; .rfadein");
  EXPECT_NE(animations.find("@keyframes tovik-spin"), std::string::npos);
  EXPECT_NE(animations.find("@keyframes tovik-fade-in"), std::string::npos);
  EXPECT_EQ(animations.find("tovik-progress"), std::string::npos);
}

TEST(StyleClassNames, CountInBaseTwentySixSkippingReservedNames) {
  StyleClassNames names;
  std::vector<std::string> first;
  for (int i = 0; i < 27; ++i) first.push_back(names.next());
  // Index 0 is "ra" and index 25 is "rz"; index 26 moves on to two letters, "raa".
  EXPECT_EQ(first[0], "ra");
  EXPECT_EQ(first[25], "rz");
  EXPECT_EQ(first[26], "raa");
  StyleClassNames all;
  std::set<std::string> seen;
  // One to three letters give 26 + 676 + 17576 = 18278 names. The 100 extra calls go on into four
  // letters, so uniqueness is checked across that step too.
  for (int i = 0; i < 26 + 26 * 26 + 26 * 26 * 26 + 100; ++i) {
    std::string name = all.next();
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
  for (const char* reserved : {"rink", "rbtn", "rtap", "rctl"})
    EXPECT_EQ(seen.count(reserved), 0u) << reserved;
  // The last three-letter name must still appear, so skipping reserved names does not cut the
  // range short.
  EXPECT_EQ(seen.count("rzzz"), 1u);
}

}  // namespace
}  // namespace tovik::web
