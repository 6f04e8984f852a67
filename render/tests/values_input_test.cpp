/*
 * Pins how input keywords, borders and field decorations turn into typed values. Most checks read
 * one object parameter from a small document and compare the parsed value with a literal. An
 * unknown word gives a fixed fallback and not an error, so each fallback tested here is part of
 * the contract. The decoration test parses its own tree because icons come from child elements,
 * not from the parameter.
 */
#include <gtest/gtest.h>

#include "render/tests/values_test_support.h"

namespace tovik::render {
namespace {

using testing::objectLine;
using testing::ValuesDocument;
using P = TovikValueParser;

TEST(ValuesInput, KeyboardKindsAndWords) {
  // Without a kind word, the signed flag alone does not select a number keyboard.
  EXPECT_EQ(P::parseTextInputType(objectLine("#k signed:true").object("k")), TovikTextInputType{});
  // The kind comes back as number. The decimal flag is kept and the flag that was not written
  // stays false.
  EXPECT_EQ(P::parseTextInputType(objectLine("#k numberWithOptions decimal:true").object("k")),
            (TovikTextInputType{TovikTextInputKind::number, false, true}));
  EXPECT_EQ(P::parseTextInputType(objectLine("#k emailAddress").object("k")).kind,
            TovikTextInputKind::emailAddress);
  // Words match whole: "email" is no prefix match for emailAddress and falls back to text.
  EXPECT_EQ(P::parseTextInputType(objectLine("#k email").object("k")).kind, TovikTextInputKind::text);
  EXPECT_EQ(P::parseTextInputAction("continueAction"), TovikTextInputAction::continueAction);
  // Matching is case-sensitive, so "Next" falls back to done.
  EXPECT_EQ(P::parseTextInputAction("Next"), TovikTextInputAction::done);
  EXPECT_EQ(P::parseTextCapitalization("sentences"), TovikTextCapitalization::sentences);
  EXPECT_EQ(P::parseTextCapitalization("all"), TovikTextCapitalization::none);
  EXPECT_EQ(P::parseSmartQuotesType("off"), TovikSmartQuotesType::enabled);
  EXPECT_EQ(P::parseSmartDashesType("disabled"), TovikSmartDashesType::disabled);
  EXPECT_EQ(P::parseMaxLengthEnforcement("enforced"), TovikMaxLengthEnforcement::enforced);
  EXPECT_EQ(P::parseAutovalidateMode("onUnfocus"), TovikAutovalidateMode::onUnfocus);
  EXPECT_EQ(P::parseAutovalidateMode("auto"), TovikAutovalidateMode::disabled);
  EXPECT_EQ(P::parseBoxWidthStyle("tight"), TovikBoxWidthStyle::tight);
  EXPECT_EQ(P::parseBoxHeightStyle("strut"), TovikBoxHeightStyle::strut);
  EXPECT_EQ(P::parseBoxHeightStyle("loose"), TovikBoxHeightStyle::includeLineSpacingMiddle);
  // Here "auto" is a known word, unlike in the autovalidate check above, where it falls back to
  // disabled.
  EXPECT_EQ(P::parseFloatingLabelBehavior("auto"), TovikFloatingLabelBehavior::automatic);
  EXPECT_EQ(P::parseFloatingLabelBehavior("never"), TovikFloatingLabelBehavior::never);
  EXPECT_EQ(P::parseFloatingLabelAlignment("center"), TovikFloatingLabelAlignment::center);
  // The leading bare word x adds no locale. Each key:value pair becomes language and country, in
  // written order.
  EXPECT_EQ(P::parseLocaleList(objectLine("#l x en:US ru:RU").object("l")),
            (std::vector<TovikLocale>{{"en", "US"}, {"ru", "RU"}}));
}

TEST(ValuesInput, InputBorders) {
  // A gap without a kind word does not make a border.
  EXPECT_EQ(P::parseInputBorder(objectLine("#b gapPadding:2").object("b")).kind,
            TovikInputBorder::Kind::none);
  auto outline = P::parseInputBorder(objectLine("#b outline").object("b"));
  EXPECT_EQ(outline.kind, TovikInputBorder::Kind::outline);
  EXPECT_EQ(outline.borderSide, quillon::BorderSide{});
  EXPECT_EQ(outline.borderRadius, quillon::BorderRadius::circular(4));
  EXPECT_EQ(outline.gapPadding, 4);
  // An underline rounds the top corners and leaves the bottom ones square.
  auto underline = P::parseInputBorder(objectLine("#b underline").object("b"));
  EXPECT_EQ(underline.borderRadius.topLeft, quillon::Radius::circular(4));
  EXPECT_EQ(underline.borderRadius.bottomLeft, quillon::Radius::zero());
  // Deeper indentation nests the side and radius inside the border, where they replace the
  // defaults checked above.
  ValuesDocument custom("  #b outline gapPadding:6\n    #borderSide width:2\n    #borderRadius circular 9\n");
  auto c = P::parseInputBorder(custom.object("b"));
  EXPECT_EQ(c.borderSide.width, 2);
  EXPECT_EQ(c.borderRadius, quillon::BorderRadius::circular(9));
  EXPECT_EQ(c.gapPadding, 6);
}

TEST(ValuesInput, Decorations) {
  auto root = language::TovikElementParser::fromString(
      "TextField\n"
      "  #decoration hintText:Name labelText:Label prefixText:\"$ \" hoverColor:#FF00FF00 isDense:true\n"
      "    #contentPadding all 6\n"
      "    #border outline\n"
      "  Icon id:suffixIcon\n"
      "  Icon id:suffixIcon second:true\n");
  auto field = root->childElements().at(0);
  field->setMountedToWidgetTree();
  auto object = *TovikValueObject::of(*field->params.find("decoration"));
  auto children = field->childElements();
  auto d = P::parseInputDecoration(object, children);
  EXPECT_EQ(d.hintText, "Name");
  EXPECT_EQ(d.labelText, "Label");
  EXPECT_EQ(d.prefixText, "$ ");
  EXPECT_EQ(d.hoverColor, quillon::Color(0xFF00FF00));
  // A colour that was not written stays empty, so it can be told apart from a chosen one.
  EXPECT_EQ(d.iconColor, std::nullopt);
  EXPECT_EQ(d.isDense, true);
  EXPECT_EQ(d.contentPadding, quillon::EdgeInsets::all(6));
  EXPECT_EQ(d.border->kind, TovikInputBorder::Kind::outline);
  // Both icons are still in the list after parsing. The assert also guards the index below.
  ASSERT_EQ(children.size(), 2u);
  // Two children share the id suffixIcon; the first one wins.
  EXPECT_EQ(d.suffixIcon, children[0]);
  EXPECT_EQ(d.prefixIcon, nullptr);
  EXPECT_TRUE(d.enabled);
  EXPECT_TRUE(d.maintainHintSize);

  // The collapsed form keeps the hint but drops the label and prefix, ignores isDense:true and
  // sets the padding to zero.
  auto collapsedDoc =
      objectLine("#decoration collapsed hintText:Find labelText:Label prefixText:x isDense:true");
  auto collapsed = P::parseInputDecoration(collapsedDoc.object("decoration"), {});
  EXPECT_TRUE(collapsed.collapsed);
  EXPECT_EQ(collapsed.hintText, "Find");
  EXPECT_EQ(collapsed.labelText, std::nullopt);
  EXPECT_EQ(collapsed.prefixText, std::nullopt);
  EXPECT_EQ(collapsed.isDense, false);
  EXPECT_EQ(collapsed.contentPadding, quillon::EdgeInsets::zero());
}

}  // namespace
}  // namespace tovik::render
