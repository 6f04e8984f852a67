/*
 * Tests that variant containers are found in a screen's text, that their children get ids, and
 * that pins cut a container down to one chosen child. Parsing gives an element tree,
 * findScreenStateContainers lists the containers in it with their text offsets, and a pin pairs
 * such an offset with a zero-based child index. applyVariantPins changes the tree in place. The
 * infos found beforehand point into that same tree, so the tests read the effect back through
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/edit_canvas/screen_state_containers.h"
#include "editor/edit_canvas/variant_pins.h"
#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::editor {
namespace edit_canvas_variants_test {

// Names of the direct children of an element, in order.
std::vector<std::string> variantsChildNames(const language::TovikElement& element) {
  std::vector<std::string> names;
  // A child without a name still takes a slot as "?", so positions in the result match child
  // indices.
  for (const auto& child : element.childElements()) names.push_back(child->name.value_or("?"));
  return names;
}

std::vector<std::string> variantIds(const SwitcherInfo& info) {
  std::vector<std::string> ids;
  for (const ScreenVariant& variant : containerVariants(*info.element)) ids.push_back(variant.id);
  return ids;
}

const std::string kVariantsPath = "/p/screen.tovik";

// The outer Switcher's children are Text "a" (0), Column (1) and Text "d" (2). The inner one,
// inside that Column, holds Text (0), Padding (1) and SizedBox (2).
const std::string kNested =
    "Column\n"
    "  Switcher page\n"
    "    Text \"a\"\n"
    "    Column\n"
    "      Switcher\n"
    "        Text \"b\"\n"
    "        Padding\n"
    "          Text \"c\"\n"
    "        SizedBox\n"
    "    Text \"d\"\n";

// An explicit id wins, and the number 7 becomes "7". Without one, the first child is "default" and
// a later child is "#" plus its zero-based index, so the third is "#2".
TEST(EditCanvasVariants, VariantIdsComeFromIdsOrPosition) {
  const std::string text =
      "Column\n"
      "  Switcher state\n"
      "    Text \"l\" id: \"loading\"\n"
      "    Text \"r\" id: \"ready\"\n"
      "    Text \"x\"\n"
      "  Switcher\n"
      "    Text \"p\"\n"
      "    Text \"q\" id: 7\n"
      "    Text \"s\"\n"
      "  Switcher lonely\n"
      "    Text \"only\"\n";
  auto root = language::TovikElementParser::fromString(text, nullptr, nullptr, kVariantsPath);
  const auto found = findScreenStateContainers(*root, text);
  // Fatal on a mismatch, because the lines below index found[0] and found[1].
  ASSERT_EQ(found.size(), 2u);  // a one-child Switcher is no container
  EXPECT_EQ(variantIds(found[0]), (std::vector<std::string>{"loading", "ready", "#2"}));
  EXPECT_EQ(found[0].stateText, "state");
  EXPECT_EQ(found[0].name, "Switcher");
  EXPECT_EQ(variantIds(found[1]), (std::vector<std::string>{"default", "7", "#2"}));
  EXPECT_EQ(found[1].stateText, "");
  // The offset marks the first character of the container's name. Indexing bytes with it works
  // here because the text is pure ASCII.
  EXPECT_EQ(text.substr(static_cast<std::size_t>(found[1].offset), 8), "Switcher");
}

TEST(EditCanvasVariants, NestedSwitchersCarryTheOuterPinAndApplyInOrder) {
  auto root = language::TovikElementParser::fromString(kNested, nullptr, nullptr, kVariantsPath);
  const auto found = findScreenStateContainers(*root, kNested);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(found[0].pins.empty());
  EXPECT_EQ(found[0].stateText, "page");
  // The inner Switcher shows only while the outer one shows its child 1, the Column, so that pin
  // comes with it.
  EXPECT_EQ(found[1].pins, (std::vector<SwitcherPin>{{found[0].offset, 1}}));

  // The inner container's artboard: the outer second child, then the inner "Padding".
  ArtboardPin board{found[1].pins};
  board.pins.push_back({found[1].offset, 1});
  EXPECT_EQ(board, (ArtboardPin{{{found[0].offset, 1}, {found[1].offset, 1}}}));
  EXPECT_NE(board, (ArtboardPin{{{found[0].offset, 1}}}));

  // The outer pin keeps the Column that holds the inner Switcher, so the inner pin still finds its
  // container.
  applyVariantPins(*root, board.pins);
  EXPECT_EQ(variantsChildNames(*found[0].element), (std::vector<std::string>{"Column"}));
  EXPECT_EQ(variantsChildNames(*found[1].element), (std::vector<std::string>{"Padding"}));
}

TEST(EditCanvasVariants, PinsThatMatchNothingLeaveTheTree) {
  auto root = language::TovikElementParser::fromString(kNested, nullptr, nullptr, kVariantsPath);
  const auto found = findScreenStateContainers(*root, kNested);
  ASSERT_EQ(found.size(), 2u);
  // Index 3 is one past the last of three children, -1 lies before the first, and an offset one
  // character off names no container.
  applyVariantPins(*root, {{found[0].offset, 3}, {found[0].offset, -1}, {found[0].offset + 1, 0}});
  EXPECT_EQ(variantsChildNames(*found[0].element), (std::vector<std::string>{"Text", "Column", "Text"}));
}

TEST(EditCanvasVariants, APinFromOneParseAppliesToAnother) {
  auto first = language::TovikElementParser::fromString(kNested, nullptr, nullptr, kVariantsPath);
  auto second = language::TovikElementParser::fromString(kNested, nullptr, nullptr, kVariantsPath);
  const auto a = findScreenStateContainers(*first, kNested);
  const auto b = findScreenStateContainers(*second, kNested);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].offset, b[i].offset);
  // A pin holds no pointer into a tree, just an offset and an index, so equal text is enough for
  // it to fit.
  applyVariantPins(*second, {{a[0].offset, 2}});
  EXPECT_EQ(variantsChildNames(*b[0].element), (std::vector<std::string>{"Text"}));
}

// A data element takes variants as a Switcher does, but its state text is empty.
TEST(EditCanvasVariants, DataElementsOfTheDefaultRegisterAreContainers) {
  const std::string text =
      "AppUpdate\n"
      "  Text \"loading\"\n"
      "  Text \"error\"\n"
      "  Text \"ready\"\n";
  auto root = language::TovikElementParser::fromString(text, nullptr, nullptr, kVariantsPath);
  const auto found = findScreenStateContainers(*root, text);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "AppUpdate");
  EXPECT_EQ(found[0].stateText, "");
  EXPECT_EQ(variantIds(found[0]), (std::vector<std::string>{"default", "#1", "#2"}));
}

TEST(EditCanvasVariants, StateArgumentOfTheContainerLine) {
  struct Case {
    std::string source;
    std::int64_t offset;
    std::string name;
    std::string expected;
  };
  // The argument is the rest of the name's own line with outer blanks trimmed, so "a b" stays
  // whole. It is empty when the name runs on into other letters, when the container is not a
  // Switcher, or when the offset is negative or at the end. In the last case the name starts at
  // code point 3 but at byte 5, as the two accented letters take two bytes each.
  const std::vector<Case> cases = {
      {"Switcher  $tab  \nText", 0, "Switcher", "$tab"},
      {"Switcher\n  Text", 0, "Switcher", ""},
      {"Switcher   \n", 0, "Switcher", ""},
      {"SwitcherX y", 0, "Switcher", ""},
      {"HttpData a", 0, "HttpData", ""},
      {"  Switcher a b", 2, "Switcher", "a b"},
      {"Switcher a", 10, "Switcher", ""},
      {"Switcher a", -1, "Switcher", ""},
      // Offsets count code points.
      {"\xC3\xA9\xC3\xA9 Switcher x", 3, "Switcher", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(switcherStateArg(c.source, c.offset, c.name), c.expected) << c.source;
}

}  // namespace edit_canvas_variants_test
}  // namespace tovik::editor
