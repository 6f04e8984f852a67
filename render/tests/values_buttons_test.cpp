/*
 * Checks how button values that vary with widget state are parsed and resolved. A parser turns a
 * plain value or a set of state keys into a property, and resolve() picks the entry that fits the
 * given set of states. The tests go from colours to numbers to a whole style object, where each
 * property is resolved separately. A value that cannot be used leaves the property empty.
 */
#include <gtest/gtest.h>

#include "render/tests/values_test_support.h"
#include "render/values/buttons/map_widget_state.h"

namespace tovik::render {
namespace {

using quillon::Color;
using S = TovikWidgetState;
using testing::objectLine;
using testing::ValuesDocument;
using P = TovikValueParser;

const Color kGrey(0xFF888888);
const Color kGreen(0xFF00FF00);
const Color kBlue(0xFF0000FF);

TEST(ValuesButtons, StateColoursResolveInKeyOrder) {
  auto hoveredOnly = P::parseWidgetStateColor(objectLine("#c hovered:#FF0000FF").attribute("c"));
  ASSERT_TRUE(hoveredOnly.has_value());
  EXPECT_EQ(hoveredOnly->resolve({S::hovered}), kBlue);
  // With no default key, a state that matches nothing has no colour.
  EXPECT_EQ(hoveredOnly->resolve({}), std::nullopt);

  auto both = P::parseWidgetStateColor(objectLine("#c hovered:#FF0000FF pressed:#FF00FF00").attribute("c"));
  // Pressed wins over hovered although it is written second.
  EXPECT_EQ(both->resolve({S::hovered, S::pressed}), kGreen);

  auto enabledWins =
      P::parseWidgetStateColor(objectLine("#c default:#FF0000FF enabled:#FF00FF00").attribute("c"));
  EXPECT_EQ(enabledWins->resolve({}), kGreen);
  EXPECT_EQ(enabledWins->resolve({S::focused}), kGreen);
  // An enabled key takes the place of default, so only one entry is kept and it serves the empty
  // set as well as focused.
  EXPECT_EQ(enabledWins->entries.size(), 1u);

  auto disabled =
      P::parseWidgetStateColor(objectLine("#c enabled:#FF00FF00 disabled:#FF888888").attribute("c"));
  // Disabled is tried before the enabled colour; without it, hovered and pressed both fall through
  // to enabled.
  EXPECT_EQ(disabled->resolve({S::disabled, S::pressed}), kGrey);
  EXPECT_EQ(disabled->resolve({S::hovered, S::pressed}), kGreen);

  EXPECT_EQ(P::parseWidgetStateColor(TovikValue("#FFFFFF"))->resolve({S::pressed}), quillon::colors::white);
  // A colour name is not read as a colour: "white" gives black, where "#FFFFFF" gives white.
  EXPECT_EQ(P::parseWidgetStateColor(TovikValue("white"))->resolve({}), quillon::colors::black);
  EXPECT_EQ(P::parseWidgetStateColor(objectLine("#c other:#FFFFFF").attribute("c")), std::nullopt);
}

TEST(ValuesButtons, StateReals) {
  EXPECT_EQ(P::parseWidgetStateDouble(TovikValue("24"))->resolve({S::hovered}), 24);
  EXPECT_EQ(P::parseWidgetStateDouble(TovikValue(3))->resolve({}), 3);
  // Text that is no number yields no property, rather than a zero.
  EXPECT_EQ(P::parseWidgetStateDouble(TovikValue("big")), std::nullopt);
  auto pressed = P::parseWidgetStateDouble(objectLine("#e pressed:8 default:2").attribute("e"));
  EXPECT_EQ(pressed->resolve({S::pressed}), 8);
  EXPECT_EQ(pressed->resolve({S::selected}), 2);
}

// Mixes the forms a property can take: a plain attribute or object holds in every state, while
// state keys, as attributes or as nested objects, split it up.
TEST(ValuesButtons, ButtonStyleObject) {
  ValuesDocument doc(
      "  #style iconSize:24 foregroundColor:#FFFFFF\n"
      "    #backgroundColor hovered:#FF1E88E5 pressed:#FF1565C0 default:#FF2196F3\n"
      "    #padding all 12\n"
      "    #shape rounded\n"
      "      #borderRadius circular 8\n"
      "    #textStyle\n"
      "      #hovered fontSize:20\n"
      "      #default fontSize:14\n"
      "    #minimumSize square 40\n");
  auto style = P::parseButtonStyle(doc.object("style"));
  EXPECT_EQ(style.backgroundColor->resolve({S::hovered}), Color(0xFF1E88E5));
  EXPECT_EQ(style.backgroundColor->resolve({S::hovered, S::pressed}), Color(0xFF1565C0));
  EXPECT_EQ(style.backgroundColor->resolve({}), Color(0xFF2196F3));
  EXPECT_EQ(style.foregroundColor->resolve({S::disabled}), quillon::colors::white);
  EXPECT_EQ(style.iconSize->resolve({}), 24);
  EXPECT_EQ(style.padding->resolve({S::pressed}), quillon::EdgeInsets::all(12));
  EXPECT_EQ(style.shape->resolve({})->borderRadius, quillon::BorderRadius::circular(8));
  EXPECT_EQ(style.textStyle->resolve({S::hovered})->style.fontSize, 20);
  EXPECT_EQ(style.textStyle->resolve({})->style.fontSize, 14);
  EXPECT_EQ(style.minimumSize->resolve({}), (quillon::Size{40, 40}));
  // Properties that are not written stay unset, so they can be told apart from a written value.
  EXPECT_FALSE(style.elevation.has_value());
  EXPECT_FALSE(style.side.has_value());

  ValuesDocument plain("  #style\n    #textStyle fontSize:11\n");
  auto p = P::parseButtonStyle(plain.object("style"));
  // A text style without state keys applies to all states, so hovered gives 11 too.
  EXPECT_EQ(p.textStyle->resolve({S::hovered})->style.fontSize, 11);

  // An absent object maps to an absent property, and no entry is made for it.
  auto mapped = mapWidgetState(std::optional<TovikValueObject>(),
                               [](const TovikValueObject& o) { return P::parseSize(o); });
  EXPECT_FALSE(mapped.has_value());
}

}  // namespace
}  // namespace tovik::render
